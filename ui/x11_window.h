#pragma once

#include <QMargins>
#include <functional>

class QWidget;

// What only an X11 window manager can be asked: all of it does nothing on
// any other platform.
namespace x11 {

// The frame the window manager will put round a window that asks for a
// close box only, in device pixels, asked before any window is shown; none
// without a window manager that says.
QMargins expectedFrame();

// Asks the window manager for a close box only (no move, resize, minimise,
// maximise), and undoes at once what it still lets the user do: shade,
// minimise, maximise and full screen. frameChanged runs whenever the window
// manager tells the frame's size, once Qt knows it too.
void pinWindow(QWidget *window, std::function<void()> frameChanged);

} // namespace x11
