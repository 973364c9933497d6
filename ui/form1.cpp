/*
 * Runs the evaluation window: two pages built from tables of controls and the question bank,
 * stacked so that the second covers the first when shown. Answers live in the question panels
 * until the pupil asks for the grade; they are then collected, graded, shown as marks and totals,
 * and locked. Messages, the beep and quitting go through callbacks given at construction, so the
 * window can run without touching the desktop. Keyboard focus follows a list kept for each page
 * instead of Qt's own chain. The first page must be built before the second, and load() comes
 * after both.
 */
#include "form1.h"

#include "choice_button.h"
#include "controls.h"
#include "look.h"
#include "page.h"
#include "passage_viewer.h"
#include "question_panel.h"
#include "text.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <utility>

using controls::Kind;

namespace {

constexpr QRgb WindowGreen = 0x008000;

// clang-format off
constexpr controls::Row FirstPage[] = {
    {.kind = Kind::Label, .name = "Label1", .box = {424, 32, 585, 33},
     .text = u"EVALUACION DE LA UNIDAD DE HISTORIA", .points = 18, .align = Qt::AlignHCenter,
     .textColour = 0xFFFFFF, .background = WindowGreen},
    {.kind = Kind::Label, .name = "Label4", .box = {32, 256, 529, 49},
     .text = u"Para responder las preguntas de esta evaluación debes seleccionar las "
             u"respuestas haciendo click sobre la opción correcta. Ten en cuenta que antes "
             u"debes leer el texto correspondiente.",
     .points = 9.75, .align = Qt::AlignHCenter, .wrap = true, .textColour = 0xFFFFFF,
     .background = WindowGreen},
    {.kind = Kind::Button, .name = "Command4", .box = {576, 584, 529, 41},
     .text = u"CLICK AQUÍ PARA CONTINUAR CON LA EVALUACIÓN", .points = 13.5, .align = {},
     .background = 0xFFFF00},
};
// clang-format on

// clang-format off
constexpr controls::Row ContinuationPage[] = {
    {.kind = Kind::Label, .name = "Label3", .box = {32, 16, 177, 33}, .text = u"CONTINUACIÓN",
     .points = 13.5, .background = 0xFF0000},
    {.kind = Kind::Label, .name = "Label28", .box = {208, 16, 753, 33},
     .text = u"Recuerda responder todas las preguntas antes de dar click en CALIFICAR",
     .points = 13.5, .align = Qt::AlignHCenter, .textColour = 0xFFFF00, .background = WindowGreen},
    {.kind = Kind::Button, .name = "Command5", .box = {496, 504, 105, 33}, .text = u"VOLVER",
     .points = 12},
    {.kind = Kind::Button, .name = "validar", .box = {496, 536, 105, 33}, .text = u"CALIFICAR",
     .points = 12},
    {.kind = Kind::Label, .name = "Label25", .box = {504, 568, 105, 33},
     .text = u"Respuestas correctas", .points = 9.75, .wrap = true, .background = 0x00FF00},
    {.kind = Kind::Display, .name = "RCtexto", .box = {608, 568, 33, 33}, .points = 13.5,
     .align = Qt::AlignCenter, .textColour = 0x404040, .background = 0x00FF00},
    {.kind = Kind::Label, .name = "Label26", .box = {640, 568, 97, 33},
     .text = u"Respuestas incorrectas", .points = 9.75, .wrap = true, .textColour = 0xFFFFFF,
     .background = 0xFF0000},
    {.kind = Kind::Display, .name = "RItexto", .box = {736, 568, 33, 33}, .points = 13.5,
     .align = Qt::AlignCenter, .textColour = 0xFFFFFF, .background = 0xFF0000},
    {.kind = Kind::Label, .name = "Label30", .box = {768, 568, 33, 33}, .points = 13.5,
     .align = Qt::AlignHCenter, .background = 0x00FF00},
    {.kind = Kind::Label, .name = "Label31", .box = {800, 568, 49, 33}, .points = 13.5,
     .align = Qt::AlignHCenter, .textColour = 0x00FF00, .background = 0x000000},
    {.kind = Kind::Label, .name = "Label27", .box = {848, 568, 97, 33}, .text = u"Porcentaje",
     .points = 12, .background = 0xFFFF00},
    {.kind = Kind::Display, .name = "pr", .box = {944, 568, 57, 33}, .points = 13.5,
     .align = Qt::AlignCenter, .textColour = 0x00C000, .background = 0xFFFF00},
    {.kind = Kind::Button, .name = "SALIR", .box = {1000, 568, 81, 33}, .text = u"SALIR",
     .points = 13.5, .align = {}, .background = 0xFF0000},
    {.kind = Kind::Label, .name = "Label29", .box = {504, 600, 577, 41}, .points = 12,
     .align = Qt::AlignHCenter, .wrap = true, .textColour = 0xFFFF00, .background = WindowGreen},
};
// clang-format on

// Panels by the numbers printed on them: question 6 (panel 7) before 7.
QList<QWidget *>
panelsInReadingOrder(const std::array<QuestionPanel *, content::QuestionBank::Count> &panels,
                     int page)
{
    // While the first page is being built, the slots of the second page's panels are still empty,
    // hence the null check.
    QList<QWidget *> order;
    for (QuestionPanel *panel : panels) {
        if (panel && panel->question().page == page)
            order.append(panel);
    }
    // The array is ordered by panel number, which can differ from the printed one, so the order is
    // taken from the number the pupil sees.
    std::sort(order.begin(), order.end(), [](QWidget *a, QWidget *b) {
        return static_cast<QuestionPanel *>(a)->question().shownNumber <
               static_cast<QuestionPanel *>(b)->question().shownNumber;
    });
    return order;
}

// A screen reader says a page's name on entering it: its heading and the
// line that tells the pupil what to do there.
void nameAfter(QWidget *page, const QWidget *heading, const QWidget *reminder)
{
    // The texts are copied once, so a later change to either label would not reach the page's
    // name. Both widgets must be labels: the casts are not checked.
    page->setAccessibleName(qobject_cast<const QLabel *>(heading)->text() + QStringLiteral(". ") +
                            qobject_cast<const QLabel *>(reminder)->text());
}

// Where focus lands for one entry of the tab order, or null to pass it by.
QWidget *focusTarget(QWidget *entry)
{
    // A panel stands in the order as one entry, and itself says which of its widgets takes the
    // focus. Entries that are hidden, disabled or closed to Tab give null, so callers simply try
    // the next one.
    QWidget *target = entry;
    if (auto *panel = qobject_cast<QuestionPanel *>(entry))
        target = panel->tabStop();
    // Relative to the window, so that this also holds while it is being shown.
    return target && target->isVisibleTo(target->window()) && target->isEnabled() &&
                   (target->focusPolicy() & Qt::TabFocus)
               ? target
               : nullptr;
}

} // namespace

