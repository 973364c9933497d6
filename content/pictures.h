#pragma once

#include <QImage>

namespace content {

// The picture that lies in a page's reading area (page 1 or 2), decoded on
// first use and kept for the run.
const QImage &picture(int page);

// What the first page's picture shows, as its tooltip names it.
extern const char16_t *const BattlePictureTitle;

} // namespace content
