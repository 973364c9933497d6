/*
 * Builds one question's frame from a fixed layout table and turns its exclusive buttons into a
 * stored choice index. The constructor picks the table row by panel number, then makes the prompt,
 * the choices in slot order and two hidden marks. The button group's ids are stored indices, so
 * the order on screen and the order used for grading meet in that one place. Later calls read or
 * clear the selection, lock the choices and reveal a mark by verdict. The panel holds a reference
 * to its question, which must therefore outlive it.
 */
#include "question_panel.h"

#include "caption.h"
#include "choice_button.h"
#include "controls.h"
#include "look.h"
#include "text.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QLabel>

namespace {

// Where a mark stands in its panel, before scaling, and the colour of its letter.
struct Mark {
    content::Box box;
    // Written as 0xRRGGBB with no alpha byte; QColor's constructor from QRgb ignores alpha, so the
    // colours come out opaque.
    QRgb colour;
};

// One row per panel. Positions of the frame are in its parent (the window
// for page 1, the continuation page for page 2); the rest are in the frame.
// Choice boxes run from slot A (top) to D; which stored choice stands in a
// slot is the bank's business.
struct PanelLayout {
    content::Box frame;
    QRgb colour;
    // Becomes the prompt's object name. It does not follow the panel number: panel 3 has Label8
    // and panel 14 has Label2.
    const char *promptName;
    content::Box prompt;
    QRgb promptColour;
    // Indexed by slot, not by stored choice. Neighbouring boxes may overlap: in the first row slot
    // B starts at 72 and is 25 high, so it ends at 97, while slot C starts at 96.
    std::array<content::Box, content::ChoiceCount> slots;
    // The two marks may share a place, as in the third row where both are at 264, 64. This works
    // because both start hidden and showMark reveals just the one for its verdict.
    Mark incorrect; // "X"
    Mark correct;   // "O"
};

// clang-format off
constexpr auto Layout = std::to_array<PanelLayout>({
    {.frame = {16, 312, 273, 161}, .colour = 0xFFC080, .promptName = "Label5",
     .prompt = {8, 8, 177, 25}, .promptColour = 0x0000FF,
     .slots = {{{8, 40, 249, 25}, {8, 72, 249, 25}, {8, 96, 249, 25}, {8, 128, 249, 25}}},
     .incorrect = {.box = {208, 16, 25, 41}, .colour = 0xC00000},
     .correct = {.box = {208, 16, 25, 25}, .colour = 0x000000}},
    {.frame = {16, 472, 273, 153}, .colour = 0xC00000, .promptName = "Label6",
     .prompt = {8, 0, 209, 25}, .promptColour = 0x0000FF,
     .slots = {{{8, 32, 225, 17}, {8, 56, 249, 17}, {8, 72, 249, 17}, {8, 88, 233, 33}}},
     .incorrect = {.box = {224, 0, 33, 25}, .colour = 0x000000},
     .correct = {.box = {232, 0, 25, 33}, .colour = 0x000000}},
    {.frame = {288, 312, 305, 153}, .colour = 0xFFFF00, .promptName = "Label8",
     .prompt = {8, 8, 265, 25}, .promptColour = 0x0000FF,
     .slots = {{{8, 24, 297, 25}, {8, 56, 249, 33}, {8, 88, 289, 25}, {8, 112, 289, 33}}},
     .incorrect = {.box = {264, 64, 25, 25}, .colour = 0xC04000},
     .correct = {.box = {264, 64, 25, 25}, .colour = 0x000000}},
    {.frame = {288, 464, 305, 161}, .colour = 0xFFC0FF, .promptName = "Label9",
     .prompt = {0, 8, 273, 33}, .promptColour = 0x0000FF,
     .slots = {{{0, 32, 297, 33}, {0, 64, 297, 25}, {0, 88, 297, 25}, {0, 112, 289, 25}}},
     .incorrect = {.box = {280, 8, 25, 25}, .colour = 0xC00000},
     .correct = {.box = {280, 8, 25, 25}, .colour = 0x000000}},
    {.frame = {584, 64, 256, 169}, .colour = 0x00FFFF, .promptName = "Label10",
     .prompt = {8, 8, 201, 25}, .promptColour = 0x0000FF,
     .slots = {{{8, 32, 233, 33}, {8, 64, 233, 33}, {8, 96, 233, 33}, {8, 128, 233, 33}}},
     .incorrect = {.box = {216, 8, 25, 25}, .colour = 0xC00000},
     .correct = {.box = {216, 8, 25, 25}, .colour = 0x000000}},
    {.frame = {592, 416, 241, 169}, .colour = 0x80FF80, .promptName = "Label11",
     .prompt = {8, 8, 177, 33}, .promptColour = 0x0000FF,
     .slots = {{{0, 48, 217, 25}, {0, 72, 217, 25}, {0, 104, 217, 25}, {0, 136, 217, 25}}},
     .incorrect = {.box = {192, 8, 25, 25}, .colour = 0xC00000},
     .correct = {.box = {192, 8, 33, 25}, .colour = 0x000000}},
    {.frame = {592, 240, 249, 169}, .colour = 0xFFC080, .promptName = "Label12",
     .prompt = {8, 8, 193, 41}, .promptColour = 0x0000FF,
     .slots = {{{8, 48, 241, 25}, {8, 72, 225, 25}, {8, 96, 225, 33}, {8, 128, 217, 33}}},
     .incorrect = {.box = {216, 8, 25, 25}, .colour = 0xC00000},
     .correct = {.box = {216, 8, 25, 25}, .colour = 0x000000}},
    {.frame = {840, 64, 265, 169}, .colour = 0xFFFF00, .promptName = "Label13",
     .prompt = {0, 8, 265, 33}, .promptColour = 0x0000FF,
     .slots = {{{0, 32, 257, 41}, {0, 72, 257, 25}, {0, 104, 257, 25}, {0, 136, 257, 25}}},
     .incorrect = {.box = {224, 8, 25, 33}, .colour = 0x000000},
     .correct = {.box = {224, 8, 25, 33}, .colour = 0x00C000}},
    {.frame = {840, 240, 265, 169}, .colour = 0x80FF80, .promptName = "Label14",
     .prompt = {8, 8, 233, 33}, .promptColour = 0x0000FF,
     .slots = {{{8, 32, 177, 17}, {8, 48, 233, 33}, {8, 88, 217, 17}, {8, 112, 241, 17}}},
     .incorrect = {.box = {240, 8, 25, 25}, .colour = 0xC04000},
     .correct = {.box = {240, 8, 25, 25}, .colour = 0x000000}},
    {.frame = {832, 416, 273, 161}, .colour = 0xFF8000, .promptName = "Label15",
     .prompt = {24, 8, 225, 25}, .promptColour = 0x0000FF,
     .slots = {{{8, 40, 257, 25}, {8, 64, 241, 25}, {8, 96, 249, 25}, {8, 128, 241, 25}}},
     .incorrect = {.box = {240, 8, 25, 25}, .colour = 0xC00000},
     .correct = {.box = {240, 8, 25, 25}, .colour = 0x008000}},
    {.frame = {32, 56, 265, 153}, .colour = 0x00FF00, .promptName = "Label16",
     .prompt = {8, 8, 225, 33}, .promptColour = 0x0000FF,
     .slots = {{{8, 40, 233, 25}, {8, 64, 233, 25}, {8, 88, 217, 25}, {8, 112, 265, 25}}},
     .incorrect = {.box = {232, 8, 41, 33}, .colour = 0xC00000},
     .correct = {.box = {232, 8, 33, 25}, .colour = 0x000000}},
    {.frame = {32, 216, 281, 177}, .colour = 0xFF8080, .promptName = "Label17",
     .prompt = {8, 8, 233, 25}, .promptColour = 0x0000FF,
     .slots = {{{8, 40, 233, 25}, {8, 72, 241, 25}, {8, 104, 249, 25}, {8, 136, 249, 25}}},
     .incorrect = {.box = {240, 8, 33, 25}, .colour = 0x000000},
     .correct = {.box = {240, 8, 25, 25}, .colour = 0x000000}},
    {.frame = {320, 56, 281, 153}, .colour = 0xFF0000, .promptName = "Label18",
     .prompt = {8, 8, 225, 33}, .promptColour = 0x0000FF,
     .slots = {{{16, 40, 177, 25}, {16, 64, 177, 25}, {16, 88, 177, 25}, {16, 112, 177, 25}}},
     .incorrect = {.box = {248, 8, 25, 25}, .colour = 0xFFFF00},
     .correct = {.box = {248, 8, 25, 25}, .colour = 0x000000}},
    {.frame = {320, 216, 281, 177}, .colour = 0x0000C0, .promptName = "Label2",
     .prompt = {16, 16, 185, 41}, .promptColour = 0xFFFFFF,
     .slots = {{{16, 64, 233, 25}, {16, 88, 233, 25}, {16, 112, 241, 25}, {16, 144, 249, 25}}},
     .incorrect = {.box = {240, 0, 25, 25}, .colour = 0xFFFFFF},
     .correct = {.box = {240, 0, 25, 25}, .colour = 0xFFFFC0}},
    {.frame = {608, 56, 249, 153}, .colour = 0x000000, .promptName = "Label19",
     .prompt = {16, 8, 201, 25}, .promptColour = 0xFFFFFF,
     .slots = {{{8, 40, 193, 25}, {8, 72, 145, 13}, {8, 88, 145, 25}, {8, 112, 209, 25}}},
     .incorrect = {.box = {216, 32, 17, 25}, .colour = 0xFFFFFF},
     .correct = {.box = {216, 32, 25, 25}, .colour = 0xFFFF00}},
    {.frame = {608, 216, 249, 169}, .colour = 0x00FF00, .promptName = "Label20",
     .prompt = {16, 8, 169, 25}, .promptColour = 0x0000FF,
     .slots = {{{8, 32, 193, 25}, {8, 64, 233, 33}, {8, 104, 209, 25}, {8, 136, 217, 25}}},
     .incorrect = {.box = {200, 32, 49, 33}, .colour = 0xC00000},
     .correct = {.box = {208, 16, 25, 25}, .colour = 0x000000}},
    {.frame = {608, 392, 249, 177}, .colour = 0xFF8080, .promptName = "Label21",
     .prompt = {8, 8, 201, 25}, .promptColour = 0x0000FF,
     .slots = {{{0, 48, 201, 25}, {0, 72, 249, 25}, {0, 96, 233, 25}, {0, 128, 217, 41}}},
     .incorrect = {.box = {216, 32, 25, 25}, .colour = 0x000000},
     .correct = {.box = {216, 16, 25, 25}, .colour = 0xFFFFFF}},
    {.frame = {864, 56, 249, 153}, .colour = 0xFFFF00, .promptName = "Label22",
     .prompt = {8, 8, 193, 33}, .promptColour = 0x0000FF,
     .slots = {{{0, 32, 241, 25}, {0, 64, 225, 25}, {0, 96, 241, 25}, {0, 120, 241, 25}}},
     .incorrect = {.box = {200, 8, 25, 25}, .colour = 0xC00000},
     .correct = {.box = {200, 8, 25, 25}, .colour = 0x404040}},
    {.frame = {864, 216, 249, 169}, .colour = 0xFF8000, .promptName = "Label23",
     .prompt = {8, 16, 177, 33}, .promptColour = 0x0000FF,
     .slots = {{{0, 56, 233, 25}, {0, 80, 185, 25}, {0, 104, 169, 25}, {0, 128, 185, 25}}},
     .incorrect = {.box = {200, 8, 25, 25}, .colour = 0x000000},
     .correct = {.box = {200, 8, 25, 25}, .colour = 0xFFFFFF}},
    {.frame = {864, 392, 249, 177}, .colour = 0x80FFFF, .promptName = "Label24",
     .prompt = {8, 8, 185, 25}, .promptColour = 0xFF0000,
     .slots = {{{0, 40, 225, 25}, {0, 72, 225, 25}, {0, 96, 241, 33}, {0, 128, 233, 41}}},
     .incorrect = {.box = {208, 8, 33, 25}, .colour = 0xC00000},
     .correct = {.box = {208, 8, 25, 25}, .colour = 0x000000}},
});
// clang-format on
static_assert(Layout.size() == content::QuestionBank::Count,
              "the layout has one row for each of QuestionBank::Count panels");

// Choices keep the default text colour but in two dark panels.
QColor choiceTextColour(int panel)
{
    // Panel numbers count from 1, so 14 is the row with the 0x0000C0 frame and 15 the one with the
    // black frame. The others get an invalid QColor, meaning no colour of their own.
    switch (panel) {
    case 14:
        return QColor(0xFF0000);
    case 15:
        return QColor(0xFFFF00);
    default:
        return {};
    }
}

// A screen reader hears the mark in words, not as a letter.
QLabel *makeMark(QWidget *parent, const QString &name, const QString &caption, const QString &words,
                 const Mark &mark)
{
    auto *label = new CaptionLabel(caption, parent);
    label->setObjectName(name);
    // showMark copies these words into the panel's own description, so a change here is heard in
    // both places.
    label->setAccessibleName(words);
    label->setGeometry(look::scaled(mark.box));
    label->setFont(look::unscaledFont(18));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setPalette(look::palette(QColor(), QColor(mark.colour)));
    // A child hidden explicitly stays hidden when its parent is shown, so the mark waits for
    // showMark.
    label->hide();
    return label;
}

} // namespace

