#pragma once

#include <QMargins>
#include <QSizeF>

// How much the whole window must shrink for it and its frame to fit the
// screen's work area. All sizes are in the same pixels, device or Qt's: the
// frame is the window manager's and does not scale with the window.
namespace screen_fit {

// The largest factor up to 1 by which `client` can be scaled so that it and
// `frame` fit inside `available`; 1 where they already fit.
double factor(QSizeF client, QMargins frame, QSizeF available);

} // namespace screen_fit
