#include "caption.h"

#include "look.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The layout leaves 24 px for many two-line captions of the 11 px face, less
// than two of the face's own lines (12.8 px each). Set solid, a line's pitch
// its body size, descenders still clear the next line's letters and lower
// case accents.
qreal linePitch(const QFont &font)
{
    return std::min(QFontMetricsF(font).lineSpacing(), qreal(QFontInfo(font).pixelSize()));
}

// Unlike QTextLine::height(), not rounded up to a whole pixel.
qreal extent(const QTextLine &line)
{
    return line.ascent() + line.descent();
}

} // namespace

Caption::Caption(const QString &text, const QFont &font, const QRect &box, int flags,
                 Qt::LayoutDirection direction, qreal scale)
    : m_layout(text, font)
    , m_scale(scale)
{
    const Qt::Alignment align = QStyle::visualAlignment(direction, Qt::Alignment(flags));
    QTextOption option;
    option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap
                                                  : QTextOption::ManualWrap);
    option.setTextDirection(direction);
    // Glyphs start where each line is put; the alignment is applied below.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    m_layout.setTextOption(option);

    // Laid out in the face's own units, placed in the widget's pixels.
    const qreal pitch = linePitch(font);
    qreal y = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth((flags & Qt::TextWordWrap) ? box.width() / scale : 1e6);
        line.setPosition({0, y});
        y += pitch;
    }
    m_layout.endLayout();

    const int count = m_layout.lineCount();
    const qreal height =
        (count ? (count - 1) * pitch + extent(m_layout.lineAt(count - 1)) : 0.0) * scale;
    qreal top = box.top();
    // A caption that wraps is put on whole pixels, rounded up the box: a
    // part-pixel lower would put the last descent under the control below in
    // the tightest boxes. One line is centred exactly, as the toolkit centres
    // a control's own text. Never above the box, where the control above
    // would cover the first line.
    if (align & Qt::AlignVCenter) {
        const qreal space = (box.height() - height) / 2;
        top += std::max(0.0, (flags & Qt::TextWordWrap) ? std::floor(space) : space);
    } else if (align & Qt::AlignBottom)
        top += box.height() - height;
    for (int i = 0; i < count; ++i) {
        QTextLine line = m_layout.lineAt(i);
        // By its advance, as the toolkit aligns: a last glyph's overhang
        // does not move it.
        const qreal width = line.horizontalAdvance() * scale;
        qreal x = box.left();
        if (align & Qt::AlignHCenter)
            x += (box.width() - width) / 2;
        else if (align & Qt::AlignRight)
            x += box.width() - width;
        line.setPosition({x / scale, top / scale + line.y()});
    }
}

void Caption::draw(QPainter &painter, const QColor &colour) const
{
    painter.save();
    painter.setPen(colour);
    painter.scale(m_scale, m_scale);
    m_layout.draw(&painter, {});
    painter.restore();
}

QList<QRectF> Caption::lineBoxes() const
{
    QList<QRectF> boxes;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        boxes.append({line.x() * m_scale, line.y() * m_scale, line.naturalTextWidth() * m_scale,
                      extent(line) * m_scale});
    }
    return boxes;
}

QRectF Caption::boundingRect() const
{
    QRectF bounds;
    for (const QRectF &line : lineBoxes())
        bounds |= line;
    return bounds;
}

Caption CaptionLabel::caption() const
{
    return Caption(text(), font(), contentsRect(),
                   int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), layoutDirection(),
                   look::scale());
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    const QColor colour = palette().color(foregroundRole());
    const DrawnCopy::Look look{{int(alignment()), wordWrap(), layoutDirection(),
                                std::bit_cast<qint64>(look::scale()), palette().cacheKey(),
                                frameStyle(), foregroundRole()},
                               text(),
                               font()};
    m_drawn.paint(*this, look, [&](QPainter &painter) {
        drawFrame(&painter);
        caption().draw(painter, colour);
    });
}

Caption CaptionButton::caption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return Caption(text(), font(),
                   style()->subElementRect(QStyle::SE_PushButtonContents, &option, this),
                   Qt::AlignCenter, layoutDirection(), look::scale());
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    caption().draw(painter, option.palette.color(QPalette::ButtonText));
}
