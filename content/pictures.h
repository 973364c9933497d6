#pragma once

#include <QImage>

namespace content {

// The picture that lies in a page's reading area (page 1 or 2), decoded on
// first use, from any thread, and kept for the run.
const QImage &picture(int page);

// What a page's picture shows; the first page's is also its tooltip.
const char16_t *pictureTitle(int page);

} // namespace content
