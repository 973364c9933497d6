#include "look.h"

#include "box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace look {

namespace {

double windowScale = 1;

const QString &fontFamily()
{
    static const QString family = [] {
        const QString wanted = QStringLiteral("MS Sans Serif");
        // Installed under that name. Unlike hasFamily(), styles() does not
        // run fontconfig's substitution rules to resolve an alias first.
        if (!QFontDatabase::styles(wanted).isEmpty())
            return wanted;
        // Carried because the system fallback for that family is wider and
        // cuts the longer captions in their fixed boxes.
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? wanted : families.first();
    }();
    return family;
}

// Fusion, with a focus frame that shows on every ground: Fusion's own is a
// faint highlight, drawn only after keyboard use, that vanishes on several of
// the window's colours.
class EvaluationStyle : public QProxyStyle {
public:
    EvaluationStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_IndicatorRadioButton) {
            drawRadioIndicator(option, painter, widget);
            return;
        }
        if (element != PE_FrameFocusRect) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    // The standard controls' own lengths (the circle, frames, scroll bars,
    // margins) shrink with the window's tables.
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        return scaled(QProxyStyle::pixelMetric(metric, option, widget));
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        // Fusion only tints a focused button's outline.
        if (element == CE_PushButton && (option->state & State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*option);
            focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }

private:
    // Fusion paints each circle anew with antialiased paths; eighty of them
    // share a handful of looks, so each look is painted once and copied:
    // painting them is much of what the window costs to show after OK
    // (bench/startup counts it).
    void drawRadioIndicator(const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("evaluation-radio-%1-%2x%3-%4-%5")
                                .arg(uint(option->state))
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(ratio)
                                .arg(option->palette.cacheKey());
        QPixmap circle;
        if (!QPixmapCache::find(key, &circle)) {
            circle = QPixmap(option->rect.size() * ratio);
            circle.setDevicePixelRatio(ratio);
            circle.fill(Qt::transparent);
            QStyleOption atOrigin = *option;
            atOrigin.rect.moveTo(0, 0);
            QPainter circlePainter(&circle);
            QProxyStyle::drawPrimitive(PE_IndicatorRadioButton, &atOrigin, &circlePainter, widget);
            circlePainter.end();
            QPixmapCache::insert(key, circle);
        }
        painter->drawPixmap(option->rect.topLeft(), circle);
    }
};

// The window's base face for everything, the instructions box and the
// tooltip included: text boxes lay out in the application font as they are
// built, and the toolkit's default would load a face that nothing shows.
void setBaseFace()
{
    QApplication::setFont(font(8.25));
}

} // namespace

void setUpStyle(QApplication &app)
{
    app.setStyle(new EvaluationStyle);
    app.setPalette(app.style()->standardPalette());
    setBaseFace();
}

void setScale(double factor)
{
    windowScale = factor;
    if (QCoreApplication::instance())
        setBaseFace();
}

double scale()
{
    return windowScale;
}

int scaled(int length)
{
    return windowScale == 1 ? length : qRound(length * windowScale);
}

QRect scaled(const content::Box &box)
{
    const QPoint topLeft(scaled(box.x), scaled(box.y));
    return {topLeft, QPoint(scaled(box.x + box.width), scaled(box.y + box.height)) - QPoint(1, 1)};
}

QSize scaled(QSize size)
{
    return {scaled(size.width()), scaled(size.height())};
}

QFont font(double points)
{
    QFont f = unscaledFont(points);
    // Whole pixels: Qt's font engines round a part pixel anyway. Qt refuses 0.
    f.setPixelSize(std::max(1, qRound(points * 96.0 / 72.0 * windowScale)));
    return f;
}

QFont unscaledFont(double points)
{
    QFont f(fontFamily());
    f.setPixelSize(qRound(points * 96.0 / 72.0));
    f.setBold(true);
    // Hinting each glyph at five sizes costs start-up time and changes
    // nothing that shows at these sizes.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Spanish needs no shaping; skipping it (kerning with it) keeps the
    // captions' widths to the glyphs' own advances and saves a pass.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void loadFaces()
{
    for (double points : Sizes) {
        QFontMetricsF(font(points)).height();
        QFontMetricsF(unscaledFont(points)).height();
    }
}

QPalette palette(QColor background, QColor text)
{
    QPalette p = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (background.isValid()) {
            for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
                p.setColor(group, role, background);
        }
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, text.isValid() ? text : p.color(QPalette::Active, role));
    }
    return p;
}

QPalette ground(QColor background)
{
    QPalette p;
    p.setColor(QPalette::Window, background);
    return p;
}

} // namespace look
