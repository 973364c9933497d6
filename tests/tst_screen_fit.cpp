// The scale that fits the window and its frame into a screen's work area,
// and a choice drawn right to left should the layout ever run that way.
#include "application.h"
#include "choice_button.h"
#include "desktop.h"
#include "form1.h"
#include "look.h"

#include <QApplication>
#include <QImage>
#include <QStyleOptionButton>
#include <QTest>

// The first test is pure arithmetic on sizes. The second draws a real button and counts its
// pixels, so it depends on the setup done in initTestCase.
class tst_ScreenFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void largestFactorThatFits_data();
    void largestFactorThatFits();
    void choiceDrawnRightToLeft();
};

// Qt Test runs this once before the other tests, so the buttons are created with the program's own
// application settings in place.
void tst_ScreenFit::initTestCase()
{
    setUpApplication(*qApp);
}

// The expected factor is the smaller of the two ratios of free space to client size, after the
// frame is taken off, and is capped at 1.
void tst_ScreenFit::largestFactorThatFits_data()
{
    QTest::addColumn<QSizeF>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSizeF>("available");
    QTest::addColumn<double>("factor");

    const QSizeF window(Form1::ClientSize);
    // A title bar and uneven borders, so that a side taken for another shows.
    const QMargins frame(2, 24, 3, 5);
    QTest::newRow("large screen: unchanged") << window << frame << QSizeF(1366, 768) << 1.0;
    QTest::newRow("exactly the window and its frame")
        << window << frame << window.grownBy(QMarginsF(frame)) << 1.0;
    // Top and bottom borders take 24 + 5 = 29, leaving 571 of the 600 pixels for the client
    // height.
    QTest::newRow("netbook: the height decides")
        << window << frame << QSizeF(1024, 600) << (600.0 - 24 - 5) / window.height();
    QTest::newRow("800x600: the width decides")
        << window << frame << QSizeF(800, 600) << (800.0 - 2 - 3) / window.width();
    QTest::newRow("no window manager")
        << window << QMargins() << QSizeF(800, 600) << 800.0 / window.width();
    QTest::newRow("a scale of 100 asked for")
        << window * 100 << frame << QSizeF(1024, 600) << (600.0 - 24 - 5) / (window.height() * 100);
    // A top border of 700 on a height of 600 leaves less than nothing, and the answer must then be
    // 0, not a negative scale.
    QTest::newRow("frame larger than the screen")
        << window << QMargins(0, 700, 0, 0) << QSizeF(1024, 600) << 0.0;
}

void tst_ScreenFit::largestFactorThatFits()
{
    QFETCH(QSizeF, client);
    QFETCH(QMargins, frame);
    QFETCH(QSizeF, available);
    QFETCH(double, factor);
    const double fit = desktop::fitScale(client, frame, available);
    // The result may fall short by one part in 100,000 but may not exceed the exact factor, since
    // rounding up could push the window past the edge.
    QVERIFY2(fit <= factor && fit >= factor * (1 - 1e-5), qPrintable(QString::number(fit)));
    if (factor == 1.0)
        QCOMPARE(fit, 1.0);
    // Whole device pixels at that scale never pass the edge.
    QVERIFY(std::round(client.width() * fit) + frame.left() + frame.right() <= available.width() ||
            fit == 0);
    // The zero case is exempt because its frame alone, 700 high, already exceeds the 600
    // available.
    QVERIFY(std::round(client.height() * fit) + frame.top() + frame.bottom() <=
                available.height() ||
            fit == 0);
}

void tst_ScreenFit::choiceDrawnRightToLeft()
{
    // The caption must lie beside the circle on whichever side it is drawn.
    QRect captionBox[2];
    int captionInk[2] = {};
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        ChoiceButton choice(u"B. La Constitución de 1843"_qs);
        choice.setLayoutDirection(direction);
        choice.setFixedSize(240, 32);
        QStyleOptionButton option;
        // Copies the direction and size set above into the option, so the style places the circle
        // on the matching side.
        option.initFrom(&choice);
        const QRect circle =
            choice.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &choice);
        const QRect text = choice.textRect();
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.intersects(circle));
        QVERIFY(direction == Qt::LeftToRight ? text.left() > circle.right()
                                             : text.right() < circle.left());
        const QImage image = choice.grab().toImage();
        // Samples the background near the top edge, above the middle of the caption. Pixels in the
        // caption box that differ from it count as ink.
        const QRgb ground = image.pixel(text.center().x(), 1);
        int ink = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                ink += image.pixel(x, y) != ground;
        const int i = direction == Qt::LeftToRight ? 0 : 1;
        captionBox[i] = text;
        captionInk[i] = ink;
    }
    QCOMPARE(captionBox[1].width(), captionBox[0].width());
    QVERIFY(captionInk[0] > 50);
    // Half is enough: the glyphs may be smoothed differently on the other side, but a caption cut
    // off or painted outside its box would leave far less ink.
    QVERIFY2(captionInk[1] > captionInk[0] / 2, qPrintable(QString::number(captionInk[1])));
}

QTEST_MAIN(tst_ScreenFit)
#include "tst_screen_fit.moc"
