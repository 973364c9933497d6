#pragma once

#include "caption.h"
#include "drawn_copy.h"

#include <QRadioButton>

class QStyleOptionButton;

// A radio button whose caption wraps inside its fixed box, as the layout's
// narrow, two-line choices need. It stays a QRadioButton, so keyboard,
// exclusive groups and screen readers treat it as one. Its font is
// look::unscaledFont(), as for a CaptionLabel.
class ChoiceButton : public QRadioButton {
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

    // Where the caption is drawn: the box beside the indicator.
    QRect textRect() const;
    Caption caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void draw(QPainter &painter, const QStyleOptionButton &option);

    DrawnCopy m_drawn;
};