QuestionPanel::QuestionPanel(const content::Question &question, QWidget *parent)
    : QFrame(parent)
    , m_question(question)
{
    // Panels count from 1 and rows from 0: panel 14 reads Layout[13]. The number must lie between
    // 1 and QuestionBank::Count, as the index is used unchecked.
    const PanelLayout &layout = Layout[std::size_t(question.panel - 1)];
    const QString n = QString::number(question.panel);
    setObjectName(QStringLiteral("Frame") + n);
    setGeometry(look::scaled(layout.frame));
    setFrameShape(QFrame::NoFrame);
    // A plain child widget paints no background of its own, so without this the panel's colour
    // would not appear.
    setAutoFillBackground(true);
    // The choices and the prompt take their face and colours from the panel;
    // they draw themselves at the window's scale.
    setFont(look::unscaledFont(8.25));
    // The prompt and the marks set palettes of their own, so this text colour is for the choices.
    setPalette(look::palette(QColor(layout.colour), choiceTextColour(question.panel)));

    m_prompt = new CaptionLabel(content::toQString(question.prompt), this);
    // Once the choices are locked the panel itself takes the focus, and this name lets a screen
    // reader read the question there. Taking it from the label keeps both texts the same.
    setAccessibleName(m_prompt->text());
    m_prompt->setObjectName(QString::fromLatin1(layout.promptName));
    m_prompt->setGeometry(look::scaled(layout.prompt));
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setWordWrap(true);
    m_prompt->setPalette(look::palette(QColor(layout.colour), QColor(layout.promptColour)));

    // The group tracks which button is checked but does not own the buttons; their parent is the
    // panel.
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Created in slot order, top to bottom, so focus and screen readers meet
    // the choices as shown and never in the stored order, which starts with
    // the correct one.
    for (int slot = 0; slot < content::ChoiceCount; ++slot) {
        // From here on the slot decides place and creation order, the stored index decides
        // identity. If slot A holds stored choice 2, the first pass makes a button in the top box
        // with id 2 and keeps it in m_choices[2].
        const int stored = question.choiceInSlot(content::Slot(slot));
        auto *choice =
            new ChoiceButton(content::toQString(question.choices[std::size_t(stored)]), this);
        // Named by stored index, so the name stays with the answer wherever it is shown: stored
        // choice 0 of panel 3 is Option3_0.
        choice->setObjectName(QStringLiteral("Option%1_%2").arg(n).arg(stored));
        choice->setGeometry(look::scaled(layout.slots[std::size_t(slot)]));
        choice->setAutoFillBackground(true);
        // Counts by slot, as the pupil sees the choices: the top one is "1 de 4" whichever stored
        // choice it holds.
        choice->setAccessibleDescription(
            QStringLiteral("%1 de %2").arg(slot + 1).arg(content::ChoiceCount));
        // Ids must not be negative, since the group uses -1 for no button; stored indices start at
        // 0.
        m_group->addButton(choice, stored);
        // The four slots must map to four different stored choices. Otherwise an element would
        // stay null, and the loops over m_choices use each one without a check.
        m_choices[std::size_t(stored)] = choice;
    }

    m_incorrectMark = makeMark(this, QStringLiteral("P%1I").arg(n), QStringLiteral("X"),
                               QStringLiteral("Incorrecta"), layout.incorrect);
    m_correctMark = makeMark(this, QStringLiteral("P%1C").arg(n), QStringLiteral("O"),
                             QStringLiteral("Correcta"), layout.correct);
    // Labels lie beneath the choices wherever their boxes overlap.
    for (QLabel *label : {m_prompt, m_incorrectMark, m_correctMark})
        label->lower();
}

