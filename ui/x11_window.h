#pragma once

#include <QMargins>
#include <QPoint>
#include <functional>
#include <optional>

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

// Where the window's client area really is, asked of the X server; empty
// off X. Qt keeps the place it last asked for, which a window manager may
// have ignored: KWin does during a title-bar drag, and then leaves the window
// where the drag ended.
std::optional<QPoint> clientPosition(const QWidget *window);

// Runs the task once the window manager has told the frame it put round the
// shown window, or at once where none will: off X, without a window manager
// that tells frames, or after a second.
void whenFramed(QWidget *window, std::function<void()> task);

// The frame the window manager has put round a shown window, as it says on
// the window itself, in Qt's pixels; empty off X or before it says.
std::optional<QMargins> frameOf(const QWidget *window);

// Asks for the client area at that place, even where Qt believes it is.
void moveClient(const QWidget *window, QPoint position);

} // namespace x11
