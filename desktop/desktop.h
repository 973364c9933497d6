#pragma once

#include <QMargins>
#include <QSizeF>
#include <functional>

class QWidget;

// What the program asks of the desktop beyond Qt: where its one window
// stands, that it stays there, and how large it may be drawn. The window
// system behind it is chosen once (window_system.h); the rest of the program
// knows none.
namespace desktop {

// Asks the window manager for a close box only on a window not yet shown,
// so that its frame is the one the pinned window will get.
void askCloseBoxOnly(QWidget &window);

// Installs on the top-level window, before it is first shown, what keeps it
// in place: shown centred on the work area from its frame (as `expectedFrame`
// until the window manager tells the real one), at its size, and put back
// whenever it is moved, resized, shaded, minimised, maximised or made full
// screen.
void pin(QWidget &window, QMargins expectedFrame = {});

// The frame the window manager put round a shown widget; none before it
// says, or where none does.
QMargins frameOf(const QWidget &widget);

// Runs the task once the window manager has framed the shown widget, or at
// once where none will.
void whenFramed(QWidget &widget, std::function<void()> task);

// The largest factor up to 1 by which `client` can be scaled so that it
// and `frame` fit inside `available`; 1 where they already fit, 0 where not
// even the frame does. All in the same pixels: the frame is the window
// manager's and does not scale with the window.
double fitScale(QSizeF client, QMargins frame, QSizeF available);

// The same for a window of `client` size beside the framed widget: with
// that widget's frame, in the work area of its screen.
double fitScale(const QWidget &framed, QSizeF client);

} // namespace desktop