// The group answers -1 when nothing is checked, which becomes a default-made Selection. That keeps
// an unanswered question apart from stored choice 0.
grading::Selection QuestionPanel::selectedStoredIndex() const
{
    const int id = m_group->checkedId();
    return id < 0 ? grading::Selection() : grading::Selection(id);
}

void QuestionPanel::clearSelection()
{
    // An exclusive group refuses to uncheck its checked button.
    m_group->setExclusive(false);
    // With the group not exclusive each button accepts being unchecked, so there is no need to
    // find the checked one first.
    for (ChoiceButton *choice : m_choices)
        choice->setChecked(false);
    // Without this a later click would leave earlier choices checked, and checkedId could name
    // just one of them.
    m_group->setExclusive(true);
}

void QuestionPanel::setChoicesEnabled(bool enabled)
{
    // Disabling a button leaves its checked state alone, so selectedStoredIndex still gives the
    // answer after locking.
    for (ChoiceButton *choice : m_choices)
        choice->setEnabled(enabled);
    // Disabled buttons take no focus. The panel therefore becomes a Tab stop while they are locked
    // and gives that up when they are enabled again, which matches what tabStop returns.
    setFocusPolicy(enabled ? Qt::NoFocus : Qt::TabFocus);
}

void QuestionPanel::showMark(grading::Verdict verdict)
{
    // The other mark is left as it was.
    mark(verdict)->show();
    // Joins the panel's children for screen readers (see accessibility.cpp).
    QAccessibleEvent joined(mark(verdict), QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&joined);
    // Gives the verdict to the panel as well, so it is heard when the locked panel has the focus.
    setAccessibleDescription(mark(verdict)->accessibleName());
}

ChoiceButton *QuestionPanel::entryChoice() const
{
    // The cast holds because the constructor adds nothing but ChoiceButtons to the group. With
    // nothing checked the pointer is null and the top choice is used instead.
    if (auto *checked = static_cast<ChoiceButton *>(m_group->checkedButton()))
        return checked;
    // m_choices is ordered by stored index, so the top choice has to be looked up through the
    // question: if slot A holds stored choice 2, this is m_choices[2].
    return m_choices[std::size_t(m_question.choiceInSlot(content::Slot::A))];
}

// The answer changes when the choices are locked or unlocked, so a tab order built from it must be
// built again then. Testing one choice is enough because setChoicesEnabled switches them together.
QWidget *QuestionPanel::tabStop()
{
    ChoiceButton *entry = entryChoice();
    return entry->isEnabled() ? static_cast<QWidget *>(entry) : this;
}

// Any verdict other than Correct gets the incorrect mark.
QLabel *QuestionPanel::mark(grading::Verdict verdict) const
{
    return verdict == grading::Verdict::Correct ? m_correctMark : m_incorrectMark;
}
