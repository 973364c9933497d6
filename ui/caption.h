#pragma once

#include <QLabel>
#include <QTextLayout>

class QPainter;

// A caption laid out in its box as the window draws it: wrapped at words
// where the flags ask, aligned by them, lines stacked at the face's pitch.
// Laid out here, not by QPainter::drawText, so that what a test measures is
// what the pupil sees.
class Caption {
public:
    Caption(const QString &text, const QFont &font, const QRect &box, int flags,
            Qt::LayoutDirection direction = Qt::LeftToRight);

    void draw(QPainter &painter, const QColor &colour) const;
    // Each line from the top of its ascent to the bottom of its descent, over
    // its natural width, in the coordinates of the box's widget.
    QList<QRectF> lineBoxes() const;
    QRectF boundingRect() const;

private:
    QTextLayout m_layout;
};

// A label that draws its caption as a Caption; it stays a QLabel for
// buddies and screen readers.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    Caption caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
