#include "grading.h"

#include <charconv>

namespace grading {

namespace {

// clang-format off
constexpr std::array<GradeBand, 5> Bands{{
    {18, content::QuestionBank::Count, "FELICITACIONES TU PUNTAJE ES EXCELENTE. TU NOTA ES 5"},
    {14, 17, "FELICITACIONES TU PUNTAJE ES MUY BUENO. TU NOTA ES 4"},
    {10, 13, "FELICITACIONES TU PUNTAJE ES BUENO. TU NOTA ES 3"},
    {6, 9, "DEBES MEJORAR TU ESTUDIO. TU NOTA ES 2"},
    {0, 5, "FALTA UN POCO MAS DE ESTUDIO, TE INVITO A REPETIR LA LECCION"},
}};
// clang-format on

std::string_view messageFor(std::int16_t correctCount)
{
    for (const GradeBand &band : Bands) {
        if (correctCount >= band.lowest)
            return band.message;
    }
    return Bands.back().message;
}

} // namespace

const std::array<GradeBand, 5> &gradeBands()
{
    return Bands;
}

Verdict classifyAnswer(const content::Question &question, Selection selection)
{
    return selection && question.isCorrect(*selection) ? Verdict::Correct : Verdict::Incorrect;
}

EvaluationResult gradeEvaluation(const content::QuestionBank &bank, const Selections &selections)
{
    EvaluationResult result;
    for (const content::Question &question : bank) {
        const auto index = static_cast<std::size_t>(question.panel - 1);
        const Verdict verdict = classifyAnswer(question, selections[index]);
        result.verdicts[index] = verdict;
        if (verdict == Verdict::Correct)
            ++result.correctCount;
        else
            ++result.incorrectCount;
    }
    result.percentage = result.correctCount * (100.0 / content::QuestionBank::Count);
    result.message = messageFor(result.correctCount);
    return result;
}

std::string countText(std::int16_t count)
{
    return std::to_string(count);
}

std::string percentageText(double percentage)
{
    // Shortest form that reads back exactly: "5", "100", never "100.0" or "1e+02".
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            percentage, std::chars_format::fixed);
    (void)error; // 32 characters hold any value from 0 to 100
    return {buffer.data(), end};
}

} // namespace grading
