#pragma once

#include "grading.h"
#include "question_bank.h"

#include <QFrame>
#include <array>

class ChoiceButton;
class QButtonGroup;
class QLabel;

// One question on screen: a coloured box with its prompt, four exclusive
// choices and the two marks. Element k of the choices shows stored choice k,
// so the checked id is the stored index that grading needs.
class QuestionPanel : public QFrame {
    Q_OBJECT

public:
    QuestionPanel(const content::Question &question, QWidget *parent);

    const content::Question &question() const { return m_question; }

    grading::Selection selectedStoredIndex() const;
    void clearSelection();
    void setChoicesEnabled(bool enabled);
    void showMark(grading::Verdict verdict);

    // Where Tab enters: the checked choice, else the top one.
    ChoiceButton *entryChoice() const;
    // Where Tab stops: the entry choice, or once the choices are locked the
    // panel itself, heard with its prompt and verdict.
    QWidget *tabStop();
    ChoiceButton *choice(int storedIndex) const { return m_choices[std::size_t(storedIndex)]; }
    QLabel *prompt() const { return m_prompt; }
    QLabel *mark(grading::Verdict verdict) const;

private:
    const content::Question &m_question;
    QLabel *m_prompt;
    std::array<ChoiceButton *, content::ChoiceCount> m_choices{};
    QButtonGroup *m_group;
    QLabel *m_correctMark;
    QLabel *m_incorrectMark;
};
