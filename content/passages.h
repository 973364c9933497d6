#pragma once

#include "box.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace content {

// What the first page's indicator shows while a passage of that page is open.
struct IndicatorLook {
    std::string_view caption;
    std::uint32_t background; // 0xRRGGBB
    std::uint32_t text;
};

// One reading passage, all that is known of it: where it opens and its button
// stands, what it says and how it looks. The box and button names are the
// window's control names.
struct Passage {
    int id;                     // 1..6, as on its button "TEXTO n"
    int page;                   // 1 or 2
    std::string_view box;       // objectName of its text box, e.g. "Text1"
    std::string_view button;    // objectName of the button, e.g. "Comtextoamarillo"
    Box buttonBox;              // where the button stands on its page
    double buttonPoints;        // the size of its caption
    std::uint32_t buttonColour; // 0xRRGGBB
    int firstQuestion;          // shown numbers of the questions its heading names,
    int lastQuestion;           // both ends included
    std::string_view text;      // UTF-8; heading, then body; lines end in "\r\n"
    std::uint32_t background;   // 0xRRGGBB
    std::optional<std::uint32_t> textColour = std::nullopt; // nullopt = the platform's default
    bool tooltip = false; // its box and button name its questions (tooltip())
    std::optional<IndicatorLook> indicator = std::nullopt; // on the first page only
    int headingLines = 1; // how many of the text's first lines are its heading
};

// What the box and the button of a passage with a tooltip say: the
// questions it is read for, from firstQuestion to lastQuestion.
std::optional<std::string> tooltip(const Passage &passage);

// The heading alone, its lines still joined by "\r\n".
std::string_view heading(const Passage &passage);

inline constexpr int PassageCount = 6;

const std::array<Passage, PassageCount> &passages();
const Passage &passage(int id); // throws std::out_of_range outside 1..6

} // namespace content
