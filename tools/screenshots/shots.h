#pragma once

#include <QImage>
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