const QString Form1::ProductName = QStringLiteral("Evaluación de Historia");

// The number of questions comes from the bank, so the text follows it if the bank grows.
const QString Form1::InstructionsText =
    QStringLiteral(
        " INSTRUCCIONES: la siguiente evaluación consta de %1 preguntas de selección múltiple. "
        "Se debe seleccionar una respuesta en cada pregunta, de lo contrario tu respuesta será "
        "tomada como equivocada; si tienes alguna duda puedes hacer click en el botón regresar "
        "que te permitirá mirar tus respuestas. Antes de pinchar el botón CALIFICAR, debes estar "
        "seguro de haber respondido todas las preguntas. Cuando piches el botón CALIFICAR habrás "
        "terminado la prueba y se te asignará la nota correspondiente")
        .arg(content::QuestionBank::Count);

// The box has no parent and belongs to the caller, who may show it, grab it or release it. The
// desktop callback and the screenshots both build theirs here, so they look alike.
std::unique_ptr<QMessageBox> Form1::makeMessageBox(const QString &title, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    return box;
}

Form1::Platform Form1::Platform::desktop()
{
    return {
        [](const QString &title, const QString &text) {
            // Modal without a loop of its own: the window goes on while it is up.
            QMessageBox *box = makeMessageBox(title, text).release();
            // Ownership was given up by release(), so the box must delete itself when closed.
            // open() returns at once, and a local owner would destroy the box while it was still
            // on screen.
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        },
        [] { QApplication::beep(); },
        [] { QCoreApplication::exit(0); },
    };
}

