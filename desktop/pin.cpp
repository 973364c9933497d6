#include "desktop.h"
#include "window_system.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace desktop {

namespace {

// Keeps one top-level window where it belongs, from its events: Qt's own
// (shown, moved, resized) and what only the window system tells.
class Pin : public QObject {
public:
    Pin(QWidget &window, QMargins expectedFrame)
        : QObject(&window)
        , m_window(window)
        , m_size(window.size())
        , m_expectedFrame(expectedFrame)
    {
        window.installEventFilter(this);
        windowSystem().holdStill(window, [this] { keepInPlace(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window) {
            switch (event->type()) {
            case QEvent::Show:
                if (!m_home)
                    placeBeforeMapping();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                keepInPlace();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The frame's top left centred on the work area; never above or left of
    // it, so that the title bar and close box stay reachable even if the
    // frame came out larger than foreseen.
    void setHome(QSize frame)
    {
        const QRect area = m_window.screen()->availableGeometry();
        m_home = area.topLeft() + QPoint(std::max(0, (area.width() - frame.width()) / 2),
                                         std::max(0, (area.height() - frame.height()) / 2));
        m_homeFrame = frame;
    }

    // Asked for before the window is mapped, with the frame foreseen, so
    // that the window manager maps it in its place at once.
    void placeBeforeMapping()
    {
        const QMargins margins = frameMargins();
        setHome(m_size.grownBy(margins));
        // Nothing to ask of the window system yet: the move is Qt's own,
        // which places the frame as Qt knows it.
        const QPoint client = *m_home + QPoint(margins.left(), margins.top());
        m_placing = true;
        m_window.move(client - (m_window.geometry().topLeft() - m_window.pos()));
        m_placing = false;
    }

    // The native window's own frame: the widget's copy of it is refreshed
    // only by a move, and the window manager tells the frame without one;
    // as foreseen until it does.
    QMargins frameMargins() const
    {
        const QWindow *handle = m_window.windowHandle();
        const QMargins told = handle ? handle->frameMargins() : QMargins();
        return told.isNull() ? m_expectedFrame : told;
    }

    void keepInPlace()
    {
        QWindow *handle = m_window.windowHandle();
        if (!m_window.isVisible() || !handle || m_placing)
            return;
        // Its place is asked of the window system where Qt may not know it.
        const QMargins margins = frameMargins();
        QRect client = handle->geometry();
        if (const std::optional<QPoint> shown = windowSystem().clientPosition(m_window))
            client.moveTopLeft(*shown);
        const QRect frame = client.marginsAdded(margins);
        if (!m_home || frame.size() != m_homeFrame)
            setHome(frame.size());
        // Without a window manager nothing stops another program's resize.
        if (m_window.size() != m_size)
            m_window.resize(m_size);
        // A window manager that ignores the no-move hint still gets the
        // window back; one that ignores it during a drag gets it back when
        // the drag ends.
        if (frame.topLeft() != *m_home)
            windowSystem().moveClient(m_window, *m_home + QPoint(margins.left(), margins.top()));
    }

    QWidget &m_window;
    const QSize m_size;
    const QMargins m_expectedFrame;
    // Any point is a real place, (0, 0) included.
    std::optional<QPoint> m_home;
    QSize m_homeFrame;
    bool m_placing = false;
};

} // namespace

void askCloseBoxOnly(QWidget &window)
{
    windowSystem().askCloseBoxOnly(window);
}

void pin(QWidget &window, QMargins expectedFrame)
{
    new Pin(window, expectedFrame);
}

QMargins frameOf(const QWidget &widget)
{
    return windowSystem().frameOf(widget).value_or(QMargins());
}

void whenFramed(QWidget &widget, std::function<void()> task)
{
    windowSystem().whenFramed(widget, std::move(task));
}

} // namespace desktop
