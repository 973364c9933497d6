// The evaluation can be sat without a mouse, and read by a screen reader,
// without either ever giving the answer key away.
#include "application.h"
#include "choice_button.h"
#include "form1.h"
#include "keyboard_window.h"
#include "look.h"
#include "question_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using content::Slot;

namespace {

struct Window : KeyboardWindow {
    QString focusName() const { return focus() ? focus()->objectName() : u"(none)"_qs; }
    // Where Tab should stop on a page, in order, with nothing answered.
    QStringList tabStops(int page) const
    {
        QStringList stops =
            page == 1
                ? QStringList{u"Comtextoamarillo"_qs, u"Comtextoazul"_qs, u"Comtextorojo"_qs}
                : QStringList{u"textopatriaboba"_qs, u"comtextonaranjado"_qs, u"comtextocafe"_qs};
        for (int shown = page == 1 ? 1 : 11; shown <= (page == 1 ? 10 : 20); ++shown) {
            const int panel = shown == 6 ? 7 : shown == 7 ? 6 : shown;
            stops << form.panel(panel)->entryChoice()->objectName();
        }
        stops << (page == 1 ? QStringList{u"Command4"_qs}
                            : QStringList{u"Command5"_qs, u"validar"_qs, u"SALIR"_qs});
        return stops;
    }
    bool onVisiblePage(QWidget *w) const
    {
        const bool second = form.continuationPage()->isAncestorOf(w);
        return second == form.continuationPage()->isVisible();
    }
    QString results() const
    {
        QString r;
        for (const char *name : {"RCtexto", "RItexto", "pr"})
            r += form.findChild<QLineEdit *>(QLatin1String(name))->text() + u'|';
        r += form.findChild<QLabel *>(u"Label29"_qs)->text();
        for (int n = 1; n <= 20; ++n)
            r += form.panel(n)->mark(grading::Verdict::Correct)->isVisibleTo(form.panel(n)) ? u'O'
                                                                                            : u'X';
        return r;
    }
};

// Answers by slot, A to D; '-' leaves a question unanswered.
const QString Answers = u"ACB-DAACDBD-AACCABAD"_qs;

int slotIndex(QChar c)
{
    return c.unicode() - u'A';
}

} // namespace

class tst_KeyboardAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(*qApp); }
    void tabFollowsReadingOrder();
    void arrowsWalkTheShownOrder();
    void keyboardOnlyRunMatchesTheMouse();
    void accessibleTreeHidesTheKey();
    void accessibleTreeAfterGrading();
};

void tst_KeyboardAccess::tabFollowsReadingOrder()
{
    Window w;
    for (int page : {1, 2}) {
        const QStringList stops = w.tabStops(page);
        QCOMPARE(w.focusName(), stops.first());
        QStringList forward{w.focusName()};
        for (qsizetype i = 1; i < stops.size(); ++i) {
            w.key(Qt::Key_Tab);
            QVERIFY2(w.onVisiblePage(w.focus()), qPrintable(w.focusName()));
            forward << w.focusName();
        }
        QCOMPARE(forward, stops);
        w.key(Qt::Key_Tab); // wraps within the page
        QCOMPARE(w.focusName(), stops.first());
        w.key(Qt::Key_Backtab);
        QCOMPARE(w.focusName(), stops.last());
        w.key(Qt::Key_Backtab);
        QCOMPARE(w.focusName(), stops.at(stops.size() - 2));
        // Enter presses the page button, and focus moves to the new page.
        w.form.findChild<QWidget *>(page == 1 ? u"Command4"_qs : u"Command5"_qs)->setFocus();
        w.key(Qt::Key_Return);
        QCOMPARE(w.form.continuationPage()->isVisible(), page == 1);
        if (page == 2)
            QCOMPARE(w.focusName(), w.tabStops(1).first());
    }
}