Form1::Form1(Platform platform, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_platform(std::move(platform))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("EVALUACION DE LA UNIDAD DE HISTORIA-APLICACIÓN DE TICs EN LA "
                                  "INSTITUCIÓN EDUCATIVA TARVELON"));
    // Sizes are worked out from the scale once, during construction; a scale set later does not
    // resize a window that already exists.
    setFixedSize(look::scaled(ClientSize));
    setAutoFillBackground(true);
    setPalette(look::ground(QColor(WindowGreen)));

    // This order is required: the continuation page is raised over the first and tells it what it
    // lies under, so the first page must already exist.
    buildFirstPage();
    buildContinuationPage();
}

void Form1::buildFirstPage()
{
    m_firstPage = new Page(this);
    m_firstPage->setObjectName(QStringLiteral("INICIO"));
    m_firstPage->setGeometry(rect());
    const auto built = controls::make(FirstPage, m_firstPage);
    // The position is found by name during compilation, so rows can be moved within the table
    // without breaking this, and a misspelt name does not build.
    auto *command4 = qobject_cast<QPushButton *>(built[controls::rowOf(FirstPage, "Command4")]);
    connect(command4, &QPushButton::clicked, this, &Form1::command4Click);
    // Panels are numbered from 1 and the array from 0, so panel 7 goes in slot 6. Each page fills
    // only the slots of its own questions; load() and grading use all of them without a null
    // check, so both pages must be built by then.
    for (const content::Question &question : content::QuestionBank::instance()) {
        if (question.page == 1)
            m_panels[std::size_t(question.panel - 1)] = new QuestionPanel(question, m_firstPage);
    }
    auto *viewer = new PassageViewer(1, m_firstPage, PassageViewer::makeIndicator(m_firstPage));
    nameAfter(m_firstPage, built[controls::rowOf(FirstPage, "Label1")],
              built[controls::rowOf(FirstPage, "Label4")]);
    // Tab meets the passages first, then the questions by printed number, and last the button that
    // leads on.
    m_tabOrder[0] =
        viewer->focusOrder() + panelsInReadingOrder(m_panels, 1) + QList<QWidget *>{command4};
}

