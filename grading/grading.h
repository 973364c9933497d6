#pragma once

#include "question_bank.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grading {

// The stored index of the chosen choice, or nothing when none was chosen.
using Selection = std::optional<int>;
using Selections = std::array<Selection, content::QuestionBank::Count>;

enum class Verdict { Correct, Incorrect };

struct GradeBand {
    std::int16_t lowest;
    std::int16_t highest;
    std::string_view message;
};

struct EvaluationResult {
    std::array<Verdict, content::QuestionBank::Count> verdicts{};
    std::int16_t correctCount = 0;
    std::int16_t incorrectCount = 0;
    double percentage = 0.0;
    std::string_view message;
};

// Highest band first, the order in which a count is tested against them.
const std::array<GradeBand, 5> &gradeBands();

Verdict classifyAnswer(const content::Question &question, Selection selection);
EvaluationResult gradeEvaluation(const content::QuestionBank &bank, const Selections &selections);

std::string countText(std::int16_t count);
std::string percentageText(double percentage);

} // namespace grading
