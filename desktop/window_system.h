#pragma once

#include <QMargins>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace desktop {

// What one window system does for desktop.h; Qt's own calls do the rest.
// One implementation per platform, each in a file of its own
// (x11_window_system.cpp), chosen once from the platform Qt runs on
// (windowSystem()).
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual void askCloseBoxOnly(QWidget &window) = 0;
    // Asks for a close box only and from then on undoes what the window
    // manager still lets through: shade, minimise, maximise, full screen.
    // `disturbed` runs whenever the window may have left its place without
    // Qt telling: its frame told or changed, a window manager's drag ended.
    virtual void holdStill(QWidget &window, std::function<void()> disturbed) = 0;
    virtual void whenFramed(QWidget &widget, std::function<void()> task) = 0;
    // The frame round a shown widget as the window manager says, in Qt's
    // pixels; empty before it says, or where no window manager does.
    virtual std::optional<QMargins> frameOf(const QWidget &widget) const = 0;
    // Where the client area of a shown window really is, which Qt may not
    // know; empty where Qt's own place is the real one.
    virtual std::optional<QPoint> clientPosition(const QWidget &window) const = 0;
    // Puts a shown window's client area there, even where Qt believes it is.
    virtual void moveClient(QWidget &window, QPoint position) = 0;
};

// Chosen on first use, once Qt's platform is known: X11 on xcb, Qt's own
// everywhere else (offscreen, Wayland), where there is nothing to ask.
WindowSystem &windowSystem();

// The X11 implementation (x11_window_system.cpp).
std::unique_ptr<WindowSystem> makeX11WindowSystem();

} // namespace desktop
