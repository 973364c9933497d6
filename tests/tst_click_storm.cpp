// A seeded storm of clicks and keys on the real window, both pages, with the
// evaluation's rules checked after every single event. A failure names the
// seed and the event, so that it can be replayed alone:
//   tst_click_storm "storm:seed 7"      or      STORM_SEED=123 tst_click_storm
#include "application.h"
#include "choice_button.h"
#include "form1.h"
#include "grading.h"
#include "look.h"
#include "passages.h"
#include "question_panel.h"
#include "text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <random>

using grading::Verdict;

namespace {

constexpr int DefaultEvents = 20000;
constexpr int PaintEvery = 64;
constexpr int PanelCount = content::QuestionBank::Count;

// The first page's indicator before any of its passages is open.
const content::IndicatorLook NoPassage{{}, 0x000000, 0x000000};

const Qt::Key Keys[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Left,   Qt::Key_Right,
                        Qt::Key_Up,    Qt::Key_Down,    Qt::Key_Space,  Qt::Key_Return,
                        Qt::Key_Enter, Qt::Key_Home,    Qt::Key_PageUp, Qt::Key_Escape};

QString nameOf(const QObject *object)
{
    if (!object)
        return QStringLiteral("nothing");
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

class Storm {
public:
    Storm(quint32 seed, int events)
        : m_rng(seed)
        , m_events(events)
        , m_form({[this](const QString &, const QString &) { ++m_messages; },
                  [this] { m_log += u'b'; }, [this] { m_log += u'q'; }})
    {
        // Grading waits for its moment; until then the storm steers clear of
        // the grade button, or nearly every run would be graded at once.
        m_gradeAt = int(m_rng() % quint32(events));
    }

    // Posted events are handled every few events, and the window is painted
    // whole every PaintEvery events: the storm is about state, and a paint
    // after each press (buttons repaint at once) would make it ten times
    // slower while adding little.
    void settle()
    {
        if (m_event % PaintEvery == PaintEvery - 1) {
            m_form.setUpdatesEnabled(true);
            QCoreApplication::processEvents();
            m_form.setUpdatesEnabled(false);
        } else if (m_event % 8 == 7) {
            QCoreApplication::processEvents();
        }
    }

    // Empty when the storm ran through; otherwise what broke, where.
    QString run()
    {
        m_form.load();
        m_form.show();
        if (!QTest::qWaitForWindowActive(&m_form))
            return QStringLiteral("window never became active");
        m_page2 = m_form.continuationPage();
        m_validar = find<QPushButton>("validar");
        m_salir = find<QPushButton>("SALIR");
        m_indicator = find<QLabel>("Label7");
        for (const content::Passage &passage : content::passages()) {
            const int page = passage.page - 1;
            m_passages[page].append(&passage);
            m_boxes[page].append(find<QPlainTextEdit>(
                QByteArray(passage.box.data(), qsizetype(passage.box.size()))));
            m_passageButtons[page].append(
                find<QWidget>(QByteArray(passage.button.data(), qsizetype(passage.button.size()))));
        }
        m_buttons = m_form.findChildren<QAbstractButton *>();
        m_lastSelections = selections();
        m_form.setUpdatesEnabled(false);

        if (QString problem = check(); !problem.isEmpty())
            return QStringLiteral("before the first event: ") + problem;
        for (m_event = 0; m_event < m_events; ++m_event) {
            m_lastSelections = selections();
            m_stateBefore = m_form.sessionState();
            m_secondPageBefore = secondPageShown();
            m_logBefore = m_log.size();
            m_expectOpen = nullptr;
            m_mayQuit = false;
            const QString what = act();
            settle();
            m_recent.push_back(QStringLiteral("%1: %2").arg(m_event).arg(what));
            if (m_recent.size() > 8)
                m_recent.pop_front();
            if (QString problem = check(); !problem.isEmpty())
                return QStringLiteral("event %1: %2\nlast events:\n  %3")
                    .arg(m_event)
                    .arg(problem, QStringList(m_recent.begin(), m_recent.end()).join(u"\n  "));
        }
        if (m_form.sessionState() != SessionState::Graded)
            return QStringLiteral("the storm ended without grading");
        return {};
    }

private:
    template <typename T> T *find(const QByteArray &name) const
    {
        T *widget = m_form.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name.constData());
        return widget;
    }

    quint32 pick(quint32 n) { return m_rng() % n; }
    bool secondPageShown() const { return m_page2->isVisible(); }
    bool graded() const { return m_form.sessionState() == SessionState::Graded; }
    bool mayGrade() const { return m_event >= m_gradeAt; }

    grading::Selections selections() const
    {
        grading::Selections s;
        for (int n = 1; n <= PanelCount; ++n)
            s[std::size_t(n - 1)] = m_form.panel(n)->selectedStoredIndex();
        return s;
    }

    QPoint randomPointIn(const QWidget *widget)
    {
        const QPoint local(int(pick(quint32(widget->width()))),
                           int(pick(quint32(widget->height()))));
        return widget->mapTo(&m_form, local);
    }

    // A button of the page in front, that a pupil could see and reach.
    QAbstractButton *randomReachableButton()
    {
        std::vector<QAbstractButton *> reachable;
        for (QAbstractButton *button : m_buttons) {
            const bool onSecondPage = m_page2->isAncestorOf(button);
            if (button->isVisible() && onSecondPage == secondPageShown())
                reachable.push_back(button);
        }
        return reachable[pick(quint32(reachable.size()))];
    }

    // What a click at this point lands on, as the window routes it.
    QWidget *targetAt(QPoint point) const
    {
        QWidget *target = m_form.childAt(point);
        return target ? target : const_cast<Form1 *>(&m_form);
    }

    void noteTarget(QWidget *target)
    {
        for (int page = 0; page < 2; ++page)
            for (qsizetype k = 0; k < m_boxes[page].size(); ++k)
                if (target == m_passageButtons[page][k] && target->isEnabled())
                    m_expectOpen = m_boxes[page][k];
        m_mayQuit = target == m_salir;
    }

    // Until its moment, no event may reach the grade button.
    QPoint randomPoint(bool onAButton)
    {
        for (;;) {
            const QPoint point = onAButton ? randomPointIn(randomReachableButton())
                                           : QPoint(int(pick(quint32(m_form.width()))),
                                                    int(pick(quint32(m_form.height()))));
            if (mayGrade() || targetAt(point) != m_validar)
                return point;
        }
    }

    // Sent to the control under the point, as the window routes a real
    // click; without an event-loop pass per event, so that repaints gather
    // over a few events, as they do at a pupil's pace.
    QString click(QPoint point, bool twice = false)
    {
        QWidget *target = targetAt(point);
        noteTarget(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&m_form, point));
        QString what =
            QStringLiteral("click (%1,%2) on %3").arg(point.x()).arg(point.y()).arg(nameOf(target));
        QWidget *second = twice ? targetAt(point) : nullptr;
        if (second && (mayGrade() || second != m_validar)) {
            // The second press lands on whatever the first one uncovered.
            if (!m_mayQuit)
                noteTarget(second);
            const QPoint local = second->mapFrom(&m_form, point);
            QTest::mouseDClick(second, Qt::LeftButton, {}, local);
            QTest::mouseRelease(second, Qt::LeftButton, {}, local);
            what += QStringLiteral(", double on ") + nameOf(second);
        }
        return what;
    }

