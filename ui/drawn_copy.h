#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

// What a control draws, kept and copied while it would draw the same. Only
// where it stands on one solid colour with nothing else beneath it (its own
// ground, or its parent's), so that the copy, opaque, is exact to the pixel:
// the window's first frame after OK is then mostly copies of what was drawn
// behind the instructions box.
class DrawnCopy {
public:
    // `look` names everything but the ground that decides what `draw` draws.
    void paint(QWidget &widget, const QString &look, const std::function<void(QPainter &)> &draw);

private:
    QImage m_image;
    QString m_look;
};