void tst_KeyboardAccess::arrowsWalkTheShownOrder()
{
    Window w;
    QuestionPanel *panel = w.form.panel(9); // stored order D, C, A, B from the top
    auto inSlot = [&](Slot s) { return panel->choice(panel->question().choiceInSlot(s)); };
    inSlot(Slot::A)->setFocus(Qt::TabFocusReason);
    w.key(Qt::Key_Down);
    QCOMPARE(w.focus(), inSlot(Slot::B));
    QVERIFY(inSlot(Slot::B)->isChecked());
    w.key(Qt::Key_Right);
    w.key(Qt::Key_Down);
    QCOMPARE(w.focus(), inSlot(Slot::D));
    QCOMPARE(panel->selectedStoredIndex(), 0);
    w.key(Qt::Key_Down); // wraps to the top
    QCOMPARE(w.focus(), inSlot(Slot::A));
    w.key(Qt::Key_Up);
    QCOMPARE(w.focus(), inSlot(Slot::D));
    // Tab leaves the panel and comes back on the checked choice, not on slot A.
    w.key(Qt::Key_Tab);
    w.key(Qt::Key_Backtab);
    QCOMPARE(w.focus(), inSlot(Slot::D));
    QCOMPARE(panel->entryChoice(), inSlot(Slot::D));
    // Space selects where the arrows only passed by.
    panel->clearSelection();
    inSlot(Slot::A)->setFocus(Qt::TabFocusReason);
    w.key(Qt::Key_Space);
    QCOMPARE(panel->selectedStoredIndex(), panel->question().choiceInSlot(Slot::A));
}

void tst_KeyboardAccess::keyboardOnlyRunMatchesTheMouse()
{
    Window keyboard;
    for (int page : {1, 2}) {
        // From the first passage button past the other two.
        keyboard.key(Qt::Key_Tab);
        keyboard.key(Qt::Key_Tab);
        for (int shown = page == 1 ? 1 : 11; shown <= (page == 1 ? 10 : 20); ++shown) {
            keyboard.key(Qt::Key_Tab);
            const QChar answer = Answers.at(shown - 1);
            if (answer == u'A')
                keyboard.key(Qt::Key_Space);
            else if (answer != u'-') {
                for (int i = 0; i < slotIndex(answer); ++i)
                    keyboard.key(Qt::Key_Down);
            }
        }
        keyboard.key(Qt::Key_Tab);
        if (page == 1) {
            QCOMPARE(keyboard.focusName(), u"Command4"_qs);
            keyboard.key(Qt::Key_Space);
            QCOMPARE(keyboard.focusName(), u"textopatriaboba"_qs);
        }
    }
    keyboard.key(Qt::Key_Tab);
    QCOMPARE(keyboard.focusName(), u"validar"_qs);
    keyboard.key(Qt::Key_Enter);
    QCOMPARE(keyboard.form.sessionState(), SessionState::Graded);

    Window mouse;
    for (int n = 1; n <= 20; ++n) {
        const int shown = mouse.form.panel(n)->question().shownNumber;
        const QChar answer = Answers.at(shown - 1);
        if (answer == u'-')
            continue;
        mouse.form.continuationPage()->setVisible(n > 10);
        QuestionPanel *panel = mouse.form.panel(n);
        ChoiceButton *choice =
            panel->choice(panel->question().choiceInSlot(Slot(slotIndex(answer))));
        QTest::mouseClick(choice, Qt::LeftButton, {}, choice->rect().center());
    }
    mouse.form.continuationPage()->show();
    auto *grade = mouse.form.findChild<QPushButton *>(u"validar"_qs);
    QTest::mouseClick(grade, Qt::LeftButton, {}, grade->rect().center());

    QCOMPARE(keyboard.results(), mouse.results());
    // Worked out by hand against the key: shown 1, 2, 3, 6, 9, 11, 13 and 16-20 are right.
    QVERIFY(keyboard.results().startsWith(u"12|8|60|"_qs));
}

