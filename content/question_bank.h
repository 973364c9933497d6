#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace content {

// A display slot, top to bottom in its panel.
enum class Slot { A, B, C, D };

inline constexpr int ChoiceCount = 4;

// One multiple-choice question. The answer key is the stored order itself:
// stored choice 0 is always the correct one, and slotOf says where each
// stored choice is shown, so the correct one sits in a different slot from
// question to question.
struct Question {
    int panel;
    int shownNumber;
    int page;
    int passage;                                       // the one whose heading names this question
    std::string_view prompt;                           // UTF-8
    std::array<std::string_view, ChoiceCount> choices; // UTF-8, stored order
    std::array<Slot, ChoiceCount> slotOf;

    static constexpr bool isCorrect(int storedIndex) { return storedIndex == 0; }
    int choiceInSlot(Slot slot) const;
};

class QuestionBank {
public:
    static constexpr int Count = 20;

    static const QuestionBank &instance();

    static constexpr int size() { return Count; }
    // panel is 1-based, as the panels are named.
    const Question &question(int panel) const;

    auto begin() const { return m_questions.begin(); }
    auto end() const { return m_questions.end(); }

private:
    explicit QuestionBank(const std::array<Question, Count> &questions);
    std::array<Question, Count> m_questions;
};

} // namespace content
