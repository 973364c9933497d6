/*
 * Clicks through a real Form1 as a pupil would and checks which passage box is left open on each
 * page, what the indicator label shows, how an open box behaves and what covers the pictures. Each
 * test function that needs the form builds its own Viewer, so no opened passage carries over from
 * one row to the next. The Viewer takes page, button and box names from the records in
 * content::passages() and looks the controls up by object name. Expected states are short strings
 * such as "2/5", compared whole.
 */
#include "application.h"
#include "form1.h"
#include "look.h"
#include "passages.h"
#include "pictures.h"
#include "text.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

struct Viewer {
    // The three callbacks the form is given do nothing, so whatever it reports through them has no
    // effect here.
    Form1 form{{[](const QString &, const QString &) {}, [] {}, [] {}}};

    Viewer()
    {
        form.load();
        // open(int) asks isVisible(), which in Qt is true only when the ancestors are shown too,
        // so the form has to be on show before the first click.
        form.show();
    }
    // Searches the whole tree below the form by object name and, when T is given, by class: a
    // control of another class under that name counts as missing. qFatal ends the test program, so
    // callers may use the result without a null check.
    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *widget = form.findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // Opens a passage as the pupil does: on its page, by its button.
    void open(int id)
    {
        const content::Passage &passage = content::passage(id);
        // Command4 turns to page 2 and Command5 back to page 1, and neither is clicked when the
        // right page already shows. On a new form open(4) therefore clicks Command4 and then the
        // button of passage 4.
        const bool second = passage.page == 2;
        if (form.continuationPage()->isVisible() != second)
            click(second ? "Command4" : "Command5");
        click(content::toQString(passage.button));
    }
    void click(const QString &name)
    {
        QWidget *w = find(name);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Which passage boxes are open on each page, e.g. "1" or "-" per page.
    QString open() const
    {
        QString pages[2] = {u"-"_qs, u"-"_qs};
        for (const content::Passage &p : content::passages()) {
            // isVisibleTo() tells whether the box would show if its page did, so the page turned
            // away is judged as well; isVisible() would make it read "-" whatever was open there.
            // A second open box on one page gives "many", which no row expects.
            if (find(content::toQString(p.box))
                    ->isVisibleTo(p.page == 1 ? form.firstPage() : form.continuationPage()))
                pages[p.page - 1] = pages[p.page - 1] == u"-" ? QString::number(p.id) : u"many"_qs;
        }
        return pages[0] + u'/' + pages[1];
    }
    QString indicator() const
    {
        auto *label = find<QLabel>(u"Label7"_qs);
        const QPalette &p = label->palette();
        return label->text() + u'|' + p.color(QPalette::Window).name() + u'|' +
               p.color(QPalette::WindowText).name();
    }
};

// What indicator() returns as long as no passage of page 1 has been opened: an empty caption and
// black for both colours.
const QString Untouched = u"|#000000|#000000"_qs;

} // namespace

class tst_PassageViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(*qApp); }
    void clicks_data();
    void clicks();
    void openedStateSurvivesPagesAndGrading();
    void boxesAreReadOnlyAndWrap_data();
    void boxesAreReadOnlyAndWrap();
    void picturesLieBeneathThePassages();
};

void tst_PassageViewer::clicks_data()
{
    QTest::addColumn<QList<int>>("opened"); // passage ids, clicked in this order
    QTest::addColumn<QString>("open");      // open passage per page
    QTest::addColumn<QString>("indicator"); // caption|background|text of Label7

    // Captions are compared letter for letter and colours as #rrggbb, so a change to either on the
    // form has to be made here too.
    const QString one = u"Texto para responder las preguntas 1-3|#ff8000|#000000"_qs;
    const QString two = u"Texto para responder las preguntas 4-7|#0000ff|#ffff00"_qs;
    const QString three = u"Texto para responder las prguntas 8-11|#000000|#ff8080"_qs;
    QTest::newRow("nothing opened") << QList<int>{} << u"-/-"_qs << Untouched;
    QTest::newRow("TEXTO 1") << QList<int>{1} << u"1/-"_qs << one;
    QTest::newRow("TEXTO 2") << QList<int>{2} << u"2/-"_qs << two;
    QTest::newRow("TEXTO 3") << QList<int>{3} << u"3/-"_qs << three;
    // Passages of page 2 leave the label as it was, here and in the mixed rows below.
    QTest::newRow("TEXTO 4") << QList<int>{4} << u"-/4"_qs << Untouched;
    QTest::newRow("TEXTO 5") << QList<int>{5} << u"-/5"_qs << Untouched;
    QTest::newRow("TEXTO 6") << QList<int>{6} << u"-/6"_qs << Untouched;
    QTest::newRow("TEXTO 3 then 1") << QList<int>{3, 1} << u"1/-"_qs << one;
    // A second click on the same button leaves the box open: the button opens and does not toggle.
    QTest::newRow("TEXTO 2 twice") << QList<int>{2, 2} << u"2/-"_qs << two;
    QTest::newRow("TEXTO 6 then 5") << QList<int>{6, 5} << u"-/5"_qs << Untouched;
    QTest::newRow("TEXTO 5 twice") << QList<int>{5, 5} << u"-/5"_qs << Untouched;
    QTest::newRow("page 2 leaves page 1") << QList<int>{2, 5} << u"2/5"_qs << two;
    // 4 opens on page 2, then 3 and 1 on page 1, where 1 takes the place of 3 while 4 stays:
    // "1/4".
    QTest::newRow("page 1 leaves page 2") << QList<int>{4, 3, 1} << u"1/4"_qs << one;
}

