#include "window_system.h"

#include <QGuiApplication>
#include <QWidget>

namespace desktop {

void QtWindowSystem::moveClient(QWidget &window, QPoint position)
{
    // move() adds the widget's own copy of the frame, which may be stale.
    window.move(position - (window.geometry().topLeft() - window.pos()));
}

WindowSystem &windowSystem()
{
    static const std::unique_ptr<WindowSystem> system = [] {
        std::unique_ptr<WindowSystem> native =
            makeNativeWindowSystem(QGuiApplication::platformName());
        return native ? std::move(native) : std::make_unique<QtWindowSystem>();
    }();
    return *system;
}

} // namespace desktop