void Form1::buildContinuationPage()
{
    m_continuation = new Page(this);
    m_continuation->setObjectName(QStringLiteral("CONTINUACION"));
    m_continuation->setGeometry(look::scaled(content::Box{0, 0, 1121, 721}));
    // The page needs a ground of its own: the first page stays visible beneath it and would
    // otherwise show through between the controls.
    m_continuation->setAutoFillBackground(true);
    m_continuation->setPalette(look::ground(QColor(Qt::black)));

    const auto built = controls::make(ContinuationPage, m_continuation);
    using controls::rowOf;
    m_validar = qobject_cast<QPushButton *>(built[rowOf(ContinuationPage, "validar")]);
    m_salir = qobject_cast<QPushButton *>(built[rowOf(ContinuationPage, "SALIR")]);
    m_correctDisplay = qobject_cast<controls::Display *>(built[rowOf(ContinuationPage, "RCtexto")]);
    m_incorrectDisplay =
        qobject_cast<controls::Display *>(built[rowOf(ContinuationPage, "RItexto")]);
    m_percentageDisplay = qobject_cast<controls::Display *>(built[rowOf(ContinuationPage, "pr")]);
    m_correctLabel = qobject_cast<QLabel *>(built[rowOf(ContinuationPage, "Label30")]);
    m_outOfLabel = qobject_cast<QLabel *>(built[rowOf(ContinuationPage, "Label31")]);
    m_gradeMessage = qobject_cast<QLabel *>(built[rowOf(ContinuationPage, "Label29")]);
    auto *command5 = qobject_cast<QPushButton *>(built[rowOf(ContinuationPage, "Command5")]);
    connect(command5, &QPushButton::clicked, this, &Form1::command5Click);
    connect(m_validar, &QPushButton::clicked, this, &Form1::validarClick);
    connect(m_salir, &QPushButton::clicked, this, &Form1::salirClick);

    for (const content::Question &question : content::QuestionBank::instance()) {
        if (question.page == 2)
            m_panels[std::size_t(question.panel - 1)] = new QuestionPanel(question, m_continuation);
    }
    auto *viewer = new PassageViewer(2, m_continuation, nullptr);
    // The grade message takes focus once there is a result to hear.
    m_tabOrder[1] = viewer->focusOrder() + panelsInReadingOrder(m_panels, 2) +
                    QList<QWidget *>{command5, m_validar, m_gradeMessage, m_salir};
    // The results are read with the labels beside them.
    for (auto [row, display] : {std::pair{rowOf(ContinuationPage, "Label25"), m_correctDisplay},
                                {rowOf(ContinuationPage, "Label26"), m_incorrectDisplay},
                                {rowOf(ContinuationPage, "Label27"), m_percentageDisplay}}) {
        auto *label = qobject_cast<QLabel *>(built[row]);
        // The label's text serves twice: as the buddy for the toolkit and as the start of the
        // spoken name. The boxes are still empty here, so each name is the label alone until
        // grading fills in a value.
        label->setBuddy(display);
        display->setLabel(label->text());
        display->setAccessibleName(display->spokenName());
    }
    // Setting the unit after the names is harmless, as an empty box is named without it. After
    // grading, 70 is spoken as "70 %".
    m_percentageDisplay->setUnit(QStringLiteral(" %"));
    nameAfter(m_continuation, built[rowOf(ContinuationPage, "Label3")],
              built[rowOf(ContinuationPage, "Label28")]);
    // Hidden explicitly, so that showing the window does not show this page along with it.
    m_continuation->hide();
    m_continuation->raise();
    m_firstPage->liesUnder(m_continuation);
}

QWidget *Form1::firstPage() const
{
    return m_firstPage;
}

QWidget *Form1::continuationPage() const
{
    return m_continuation;
}

// Needs both pages built, as it reaches the exit button and every panel. With the desktop callback
// the message does not block, so the selections are cleared while the instructions are still on
// screen.
void Form1::load()
{
    m_salir->setEnabled(true);
    m_correctCount = 0;
    m_incorrectCount = 0;
    m_platform.showMessage(ProductName, InstructionsText);
    for (QuestionPanel *panel : m_panels)
        panel->clearSelection();
}

void Form1::command4Click()
{
    // The first page is covered, not hidden. The page must be shown before focus is moved, because
    // hidden widgets are passed over as focus targets.
    m_continuation->show();
    focusFirstOf(2);
}

void Form1::command5Click()
{
    // Answers stay in their panels when the page is hidden, so the pupil can go back and forth
    // without losing any.
    m_continuation->hide();
    focusFirstOf(1);
}