void tst_PassageViewer::clicks()
{
    QFETCH(QList<int>, opened);
    QFETCH(QString, open);
    QFETCH(QString, indicator);
    Viewer v;
    for (int id : opened)
        v.open(id);
    QCOMPARE(v.open(), open);
    QCOMPARE(v.indicator(), indicator);
}

void tst_PassageViewer::openedStateSurvivesPagesAndGrading()
{
    Viewer v;
    v.open(3);
    v.open(6);
    // Opening 6 left page 2 showing, so grading happens there. The clicks after it go to page 1,
    // to page 2 and back, so passage 6 is read while its page is hidden.
    v.click(u"validar"_qs);
    v.click(u"Command5"_qs);
    v.click(u"Command4"_qs);
    v.click(u"Command5"_qs);
    QCOMPARE(v.open(), u"3/6"_qs);
    QCOMPARE(v.indicator(), u"Texto para responder las prguntas 8-11|#000000|#ff8080"_qs);
    // The viewer works the same after grading.
    v.open(1);
    v.open(4);
    QCOMPARE(v.open(), u"1/4"_qs);
}

void tst_PassageViewer::boxesAreReadOnlyAndWrap_data()
{
    QTest::addColumn<int>("id");
    for (const content::Passage &p : content::passages())
        QTest::addRow("%s", p.box.data()) << p.id;
}

void tst_PassageViewer::boxesAreReadOnlyAndWrap()
{
    QFETCH(int, id);
    const content::Passage &passage = content::passage(id);
    Viewer v;
    v.open(id);
    auto *box = v.find<QPlainTextEdit>(content::toQString(passage.box));
    QVERIFY(box->isVisible());
    // Shown line for line, trailing spaces and all.
    const QString shown = content::toQString(passage.text).replace(u"\r\n"_qs, u"\n"_qs);
    // toPlainText() ends lines with a bare LF, hence the CR LF of the stored text is converted
    // before comparing.
    QCOMPARE(box->toPlainText(), shown);
    QCOMPARE(box->font().pixelSize(), 16);
    QVERIFY(box->font().bold());
    // The QColor(QRgb) constructor ignores the alpha byte, so a plain 0xRRGGBB value compares as
    // an opaque colour.
    QCOMPARE(box->palette().color(QPalette::Base), QColor(QRgb(passage.background)));
    if (passage.textColour)
        QCOMPARE(box->palette().color(QPalette::Text), QColor(QRgb(*passage.textColour)));
    const auto tooltip = content::tooltip(passage);
    QCOMPARE(box->toolTip(), tooltip ? content::toQString(*tooltip) : QString());
    QCOMPARE(v.find(content::toQString(passage.button))->toolTip(), box->toolTip());

    // The pupil may scroll and select, never change the text.
    box->setFocus();
    // With the cursor at the end, a box that took input would gain letters, lose its last one or
    // receive the clipboard.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, u"borrado"_qs);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), shown);
    QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);

    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // A maximum of 0 means that wrapping left nothing to scroll sideways, which matters because
    // that scroll bar is kept hidden.
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    QVERIFY2(box->verticalScrollBar()->maximum() > 0, "every passage is longer than its box");
}

void tst_PassageViewer::picturesLieBeneathThePassages()
{
    // Stored sizes, decoded from the embedded files.
    QCOMPARE(content::picture(1).size(), QSize(450, 302));
    QCOMPARE(content::picture(2).size(), QSize(800, 533));

    Viewer v;
    QWidget *battle = v.find(u"Image2"_qs);
    QWidget *flag = v.find(u"Image1"_qs);
    QCOMPARE(battle->geometry(), QRect(72, 16, 353, 241));
    QCOMPARE(flag->geometry(), QRect(32, 400, 449, 233));
    QVERIFY(!battle->toolTip().isEmpty());
    const QPoint battleCentre = battle->geometry().center();
    // The centre is (248, 136), in the coordinates of the picture's parent, while childAt() reads
    // it in those of the form; this check before opening anything shows that the point does hit
    // the picture.
    QCOMPARE(v.form.childAt(battleCentre), battle);
    v.open(2);
    // childAt() returns the deepest widget, which for a text edit is its viewport; the box is the
    // viewport's parent.
    QCOMPARE(v.form.childAt(battleCentre)->parentWidget(), v.find(u"Text2"_qs));

    v.open(6);
    const QPoint flagCentre = flag->geometry().center();
    // The flag belongs to page 2, so its centre is looked up from that page and not from the form.
    QCOMPARE(v.form.continuationPage()->childAt(flagCentre)->parentWidget(),
             v.find(u"textocafe"_qs));
}

QTEST_MAIN(tst_PassageViewer)
#include "tst_passage_viewer.moc"
