#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace content {

// One reading passage and where it lives on screen. The box and button names are the
// window's control names, so the viewer can look its controls up by them.
struct Passage {
    int id;                                  // 1..6, as on its button "TEXTO n"
    int page;                                // 1 or 2
    std::string_view box;                    // objectName of its text box, e.g. "Text1"
    std::string_view button;                 // objectName of the button, e.g. "Comtextoamarillo"
    int firstQuestion;                       // shown numbers of the questions its heading names,
    int lastQuestion;                        // both ends included
    std::string_view text;                   // UTF-8; heading, then body; lines end in "\r\n"
    std::uint32_t background;                // 0xRRGGBB
    std::optional<std::uint32_t> textColour; // nullopt = the platform's default
    std::optional<std::string_view> tooltip; // of its box and its button
    int headingLines = 1;                    // how many of the text's first lines are its heading
};

// The heading alone, its lines still joined by "\r\n".
std::string_view heading(const Passage &passage);

inline constexpr int PassageCount = 6;

const std::array<Passage, PassageCount> &passages();
const Passage &passage(int id); // throws std::out_of_range outside 1..6

} // namespace content
