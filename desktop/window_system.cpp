#include "window_system.h"

#include <QGuiApplication>
#include <QWidget>

namespace desktop {

namespace {

// Where Qt's own calls are all there is: the window is placed with move(),
// and no window manager can be asked anything more.
class QtWindowSystem : public WindowSystem {
public:
    void askCloseBoxOnly(QWidget &) override {}
    void holdStill(QWidget &, std::function<void()>) override {}
    void whenFramed(QWidget &, std::function<void()> task) override { task(); }
    std::optional<QMargins> frameOf(const QWidget &) const override { return std::nullopt; }
    std::optional<QPoint> clientPosition(const QWidget &) const override { return std::nullopt; }
    void moveClient(QWidget &window, QPoint position) override
    {
        // move() adds the widget's own copy of the frame, which may be stale.
        window.move(position - (window.geometry().topLeft() - window.pos()));
    }
};

} // namespace

WindowSystem &windowSystem()
{
    static const std::unique_ptr<WindowSystem> system =
        QGuiApplication::platformName() == QLatin1String("xcb")
            ? makeX11WindowSystem()
            : std::unique_ptr<WindowSystem>(std::make_unique<QtWindowSystem>());
    return *system;
}

} // namespace desktop
