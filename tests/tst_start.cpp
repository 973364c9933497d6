// The program's start as the pupil meets it: the instructions box alone,
// then, once it is closed, the window in its clean first state.
#include "application.h"
#include "choice_button.h"
#include "form1.h"
#include "look.h"
#include "question_panel.h"
#include "start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class tst_Start : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(*qApp); }
    void boxFirstThenWindow_data();
    void boxFirstThenWindow();
};

void tst_Start::boxFirstThenWindow_data()
{
    QTest::addColumn<bool>("withOk");
    QTest::newRow("OK") << true;
    // The box's own close box is the other way on.
    QTest::newRow("close box") << false;
}

void tst_Start::boxFirstThenWindow()
{
    QFETCH(bool, withOk);
    QMessageBox *box = nullptr;
    Form1 *window = nullptr;
    bool boxAloneAtFirst = false;
    bool windowHiddenWhileBoxUp = false;
    bool windowShownClean = false;
    const StartObserver observer{
        [&](QMessageBox &shown) { box = &shown; },
        [&](QMessageBox &shown, Form1 &built) {
            window = &built;
            // Built only once the box has painted, and not shown yet.
            boxAloneAtFirst = shown.isVisible();
        },
    };

    // The pupil, a moment after the box appears.
    QTimer pupil;
    pupil.setInterval(20);
    int step = 0;
    connect(&pupil, &QTimer::timeout, this, [&] {
        if (step == 0 && window && box && box->isVisible()) {
            windowHiddenWhileBoxUp = !window->isVisible();
            if (withOk)
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            else
                box->close();
            step = 1;
        } else if (step == 1 && window->isVisible()) {
            windowShownClean =
                !window->continuationPage()->isVisible() &&
                window->sessionState() == SessionState::Answering &&
                window->findChild<QPushButton *>(QStringLiteral("SALIR"))->isEnabled();
            // The icon the program carries, not the toolkit's default.
            windowShownClean = windowShownClean && !window->windowIcon().pixmap(16).isNull();
            for (int n = 1; n <= content::QuestionBank::Count; ++n)
                windowShownClean = windowShownClean && !window->panel(n)->selectedStoredIndex();
            window->close();
            step = 2;
        }
    });
    pupil.start();
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); }); // never hang the suite

    QCOMPARE(startEvaluation(observer), 0);
    QVERIFY(boxAloneAtFirst);
    QVERIFY(windowHiddenWhileBoxUp);
    QVERIFY(windowShownClean);
    QCOMPARE(step, 2);
}

QTEST_MAIN(tst_Start)
#include "tst_start.moc"
