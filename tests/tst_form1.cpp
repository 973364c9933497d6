#include "application.h"
#include "choice_button.h"
#include "desktop.h"
#include "form1.h"
#include "look.h"
#include "question_panel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

using grading::Verdict;

namespace {

// A window whose desktop is a log: the message box, the beep and the end of
// the program are recorded instead of blocking or ending the test run.
struct Harness {
    QStringList log;
    std::function<void()> duringMessage;
    Form1 form{{[this](const QString &title, const QString &text) {
                    log << QStringLiteral("message:") + title + u'|' + text;
                    if (duringMessage)
                        duringMessage();
                },
                [this] { log << QStringLiteral("beep"); },
                [this] { log << QStringLiteral("quit"); }}};

    void start()
    {
        desktop::pin(form);
        form.load();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    template <typename T = QWidget> T *find(const char *name) const
    {
        T *widget = form.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    void click(const char *name) { clickOn(find(name)); }
    static void clickOn(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // Answers are given by the pupil's way: the page is shown, the choice clicked.
    void answer(int panel, int storedIndex)
    {
        const bool onSecondPage = panel > 10;
        if (form.continuationPage()->isVisible() != onSecondPage)
            click(onSecondPage ? "Command4" : "Command5");
        clickOn(form.panel(panel)->choice(storedIndex));
    }
    void answerAll(const QString &pattern) // one character per panel: 0-3, or - for none
    {
        for (int n = 1; n <= 20; ++n) {
            const QChar c = pattern.at(n - 1);
            if (c != u'-')
                answer(n, c.digitValue());
        }
    }
    QString selections() const
    {
        QString s;
        for (int n = 1; n <= 20; ++n) {
            const auto selected = form.panel(n)->selectedStoredIndex();
            s += selected ? QChar(u'0' + *selected) : QChar(u'-');
        }
        return s;
    }
    QString text(const char *name) const
    {
        QWidget *w = find(name);
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        return qobject_cast<QLineEdit *>(w)->text();
    }
};

} // namespace

class tst_Form1 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadStepComesBeforeTheWindow();
    void windowIsFixed();
    void grading_data();
    void grading();
    void pagesKeepEverySelection();
    void choicesWithinAPanel();
    void clearSelectionEmptiesAnsweredPanels();
    void circlesShowEachChoiceState();
    void continuationPageCoversTheFirst();
    void salirBeepsThenEnds();
    void gradedFirstPageShowsOnlyMarks();
};

void tst_Form1::initTestCase()
{
    setUpApplication(*qApp);
}

void tst_Form1::loadStepComesBeforeTheWindow()
{
    Harness h;
    // Answers left from building the window must not survive the load step.
    h.form.panel(3)->choice(2)->setChecked(true);
    h.form.panel(15)->choice(0)->setChecked(true);
    bool shownDuringMessage = true;
    bool salirEnabled = false;
    h.duringMessage = [&] {
        shownDuringMessage = h.form.isVisible();
        salirEnabled = h.find("SALIR")->isEnabled();
        QCOMPARE(h.form.correctCount(), 0);
        QCOMPARE(h.form.incorrectCount(), 0);
    };
    h.start();
    QCOMPARE(h.log, QStringList{QStringLiteral("message:") + Form1::ProductName + u'|' +
                                Form1::InstructionsText});
    QVERIFY(Form1::InstructionsText.startsWith(u" INSTRUCCIONES: la siguiente"));
    QVERIFY(Form1::InstructionsText.endsWith(u"se te asignará la nota correspondiente"));
    QVERIFY(!shownDuringMessage);
    QVERIFY(salirEnabled);
    QCOMPARE(h.selections(), QString(20, u'-'));
    QVERIFY(!h.form.continuationPage()->isVisible());
    QVERIFY(h.find("validar")->isEnabled());
    QCOMPARE(h.form.sessionState(), SessionState::Answering);
    for (int n = 1; n <= 20; ++n) {
        QVERIFY(!h.form.panel(n)->mark(Verdict::Correct)->isVisible());
        QVERIFY(!h.form.panel(n)->mark(Verdict::Incorrect)->isVisible());
    }
}

void tst_Form1::windowIsFixed()
{
    Harness h;
    h.start();
    // The size the window is made at, stated here once: the other tests
    // read it from Form1::ClientSize.
    QCOMPARE(h.form.size(), QSize(1118, 640));
    QCOMPARE(h.form.minimumSize(), h.form.maximumSize());
    const Qt::WindowFlags flags = h.form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(h.form.windowTitle(), u"EVALUACION DE LA UNIDAD DE HISTORIA-APLICACIÓN DE TICs EN "
                                   u"LA INSTITUCIÓN EDUCATIVA TARVELON"_qs);
    const QPoint home = h.form.pos();
    h.form.move(home + QPoint(40, 30));
    QCOMPARE(h.form.pos(), home);
}

void tst_Form1::grading_data()
{
    QTest::addColumn<QString>("answers"); // per panel: stored index, or - for none
    QTest::addColumn<QString>("marks");   // per panel: O or X
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing answered")
        << QString(20, u'-') << QString(20, u'X') << u"0"_qs
        << u"FALTA UN POCO MAS DE ESTUDIO, TE INVITO A REPETIR LA LECCION"_qs;
    QTest::newRow("everything right") << QString(20, u'0') << QString(20, u'O') << u"100"_qs
                                      << u"FELICITACIONES TU PUNTAJE ES EXCELENTE. TU NOTA ES 5"_qs;
    // Fourteen right spread over both pages, one wrong choice of each index.
    QTest::newRow("typical run, 14 right")
        << u"00100200003000200103"_qs << u"OOXOOXOOOOXOOOXOOXOX"_qs << u"70"_qs
        << u"FELICITACIONES TU PUNTAJE ES MUY BUENO. TU NOTA ES 4"_qs;
    // Graded from the continuation page with the first page left blank.
    QTest::newRow("first page unanswered")
        << u"----------0000000000"_qs << u"XXXXXXXXXXOOOOOOOOOO"_qs << u"50"_qs
        << u"FELICITACIONES TU PUNTAJE ES BUENO. TU NOTA ES 3"_qs;
    QTest::newRow("panels 6 and 7 by identity")
        << u"-----0-3------------"_qs << u"XXXXXOXXXXXXXXXXXXXX"_qs << u"5"_qs
        << u"FALTA UN POCO MAS DE ESTUDIO, TE INVITO A REPETIR LA LECCION"_qs;
}

void tst_Form1::grading()
{
    QFETCH(QString, answers);
    QFETCH(QString, marks);
    QFETCH(QString, percentage);
    QFETCH(QString, message);

    Harness h;
    h.start();
    h.answerAll(answers);
    QCOMPARE(h.selections(), answers);
    if (!h.form.continuationPage()->isVisible())
        h.click("Command4");
    h.click("validar");

    const int right = int(marks.count(u'O'));
    for (int n = 1; n <= 20; ++n) {
        QuestionPanel *panel = h.form.panel(n);
        const bool correct = marks.at(n - 1) == u'O';
        QVERIFY2(panel->mark(Verdict::Correct)->isVisibleTo(panel) == correct,
                 qPrintable(QString::number(n)));
        QVERIFY2(panel->mark(Verdict::Incorrect)->isVisibleTo(panel) != correct,
                 qPrintable(QString::number(n)));
        for (int k = 0; k < 4; ++k)
            QVERIFY(!panel->choice(k)->isEnabled());
    }
    QCOMPARE(h.form.correctCount(), right);
    QCOMPARE(h.form.incorrectCount(), 20 - right);
    QCOMPARE(h.text("RCtexto"), QString::number(right));
    QCOMPARE(h.text("RItexto"), QString::number(20 - right));
    QCOMPARE(h.text("Label30"), QString::number(right));
    QCOMPARE(h.text("Label31"), u"/20"_qs);
    QCOMPARE(h.text("pr"), percentage);
    QCOMPARE(h.text("Label29"), message);
    QCOMPARE(h.selections(), QString(20, u'-'));
    QVERIFY(!h.find("validar")->isEnabled());
    QVERIFY(h.find("SALIR")->isEnabled());
    QCOMPARE(h.form.sessionState(), SessionState::Graded);

    // Locked: clicking a choice or the grade button again changes nothing.
    h.clickOn(h.form.panel(12)->choice(0));
    h.click("validar");
    QCOMPARE(h.selections(), QString(20, u'-'));
    QCOMPARE(h.text("RCtexto"), QString::number(right));
    QVERIFY(h.log.filter(u"beep"_qs).isEmpty());
}

void tst_Form1::pagesKeepEverySelection()
{
    Harness h;
    h.start();
    const QString answers = u"0123012301-3210321-1"_qs;
    h.answerAll(answers);
    h.click("Command5");
    QVERIFY(!h.form.continuationPage()->isVisible());
    h.click("Command4");
    QVERIFY(h.form.continuationPage()->isVisible());
    QCOMPARE(h.selections(), answers);
    QVERIFY(h.find("validar")->isEnabled());
    QCOMPARE(h.form.sessionState(), SessionState::Answering);
}

void tst_Form1::choicesWithinAPanel()
{
    Harness h;
    h.start();
    QuestionPanel *panel = h.form.panel(4);
    QCOMPARE(panel->selectedStoredIndex(), std::nullopt);
    h.clickOn(panel->choice(2));
    h.clickOn(panel->choice(2));
    QCOMPARE(panel->selectedStoredIndex(), 2);
    h.clickOn(panel->choice(0));
    QCOMPARE(panel->selectedStoredIndex(), 0);
    QCOMPARE(h.selections(), u"---0----------------"_qs);
    // The captions wrap, so a click low in a two-line box still answers.
    ChoiceButton *twoLines = h.form.panel(5)->choice(1);
    QTest::mouseClick(twoLines, Qt::LeftButton, {},
                      QPoint(twoLines->width() - 4, twoLines->height() - 3));
    QCOMPARE(h.selections(), u"---01---------------"_qs);
}

void tst_Form1::clearSelectionEmptiesAnsweredPanels()
{
    Harness h;
    h.start();
    h.answerAll(u"3210321032103210321-"_qs);
    for (int n = 1; n <= 20; ++n)
        h.form.panel(n)->clearSelection();
    QCOMPARE(h.selections(), QString(20, u'-'));
    // Still an exclusive group afterwards.
    h.answer(20, 1);
    h.answer(20, 3);
    QCOMPARE(h.form.panel(20)->selectedStoredIndex(), 3);
    for (int k = 0; k < 3; ++k)
        QVERIFY(!h.form.panel(20)->choice(k)->isChecked());
}

void tst_Form1::continuationPageCoversTheFirst()
{
    Harness h;
    h.start();
    h.click("Command4");
    for (const char *name : {"Command4", "Option1_0", "Option10_3", "Frame5", "Label1"}) {
        QWidget *firstPage = h.find(name);
        const QPoint centre = firstPage->mapTo(&h.form, firstPage->rect().center());
        QWidget *hit = h.form.childAt(centre);
        QVERIFY2(hit && (hit == h.form.continuationPage() ||
                         h.form.continuationPage()->isAncestorOf(hit)),
                 name);
    }
    QTest::mouseClick(&h.form, Qt::LeftButton, {}, h.find("Command4")->geometry().center());
    h.click("Command5");
    QCOMPARE(h.selections(), QString(20, u'-'));
}

void tst_Form1::salirBeepsThenEnds()
{
    Harness h;
    h.start();
    h.log.clear();
    h.click("Command4");
    h.click("SALIR");
    QCOMPARE(h.log, (QStringList{u"beep"_qs, u"quit"_qs}));
    QCOMPARE(h.text("RCtexto"), QString());
    QCOMPARE(h.text("Label29"), QString());
}

// The circles are drawn once per look and copied, so each must still show
// its own choice's state.
void tst_Form1::circlesShowEachChoiceState()
{
    Harness h;
    h.start();
    QuestionPanel *panel = h.form.panel(4);
    const auto circle = [](ChoiceButton *choice) {
        QStyleOptionButton option;
        option.initFrom(choice);
        const QRect area =
            choice->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, choice);
        return choice->grab(area).toImage();
    };
    const QImage open = circle(panel->choice(2));
    QCOMPARE(circle(panel->choice(0)), open);
    h.clickOn(panel->choice(2));
    const QImage chosen = circle(panel->choice(2));
    QVERIFY(chosen != open);
    QCOMPARE(circle(panel->choice(0)), open);
    h.clickOn(panel->choice(0));
    QCOMPARE(circle(panel->choice(0)), chosen);
    QCOMPARE(circle(panel->choice(2)), open);
    h.click("Command4");
    h.click("validar");
    h.click("Command5");
    // Locked choices keep their look, and grading empties them.
    QCOMPARE(circle(panel->choice(0)), open);
}

void tst_Form1::gradedFirstPageShowsOnlyMarks()
{
    Harness h;
    h.start();
    h.answerAll(u"01230123012301230123"_qs);
    h.click("Command4");
    h.click("validar");
    h.click("Command5");
    QVERIFY(!h.form.continuationPage()->isVisible());
    for (int n = 1; n <= 10; ++n) {
        QuestionPanel *panel = h.form.panel(n);
        QVERIFY(panel->isVisible());
        const bool correct = (n - 1) % 4 == 0;
        QCOMPARE(panel->mark(Verdict::Correct)->isVisible(), correct);
        QCOMPARE(panel->mark(Verdict::Incorrect)->isVisible(), !correct);
        for (int k = 0; k < 4; ++k) {
            QVERIFY(!panel->choice(k)->isEnabled());
            QVERIFY(!panel->choice(k)->isChecked());
        }
    }
}

QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
