// Every caption of the window must be readable whole in its fixed box in
// the carried font: each line, descent included, inside its own box and
// clear of every control that lies over it, and no word cut at a side.
#include "application.h"
#include "caption.h"
#include "choice_button.h"
#include "controls.h"
#include "form1.h"
#include "grading.h"
#include "look.h"
#include "pictures.h"
#include "shots.h"
#include "text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>

namespace {

struct TextBox {
    QString name;
    QRectF area;         // where the text may lie, in the control
    QList<QRectF> lines; // as drawn, ascent to descent, in the control
    QList<QRectF> above; // controls over it from below, in its coordinates
};

QRect contentsOf(QWidget *widget)
{
    if (auto *display = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(display);
        option.lineWidth =
            display->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, display);
        return display->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, display)
            .marginsRemoved(display->textMargins());
    }
    QStyleOptionButton option;
    option.initFrom(widget);
    return widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
}

// A mark is one capital letter, taller than its box with the face's descent:
// its ink is what must show.
bool isMark(const QWidget *widget)
{
    static const QRegularExpression mark(QStringLiteral("^P\\d+[CI]$"));
    return mark.match(widget->objectName()).hasMatch();
}

// The lines are at the window's scale, the face before it.
QList<QRectF> inkOf(const QList<QRectF> &lines, const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal scale = look::scale();
    QList<QRectF> ink;
    for (const QRectF &line : lines) {
        const QRectF glyphs = metrics.tightBoundingRect(text);
        ink.append(QRectF(glyphs.topLeft() * scale, glyphs.size() * scale)
                       .translated(line.left(), line.top() + metrics.ascent() * scale));
    }
    return ink;
}

// The top edges of the siblings that lie over the widget (later in the
// stacking order), paint their own ground and rise into its box from below,
// with their horizontal extent; see-through labels hide nothing, and the
// other page is not a control.
QList<QRectF> controlsAbove(QWidget *widget, const QWidget *otherPage)
{
    QList<QRectF> above;
    const QRect own = widget->geometry();
    const QObjectList &siblings = widget->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        auto *sibling = qobject_cast<QWidget *>(siblings[i]);
        if (!sibling || sibling == otherPage)
            continue;
        const bool opaque = sibling->autoFillBackground() || !qobject_cast<QLabel *>(sibling);
        const QRect cover = sibling->geometry();
        if (opaque && cover.intersects(own) && cover.top() > own.top())
            above.append(QRectF(cover.translated(-widget->pos())));
    }
    return above;
}

TextBox boxOf(QWidget *widget, const QString &text, const QWidget *otherPage)
{
    TextBox box{widget->objectName(), {}, {}, controlsAbove(widget, otherPage)};
    if (auto *choice = qobject_cast<ChoiceButton *>(widget)) {
        Q_ASSERT(choice->text() == text);
        box.area = choice->textRect();
        box.lines = choice->caption().lineBoxes();
    } else if (auto *label = qobject_cast<CaptionLabel *>(widget)) {
        const QString shown = label->text();
        label->setText(text);
        box.area = label->contentsRect();
        box.lines = label->caption().lineBoxes();
        if (isMark(widget))
            box.lines = inkOf(box.lines, text, label->font());
        label->setText(shown);
    } else if (auto *display = qobject_cast<controls::Display *>(widget)) {
        const QString shown = display->text();
        display->setText(text);
        box.area = contentsOf(widget);
        box.lines = display->caption().lineBoxes();
        display->setText(shown);
    } else {
        auto *button = qobject_cast<CaptionButton *>(widget);
        Q_ASSERT(button && button->text() == text);
        box.area = contentsOf(widget);
        box.lines = button->caption().lineBoxes();
    }
    return box;
}

QString problem(const TextBox &box)
{
    // Layout rounds to 1/64 of the face's pixel, drawn at the window's scale.
    // At any other scale than 1 the tables' edges land on whole pixels, each
    // up to half a pixel off, while every caption scales exactly: two edges,
    // a box's own or a box's and the control's over it, may come up to a
    // pixel closer.
    const qreal slack = look::scale() / 64 + (look::scale() == 1 ? 0.0 : 1.0);
    const QRectF area = box.area.adjusted(-slack, -slack, slack, slack);
    for (const QRectF &line : box.lines) {
        const auto where = QStringLiteral("line %1,%2 %3x%4")
                               .arg(line.x())
                               .arg(line.y())
                               .arg(line.width())
                               .arg(line.height());
        if (!area.contains(line))
            return QStringLiteral("%1 is not inside %2,%3 %4x%5")
                .arg(where)
                .arg(box.area.x())
                .arg(box.area.y())
                .arg(box.area.width())
                .arg(box.area.height());
        for (const QRectF &cover : box.above) {
            const bool sideBySide =
                line.right() <= cover.left() + slack || line.left() >= cover.right() - slack;
            if (!sideBySide && line.bottom() > cover.top() + slack)
                return QStringLiteral("%1 runs under the control at %2,%3")
                    .arg(where)
                    .arg(cover.x())
                    .arg(cover.y());
        }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(TextBox)

class tst_TextFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The window's own scale, as on a screen too small for it: the one
        // of SMALL_SCREEN (WIDTHxHEIGHT), or WINDOW_SCALE as given.
        const QStringList screen = qEnvironmentVariable("SMALL_SCREEN").split(u'x');
        look::setScale(screen.size() == 2
                           ? smallScreenScale(QSize(screen[0].toInt(), screen[1].toInt()))
                           : qEnvironmentVariable("WINDOW_SCALE", QStringLiteral("1")).toDouble());
        setUpApplication(*qApp);
    }
    void everyCaptionFits_data();
    void everyCaptionFits();
    void carriedFontIsUsed();
    void picturesStaySharp_data();
    void picturesStaySharp();

private:
    std::unique_ptr<Form1> m_form;
};

