#include "screen_fit.h"

#include <algorithm>

namespace screen_fit {

double factor(QSizeF client, QMargins frame, QSizeF available)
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

} // namespace screen_fit
