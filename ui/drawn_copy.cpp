/*
 * Paints a widget directly or through a kept opaque image. The ground colour is worked out afresh
 * at each paint; where there is no single one, the drawing goes straight to the widget and the
 * kept image is left alone. Otherwise the image is redrawn only when something it depends on has
 * changed, then copied.
 */
#include "drawn_copy.h"

#include <QPainter>
#include <QWidget>
#include <optional>

namespace {

std::optional<QColor> solidGround(const QWidget &widget)
{
    const QBrush brush = widget.palette().brush(widget.backgroundRole());
    if (!widget.autoFillBackground() || brush.style() != Qt::SolidPattern || !brush.isOpaque())
        return std::nullopt;
    return brush.color();
}

// The one colour the widget is drawn on: its own fill, or its parent's where
// no sibling shown beneath it overlaps it.
std::optional<QColor> groundOf(const QWidget &widget)
{
    if (const auto own = solidGround(widget))
        return own;
    const QWidget *parent = widget.parentWidget();
    const auto ground = parent ? solidGround(*parent) : std::nullopt;
    if (!ground)
        return std::nullopt;
    // Qt keeps children in stacking order, lowest first, so the walk meets only siblings beneath
    // the widget before it reaches the widget itself.
    for (const QObject *child : parent->children()) {
        if (child == &widget)
            return ground;
        const auto *sibling = qobject_cast<const QWidget *>(child);
        if (sibling && sibling->isVisible() && sibling->geometry().intersects(widget.geometry()))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void DrawnCopy::paint(QWidget &widget, Look look, const std::function<void(QPainter &)> &draw)
{
    const std::optional<QColor> ground = groundOf(widget);
    if (!ground) {
        QPainter painter(&widget);
        draw(painter);
        return;
    }
    const qreal ratio = widget.devicePixelRatioF();
    if (look != m_look || *ground != m_ground || m_image.deviceIndependentSize() != widget.size() ||
        m_image.devicePixelRatio() != ratio) {
        // The image has no alpha, so the ground must be filled in before drawing. At ratio 1.5, a
        // 100x20 widget gets 150x30 pixels.
        m_image = QImage(widget.size() * ratio, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(*ground);
        QPainter painter(&m_image);
        draw(painter);
        m_look = std::move(look);
        m_ground = *ground;
    }
    QPainter(&widget).drawImage(QPoint(0, 0), m_image);
}
