#include "desktop.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace desktop {

double fitScale(QSizeF client, QMargins frame, QSizeF available)
{
    const double width = (available.width() - frame.left() - frame.right()) / client.width();
    const double height = (available.height() - frame.top() - frame.bottom()) / client.height();
    const double fit = std::min(width, height);
    if (fit >= 1)
        return 1;
    // Just under the exact ratio, so that rounding to whole device pixels
    // cannot push the window one pixel past the edge.
    return std::max(fit * (1 - 1e-6), 0.0);
}

double fitScale(const QWidget &framed, QSizeF client)
{
    const QScreen *screen = framed.screen();
    if (!screen)
        return 1;
    return fitScale(client, frameOf(framed), QSizeF(screen->availableGeometry().size()));
}

} // namespace desktop
