#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>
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
    // Everything but the ground, the size and the pixel ratio that decides
    // what a control draws: its states, palette, alignment and so on, its
    // text and its face.
    struct Look {
        std::array<qint64, 8> values{};
        QString text;
        QFont font;
        bool operator==(const Look &) const = default;
    };

    void paint(QWidget &widget, Look look, const std::function<void(QPainter &)> &draw);

private:
    QImage m_image;
    Look m_look;
    QColor m_ground;
};
