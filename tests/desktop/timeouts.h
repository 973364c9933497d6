#pragma once

namespace harness {

// Bounds for a loaded 2-core machine running the sanitizer build: every
// wait is a poll that ends as soon as what it waits for is there.
constexpr int StartTimeout = 20000;
constexpr int SettleTimeout = 10000;
// How long a place or a look must hold before it counts as at rest: longer
// than any pause between a window manager's steps or the program's.
constexpr int RestingTime = 300;

} // namespace harness
