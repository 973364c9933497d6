#pragma once

#include "message.h"

#include <optional>

// What the platform needs settled before QApplication exists, which aborts
// where Qt cannot reach a display, and which reads its environment once. One
// implementation per platform, the build's own: before_qt_linux.cpp chooses
// the display Qt is to open (display_check.h) and puts right what would make
// the toolkit hang, abort, write files or start other programs;
// before_qt_windows.cpp has nothing to settle.
namespace before_qt {

// A refusal where the window cannot be shown at all.
std::optional<Message> prepare();

} // namespace before_qt
