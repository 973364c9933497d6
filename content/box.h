#pragma once

namespace content {

// A place on a page or in a control, in pixels at 96 DPI, from its parent's
// top left corner: every table of the window says its boxes so.
struct Box {
    int x, y, width, height;
};

} // namespace content