    QString act()
    {
        // Once its moment has come, the storm goes and grades: to the
        // continuation page, then the grade button.
        if (mayGrade() && !graded() && pick(4) == 0) {
            if (!secondPageShown())
                return click(randomPointIn(find<QWidget>("Command4")));
            return click(randomPointIn(m_validar));
        }
        const quint32 roll = pick(100);
        if (roll < 45)
            return click(randomPoint(false));
        if (roll < 70)
            return click(randomPoint(true));
        if (roll < 75) {
            const char *name = secondPageShown() ? "Command5" : "Command4";
            return click(randomPointIn(find<QWidget>(name)));
        }
        if (roll < 78)
            return click(randomPoint(false), true);
        if (roll < 80) {
            // Pressed on one control, released over another: the pressed one
            // keeps the mouse, as with a real pointer, and sees no click.
            const QPoint from = randomPoint(true);
            const QPoint to = randomPoint(false);
            QWidget *pressed = targetAt(from);
            QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFrom(&m_form, from));
            QTest::mouseMove(pressed, pressed->mapFrom(&m_form, to));
            QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(&m_form, to));
            m_mayQuit =
                pressed == m_salir && pressed->rect().contains(pressed->mapFrom(&m_form, to));
            return QStringLiteral("drag from %1 to %2").arg(nameOf(pressed), nameOf(targetAt(to)));
        }
        QWidget *focus = QApplication::focusWidget();
        QString what;
        if (roll < 92) {
            Qt::Key key = Keys[pick(std::size(Keys))];
            const bool activates =
                key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
            if (!mayGrade() && focus == m_validar && activates)
                key = Qt::Key_Tab;
            else if (focus && activates)
                noteTarget(focus);
            QTest::keyClick(focus ? focus : &m_form, key);
            what = QKeySequence(key).toString();
        } else {
            const char letter = char('a' + pick(26));
            QTest::keyClick(focus ? focus : static_cast<QWidget *>(&m_form), letter,
                            pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            what = QString(QChar::fromLatin1(letter));
        }
        return QStringLiteral("key %1 to %2").arg(what, nameOf(focus));
    }

    QString checkPanelsWhileAnswering(const grading::Selections &now) const
    {
        if (!m_validar->isEnabled())
            return QStringLiteral("CALIFICAR is disabled before grading");
        for (int n = 1; n <= PanelCount; ++n) {
            QuestionPanel *panel = m_form.panel(n);
            const std::size_t i = std::size_t(n - 1);
            if (m_lastSelections[i] && !now[i])
                return QStringLiteral("panel %1 lost its answer").arg(n);
            // Neither the mouse nor the keyboard reaches the page behind.
            if ((n > 10) != m_secondPageBefore && m_lastSelections[i] != now[i])
                return QStringLiteral("panel %1 answered from the other page").arg(n);
            for (int k = 0; k < content::ChoiceCount; ++k)
                if (!panel->choice(k)->isEnabled())
                    return QStringLiteral("panel %1 choice %2 disabled before grading")
                        .arg(n)
                        .arg(k);
            for (Verdict v : {Verdict::Correct, Verdict::Incorrect})
                if (panel->mark(v)->isVisibleTo(panel))
                    return QStringLiteral("panel %1 shows a mark before grading").arg(n);
        }
        return {};
    }

    QString checkPanelsGraded()
    {
        if (m_stateBefore == SessionState::Answering) {
            // Just graded: the expected verdicts come from the answers as they
            // stood right before this event.
            m_expectedCorrect = 0;
            for (int n = 1; n <= PanelCount; ++n) {
                const std::size_t i = std::size_t(n - 1);
                m_expected[i] =
                    grading::classifyAnswer(m_form.panel(n)->question(), m_lastSelections[i]);
                m_expectedCorrect += m_expected[i] == Verdict::Correct;
            }
        }
        if (m_validar->isEnabled())
            return QStringLiteral("CALIFICAR still enabled after grading");
        if (m_form.correctCount() + m_form.incorrectCount() != PanelCount)
            return QStringLiteral("counts %1 + %2 do not make 20")
                .arg(m_form.correctCount())
                .arg(m_form.incorrectCount());
        if (m_form.correctCount() != m_expectedCorrect)
            return QStringLiteral("%1 counted right, %2 expected")
                .arg(m_form.correctCount())
                .arg(m_expectedCorrect);
        for (int n = 1; n <= PanelCount; ++n) {
            QuestionPanel *panel = m_form.panel(n);
            for (int k = 0; k < content::ChoiceCount; ++k)
                if (panel->choice(k)->isEnabled() || panel->choice(k)->isChecked())
                    return QStringLiteral("panel %1 choice %2 still live after grading")
                        .arg(n)
                        .arg(k);
            const bool right = panel->mark(Verdict::Correct)->isVisibleTo(panel);
            const bool wrong = panel->mark(Verdict::Incorrect)->isVisibleTo(panel);
            if (right == wrong)
                return QStringLiteral("panel %1 shows %2 marks")
                    .arg(n)
                    .arg(int(right) + int(wrong));
            if ((right ? Verdict::Correct : Verdict::Incorrect) != m_expected[std::size_t(n - 1)])
                return QStringLiteral("panel %1 marked against its answer").arg(n);
        }
        return {};
    }

    QString checkPages() const
    {
        const bool shown = secondPageShown();
        if (!m_page2->geometry().contains(m_form.rect()))
            return QStringLiteral("the continuation page does not cover the window");
        for (int n = 11; n <= PanelCount; ++n)
            if (m_form.panel(n)->isVisible() != shown)
                return QStringLiteral("panel %1 shown apart from its page").arg(n);
        for (const QWidget *button : {find<QWidget>("Command5"), static_cast<QWidget *>(m_validar),
                                      static_cast<QWidget *>(m_salir)})
            if (button->isVisible() != shown)
                return QStringLiteral("%1 shown apart from its page").arg(nameOf(button));
        if (shown) {
            // Nothing of the first page shows through.
            for (int n = 1; n <= 10; ++n) {
                QWidget *hit = m_form.childAt(m_form.panel(n)->geometry().center());
                if (hit != m_page2 && !m_page2->isAncestorOf(hit))
                    return QStringLiteral("%1 shows through the continuation page")
                        .arg(nameOf(hit));
            }
        }
        return {};
    }

    QString checkPassages() const
    {
        QPlainTextEdit *openOnFirst = nullptr;
        for (int page = 0; page < 2; ++page) {
            const QWidget *pageWidget = page == 0 ? m_form.firstPage() : m_page2;
            int open = 0;
            for (QPlainTextEdit *box : m_boxes[page]) {
                if (box->isVisibleTo(pageWidget)) {
                    ++open;
                    if (page == 0)
                        openOnFirst = box;
                }
            }
            if (open > 1)
                return QStringLiteral("%1 passages open on page %2").arg(open).arg(page + 1);
        }
        if (m_expectOpen) {
            const QWidget *pageWidget =
                m_page2->isAncestorOf(m_expectOpen) ? m_page2 : m_form.firstPage();
            if (!m_expectOpen->isVisibleTo(pageWidget))
                return QStringLiteral("%1 did not open").arg(nameOf(m_expectOpen));
        }
        const content::IndicatorLook *want = &NoPassage;
        for (qsizetype k = 0; k < m_boxes[0].size(); ++k)
            if (openOnFirst == m_boxes[0][k] && m_passages[0][k]->indicator)
                want = &*m_passages[0][k]->indicator;
        const QPalette palette = m_indicator->palette();
        if (m_indicator->text() != content::toQString(want->caption) ||
            palette.color(QPalette::Window).rgb() != (want->background | 0xFF000000u) ||
            palette.color(QPalette::WindowText).rgb() != (want->text | 0xFF000000u))
            return QStringLiteral("indicator reads \"%1\" in %2 on %3 with %4 open")
                .arg(m_indicator->text(), palette.color(QPalette::WindowText).name(),
                     palette.color(QPalette::Window).name(), nameOf(openOnFirst));
        return {};
    }

    QString checkDesktop() const
    {
        if (m_messages != 1)
            return QStringLiteral("%1 message boxes shown").arg(m_messages);
        if (m_log.size() != m_logBefore && !m_mayQuit)
            return QStringLiteral("beep or quit without SALIR");
        for (qsizetype i = 0; i < m_log.size(); ++i)
            if (m_log.at(i) != (i % 2 == 0 ? u'b' : u'q'))
                return QStringLiteral("SALIR did not beep, then end: %1").arg(m_log);
        return {};
    }

    QString check()
    {
        const grading::Selections now = selections();
        for (int n = 1; n <= PanelCount; ++n) {
            int checked = 0;
            for (int k = 0; k < content::ChoiceCount; ++k)
                checked += m_form.panel(n)->choice(k)->isChecked();
            if (checked > 1)
                return QStringLiteral("panel %1 has %2 choices checked").arg(n).arg(checked);
        }
        QString problem;
        if (!graded())
            problem = checkPanelsWhileAnswering(now);
        else
            problem = checkPanelsGraded();
        if (problem.isEmpty())
            problem = checkPages();
        if (problem.isEmpty())
            problem = checkPassages();
        if (problem.isEmpty())
            problem = checkDesktop();
        return problem;
    }

    std::mt19937 m_rng;
    int m_events;
    int m_gradeAt = 0;
    int m_event = -1;
    int m_messages = 0;
    QString m_log; // b for a beep, q for the end of the program
    qsizetype m_logBefore = 0;
    Form1 m_form;
    QWidget *m_page2 = nullptr;
    QPushButton *m_validar = nullptr;
    QPushButton *m_salir = nullptr;
    QLabel *m_indicator = nullptr;
    // Each page's passages, their boxes and their buttons, in the passages' order.
    QList<const content::Passage *> m_passages[2];
    QList<QPlainTextEdit *> m_boxes[2];
    QList<QAbstractButton *> m_buttons;
    QList<QWidget *> m_passageButtons[2];

    grading::Selections m_lastSelections{};
    SessionState m_stateBefore = SessionState::Answering;
    bool m_secondPageBefore = false;
    std::array<Verdict, PanelCount> m_expected{};
    int m_expectedCorrect = 0;
    QPlainTextEdit *m_expectOpen = nullptr;
    bool m_mayQuit = false;
    std::deque<QString> m_recent;
};

} // namespace

class tst_ClickStorm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storm_data();
    void storm();
};

void tst_ClickStorm::initTestCase()
{
    setUpApplication(*qApp);
}

void tst_ClickStorm::storm_data()
{
    QTest::addColumn<quint32>("seed");
    bool ok = false;
    const quint32 replay = qEnvironmentVariable("STORM_SEED").toUInt(&ok);
    if (ok) {
        QTest::newRow("replay") << replay;
        return;
    }
    for (quint32 seed : {1u, 7u, 1832u, 1886u, 20240607u})
        QTest::addRow("seed %u", seed) << seed;
}

void tst_ClickStorm::storm()
{
    QFETCH(quint32, seed);
    bool ok = false;
    int events = qEnvironmentVariableIntValue("STORM_EVENTS", &ok);
    if (!ok || events <= 0)
        events = DefaultEvents;

    QElapsedTimer timer;
    timer.start();
    Storm storm(seed, events);
    const QString problem = storm.run();
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("seed %1, ").arg(seed) + problem));
    qInfo("seed %u: %d events in %lld ms", seed, events, qint64(timer.elapsed()));
}

QTEST_MAIN(tst_ClickStorm)
#include "tst_click_storm.moc"
