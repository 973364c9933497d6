#pragma once

#include <QImage>
#include <QMargins>
#include <QSize>
#include <QString>
#include <vector>

// The reviewed looks of the program, each rendered offscreen from a window
// of its own in one fixed sitting: fourteen answers right and six wrong, the
// grade-4 run a teacher would show. docs/screenshots holds them as reviewed;
// the screenshot tool rewrites them and the appearance test compares with them.
struct Shot {
    QString name;
    QImage image;
};

std::vector<Shot> renderShots();

// On screens too small for the window (a netbook's 1024x600, 800x600) the
// looks are reviewed with openbox's frame round the window, as the
// real-desktop test finds it.
constexpr QMargins OpenboxFrame{1, 20, 1, 1};
// The window's scale on such a screen.
double smallScreenScale(QSize screen);
