// Every caption of the window must be readable whole in its fixed box in
// the carried font: no line cut above its baseline, no word cut at a side.
#include "choice_button.h"
#include "form1.h"
#include "grading.h"
#include "look.h"
#include "pictures.h"
#include "text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>

namespace {

struct TextBox {
    QString name;
    QString text;
    QFont font;
    QRect rect; // where the text is laid out, in the control
    int flags;
};

// Lays the text out as QPainter::drawText would and reports what does not fit.
QString problem(const TextBox &box)
{
    const bool wrap = box.flags & Qt::TextWordWrap;
    QTextLayout layout(box.text, box.font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(box.font).leading();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? box.rect.width() : 1e6);
        height += leading;
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();

    qreal offset = 0;
    if (box.flags & Qt::AlignVCenter)
        offset = (box.rect.height() - height) / 2;
    else if (box.flags & Qt::AlignBottom)
        offset = box.rect.height() - height;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QString words = box.text.mid(line.textStart(), line.textLength());
        if (line.naturalTextWidth() > box.rect.width() + 0.5)
            return QStringLiteral("line \"%1\" is %2 px wide in %3")
                .arg(words)
                .arg(line.naturalTextWidth())
                .arg(box.rect.width());
        const qreal top = offset + line.y();
        const qreal baseline = top + line.ascent();
        if (top < -0.5 || baseline > box.rect.height() + 0.5)
            return QStringLiteral("line \"%1\" (top %2, baseline %3) is cut in a box %4 px high")
                .arg(words)
                .arg(top)
                .arg(baseline)
                .arg(box.rect.height());
    }
    return {};
}

TextBox boxOf(QWidget *widget, const QString &text)
{
    TextBox box{widget->objectName(), text, widget->font(), widget->rect(), 0};
    if (auto *choice = qobject_cast<ChoiceButton *>(widget)) {
        box.rect = choice->textRect();
        box.flags = ChoiceButton::TextFlags;
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        box.rect = label->contentsRect();
        box.flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (auto *display = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(display);
        option.lineWidth =
            display->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, display);
        box.rect = display->style()
                       ->subElementRect(QStyle::SE_LineEditContents, &option, display)
                       .marginsRemoved(display->textMargins());
        box.flags = int(display->alignment());
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        box.rect = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        box.flags = Qt::AlignCenter; // push buttons never wrap
    }
    return box;
}

} // namespace

Q_DECLARE_METATYPE(TextBox)

class tst_TextFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { look::setUpApplication(*qApp); }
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

    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (!text.isEmpty())
            QTest::newRow(qPrintable(widget->objectName())) << boxOf(widget, text);
    }
    // Captions the program writes later, into the boxes that will hold them.
    auto *indicator = m_form->findChild<QLabel *>(QStringLiteral("Label7"));
    for (const char *button : {"Comtextoamarillo", "Comtextoazul", "Comtextorojo"}) {
        m_form->findChild<QPushButton *>(QLatin1String(button))->click();
        QTest::addRow("Label7 after %s", button) << boxOf(indicator, indicator->text());
    }
    auto *message = m_form->findChild<QLabel *>(QStringLiteral("Label29"));
    for (const grading::GradeBand &band : grading::gradeBands()) {
        const QString text = content::toQString(band.message);
        QTest::addRow("Label29 grade %d-%d", band.lowest, band.highest) << boxOf(message, text);
    }
    for (auto [name, widest] : {std::pair{"Label30", "20"},
                                {"Label31", "/20"},
                                {"RCtexto", "20"},
                                {"RItexto", "20"},
                                {"pr", "100"}}) {
        QWidget *widget = m_form->findChild<QWidget *>(QLatin1String(name));
        QTest::addRow("%s widest", name) << boxOf(widget, QString::fromLatin1(widest));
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
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(font.bold());
    const QFontInfo info(font);
    QVERIFY2(info.family() == u"MS Sans Serif" || info.family() == u"Liberation Sans",
             qPrintable(info.family()));
    QCOMPARE(look::font(18).pixelSize(), 24);
    QCOMPARE(look::font(13.5).pixelSize(), 18);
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
