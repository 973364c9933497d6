#pragma once

#include "drawn_copy.h"

#include <QLabel>
#include <QPushButton>
#include <QTextLayout>

class QPainter;

// A caption laid out in its box as the window draws it: wrapped at words
// where the flags ask, aligned by them, lines stacked at the face's pitch.
// Laid out here, not by QPainter::drawText, so that what a test measures is
// what the pupil sees.
//
// The face is the tables' own, before the window's scale; the caption is laid
// out at that size and drawn scaled, so that it breaks and fits as it does at
// full size: Qt's faces come in whole pixels only, and a rounded-up face
// would not fit the tightest boxes.
class Caption {
public:
    Caption(const QString &text, const QFont &font, const QRect &box, int flags,
            Qt::LayoutDirection direction = Qt::LeftToRight, qreal scale = 1);

    void draw(QPainter &painter, const QColor &colour) const;
    // Each line from the top of its ascent to the bottom of its descent, over
    // its natural width, in the coordinates of the box's widget.
    QList<QRectF> lineBoxes() const;
    QRectF boundingRect() const;

private:
    QTextLayout m_layout;
    qreal m_scale;
};

// A label that draws its caption as a Caption, at the window's scale, in a
// face of look::unscaledFont(); it stays a QLabel for buddies and screen
// readers.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    Caption caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DrawnCopy m_drawn;
};

// A push button that draws its caption as a Caption, centred in the style's
// box for it, at the window's scale, in a face of look::unscaledFont(); the
// style draws the rest.
class CaptionButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    Caption caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