void tst_KeyboardAccess::accessibleTreeHidesTheKey()
{
    Window w;
    for (int n = 1; n <= 20; ++n) {
        QuestionPanel *panel = w.form.panel(n);
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(panel);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), panel->prompt()->text());
        QCOMPARE(group->text(QAccessible::Description), QString());

        // The choices come in the order shown, say where they stand in it, and
        // differ in nothing else but their text.
        QStringList shown;
        QStringList positions;
        QSet<QString> looks;
        for (int i = 0; i < group->childCount(); ++i) {
            QAccessibleInterface *child = group->child(i);
            if (child->role() != QAccessible::RadioButton)
                continue;
            shown << child->text(QAccessible::Name);
            positions << child->text(QAccessible::Description);
            QAccessible::State state = child->state();
            looks << QStringLiteral("%1|%2|%3")
                         .arg(child->text(QAccessible::Help))
                         .arg(state.checked)
                         .arg(state.disabled);
        }
        QStringList expected;
        for (int slot = 0; slot < 4; ++slot)
            expected << panel->choice(panel->question().choiceInSlot(Slot(slot)))->text();
        QCOMPARE(shown, expected);
        QCOMPARE(positions, (QStringList{u"1 de 4"_qs, u"2 de 4"_qs, u"3 de 4"_qs, u"4 de 4"_qs}));
        QCOMPARE(looks.size(), 1);
    }
    const auto name = [&](const char *object) {
        QWidget *widget = w.form.findChild<QWidget *>(QLatin1String(object));
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name("RCtexto"), u"Respuestas correctas"_qs);
    QCOMPARE(name("RItexto"), u"Respuestas incorrectas"_qs);
    QCOMPARE(name("pr"), u"Porcentaje"_qs);
    QCOMPARE(name("Text2"), u"TEXTO PARA RESPONDER LAS PREGUNTAS 4-7"_qs);
    QCOMPARE(name("textonaranjado"),
             u"TEXTO PARA RESPONDER LAS PREGUNTAS 15-17 LA CONSTITUCIÓN DE RIONEGRO"_qs);
    QCOMPARE(name("patriaboba"),
             u"TEXTO PARA RESPONDER LAS PREGUNTAS 12-14---EL ORIGEN DE LOS PARTIDOS POLÍTICOS"_qs);
    QVERIFY(QAccessible::queryAccessibleInterface(w.form.findChild<QWidget *>(u"Text2"_qs))
                ->state()
                .readOnly);
    for (const char *picture : {"Image1", "Image2"}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(
            w.form.findChild<QWidget *>(QLatin1String(picture)));
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    }
}

void tst_KeyboardAccess::accessibleTreeAfterGrading()
{
    Window w;
    w.form.panel(1)->choice(0)->click();
    w.form.panel(2)->choice(1)->click();
    w.form.findChild<QPushButton *>(u"validar"_qs)->click();
    for (int n = 1; n <= 20; ++n) {
        w.form.continuationPage()->setVisible(n > 10);
        QuestionPanel *panel = w.form.panel(n);
        const QString words = n == 1 ? u"Correcta"_qs : u"Incorrecta"_qs;
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Description),
                 words);
        const auto verdict = n == 1 ? grading::Verdict::Correct : grading::Verdict::Incorrect;
        QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(panel->mark(verdict));
        QCOMPARE(mark->text(QAccessible::Name), words);
        QVERIFY(!mark->state().invisible);
    }
    const auto name = [&](const char *object) {
        QWidget *widget = w.form.findChild<QWidget *>(QLatin1String(object));
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name("RCtexto"), u"Respuestas correctas: 1"_qs);
    QCOMPARE(name("RItexto"), u"Respuestas incorrectas: 19"_qs);
    QCOMPARE(name("pr"), u"Porcentaje: 5 %"_qs);
    QVERIFY(name("Label29").endsWith(
        u". FALTA UN POCO MAS DE ESTUDIO, TE INVITO A REPETIR LA LECCION"_qs));
}

QTEST_MAIN(tst_KeyboardAccess)
#include "tst_keyboard_access.moc"