// The order of the steps matters. Selections are read before they are cleared, texts are set
// before the spoken names made from them, and the grade message takes focus before the pressed
// button is disabled, since Qt moves focus on from a focused widget that becomes disabled.
void Form1::validarClick()
{
    // Selections and verdicts are both indexed by panel number less one, not by printed number:
    // question 6, in panel 7, uses slot 6 in both.
    grading::Selections selections;
    for (QuestionPanel *panel : m_panels)
        selections[std::size_t(panel->question().panel - 1)] = panel->selectedStoredIndex();
    const grading::EvaluationResult result =
        grading::gradeEvaluation(content::QuestionBank::instance(), selections);

    for (QuestionPanel *panel : m_panels)
        panel->showMark(result.verdicts[std::size_t(panel->question().panel - 1)]);
    m_correctCount = result.correctCount;
    m_incorrectCount = result.incorrectCount;

    const QString correct = QString::fromStdString(grading::countText(m_correctCount));
    m_correctLabel->setText(correct);
    m_outOfLabel->setText(QStringLiteral("/%1").arg(content::QuestionBank::Count));
    // The slash is for the eye only. With 14 right out of 20, the label shows "/20" and the spoken
    // result says "14 de 20".
    m_outOfLabel->setAccessibleName(QStringLiteral("de %1").arg(content::QuestionBank::Count));
    m_correctDisplay->setText(correct);
    m_incorrectDisplay->setText(QString::fromStdString(grading::countText(m_incorrectCount)));
    m_percentageDisplay->setText(
        QString::fromStdString(grading::percentageText(result.percentage)));
    m_gradeMessage->setText(content::toQString(result.message));

    // Accessible names are stored strings that do not follow the text, so they are made again now
    // that the boxes hold values, for example "Respuestas correctas: 14".
    for (controls::Display *display : {m_correctDisplay, m_incorrectDisplay, m_percentageDisplay})
        display->setAccessibleName(display->spokenName());
    // The whole result is heard at once, without another key, from the grade
    // message taking focus; Tab then goes on to SALIR.
    m_gradeMessage->setAccessibleName(
        QStringList{m_correctDisplay->accessibleName(), m_incorrectDisplay->accessibleName(),
                    correct + u' ' + m_outOfLabel->accessibleName(),
                    m_percentageDisplay->accessibleName(), m_gradeMessage->text()}
            .join(QStringLiteral(". ")));
    // A plain label takes no focus, so until this point Tab passed it by. The policy stays set,
    // which keeps the result within reach of Tab from now on.
    m_gradeMessage->setFocusPolicy(Qt::TabFocus);
    m_gradeMessage->setFocus(Qt::OtherFocusReason);

    m_validar->setEnabled(false);
    m_salir->setEnabled(true);
    // The answers are locked once the marks are up. Clearing the selections afterwards changes
    // nothing in the result, which was worked out from the copy taken at the start.
    for (QuestionPanel *panel : m_panels)
        panel->setChoicesEnabled(false);
    for (QuestionPanel *panel : m_panels)
        panel->clearSelection();
    m_sessionState = SessionState::Graded;
}

void Form1::salirClick()
{
    // The beep comes first because quitting ends the event loop.
    m_platform.beep();
    m_platform.quit();
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing places the focus; exchange() returns the old value, false just once.
    // When the window is shown again later, focus stays where the pupil left it.
    if (!std::exchange(m_shownBefore, true))
        focusFirstOf(visiblePage());
}

int Form1::visiblePage() const
{
    // This is also 1 before the window itself is shown, as a child of a hidden window does not
    // count as visible.
    return m_continuation->isVisible() ? 2 : 1;
}

// Takes 1 or 2, as printed in the question data, not an array index. If no entry of the page can
// take focus, focus stays where it is.
void Form1::focusFirstOf(int page)
{
    for (QWidget *entry : m_tabOrder[std::size_t(page - 1)]) {
        if (QWidget *target = focusTarget(entry)) {
            target->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool Form1::focusNextPrevChild(bool next)
{
    // Tab stays on the page in view: the first page's controls lie under the
    // continuation page but are not hidden, so the default chain would reach them.
    const QList<QWidget *> &order = m_tabOrder[std::size_t(visiblePage() - 1)];
    const QWidget *current = focusWidget();
    const auto count = order.size();
    // When the focus is on no entry of this page, the search starts just outside the list:
    // forwards from -1, so the first try is entry 0, or backwards from count, so it is the last
    // entry.
    qsizetype at = next ? -1 : count;
    for (qsizetype i = 0; i < count; ++i) {
        // Focus inside a panel rests on one of its choices, so the panel is recognised as the
        // ancestor. Tab therefore leaves the whole question instead of visiting each choice.
        if (order[i] == current || order[i]->isAncestorOf(current))
            at = i;
    }
    for (qsizetype step = 1; step <= count; ++step) {
        // The remainder can be negative in C++, so count is added before the second one. With 5
        // entries, stepping back from entry 0 gives -1, then 4, the last. Trying count steps
        // covers the full circle, ending at the current entry.
        const qsizetype i = ((at + (next ? step : -step)) % count + count) % count;
        if (QWidget *target = focusTarget(order[i])) {
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Reports the key as handled even when nothing could take focus, so that focus does not move
    // out of the page's list.
    return true;
}