void tst_TextFit::everyCaptionFits_data()
{
    QTest::addColumn<TextBox>("box");
    m_form = std::make_unique<Form1>(
        Form1::Platform{[](const QString &, const QString &) {}, [] {}, [] {}});

    const QWidget *page2 = m_form->continuationPage();
    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (!text.isEmpty())
            QTest::newRow(qPrintable(widget->objectName())) << boxOf(widget, text, page2);
    }
    // Captions the program writes later, into the boxes that will hold them.
    auto *indicator = m_form->findChild<QLabel *>(QStringLiteral("Label7"));
    for (const char *button : {"Comtextoamarillo", "Comtextoazul", "Comtextorojo"}) {
        m_form->findChild<QPushButton *>(QLatin1String(button))->click();
        QTest::addRow("Label7 after %s", button) << boxOf(indicator, indicator->text(), page2);
    }
    auto *message = m_form->findChild<QLabel *>(QStringLiteral("Label29"));
    for (const grading::GradeBand &band : grading::gradeBands()) {
        const QString text = content::toQString(band.message);
        QTest::addRow("Label29 grade %d-%d", band.lowest, band.highest)
            << boxOf(message, text, page2);
    }
    for (auto [name, widest] : {std::pair{"Label30", "20"},
                                {"Label31", "/20"},
                                {"RCtexto", "20"},
                                {"RItexto", "20"},
                                {"pr", "100"}}) {
        QWidget *widget = m_form->findChild<QWidget *>(QLatin1String(name));
        QTest::addRow("%s widest", name) << boxOf(widget, QString::fromLatin1(widest), page2);
    }
}

void tst_TextFit::everyCaptionFits()
{
    QFETCH(TextBox, box);
    const QString why = problem(box);
    QVERIFY2(why.isEmpty(), qPrintable(box.name + QStringLiteral(": ") + why));
}

void tst_TextFit::carriedFontIsUsed()
{
    const QFont font = look::font(8.25);
    QVERIFY(font.bold());
    const QFontInfo info(font);
    QVERIFY2(info.family() == u"MS Sans Serif" || info.family() == u"Liberation Sans",
             qPrintable(info.family()));
    // In whole pixels whatever the screen's DPI, at the window's scale.
    for (auto [points, pixels] : {std::pair{8.25, 11}, {13.5, 18}, {18.0, 24}})
        QCOMPARE(look::font(points).pixelSize(), qRound(pixels * look::scale()));
}

void tst_TextFit::picturesStaySharp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::newRow("battle") << u"Image2"_qs << 1;
    QTest::newRow("flag") << u"Image1"_qs << 2;
}

void tst_TextFit::picturesStaySharp()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    Form1 form({[](const QString &, const QString &) {}, [] {}, [] {}});
    form.continuationPage()->setVisible(page == 2);
    QWidget *view = form.findChild<QWidget *>(name);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = view->devicePixelRatioF();
    QCOMPARE(shown.size(), (QSizeF(view->size()) * ratio).toSize());

    const QImage &decoded = content::picture(page);
    auto scaled = [&](const QImage &from) {
        return from.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    // Mean difference per channel, 0-255.
    auto distance = [&](const QImage &other) {
        qint64 sum = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = other.pixel(x, y);
                sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                       qAbs(qBlue(a) - qBlue(b));
            }
        }
        return double(sum) / (3.0 * shown.width() * shown.height());
    };
    // Measured here: at scale 1, 0.7 and 1.3 (JPEG and resampling noise);
    // at 1.5, 1.9 and 2.1 against 2.4 and 3.3 when blown up from a copy the
    // size of the box; at 2, 0.03 and 0.2 against 1.8 and 3.0.
    const double direct = distance(scaled(decoded));
    QVERIFY2(direct < 2.5, qPrintable(QString::number(direct)));
    if (ratio > 1) {
        const QImage small =
            decoded.scaled(view->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double blownUp = distance(scaled(small));
        QVERIFY2(direct * (ratio >= 2 ? 4 : 1.1) < blownUp,
                 qPrintable(QStringLiteral("%1 vs %2").arg(direct).arg(blownUp)));
    }
}

QTEST_MAIN(tst_TextFit)
#include "tst_text_fit.moc"
