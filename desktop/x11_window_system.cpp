#include "window_system.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace desktop {

namespace {

enum Atom {
    MotifHints,
    NetSupported,
    RequestFrameExtents,
    FrameExtents,
    WmState,
    NetWmState,
    Shaded,
    MaximizedVert,
    MaximizedHorz,
    Fullscreen,
    AtomCount
};
constexpr std::array<const char *, AtomCount> AtomNames = {
    "_MOTIF_WM_HINTS",
    "_NET_SUPPORTED",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",
    "WM_STATE",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SHADED",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN",
};
// The states a window that is pinned in place must not take.
constexpr std::array<Atom, 4> RefusedStates = {Shaded, MaximizedVert, MaximizedHorz, Fullscreen};

using Atoms = std::array<xcb_atom_t, AtomCount>;

Atoms internAtoms(xcb_connection_t *connection)
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (std::size_t i = 0; i < AtomCount; ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(AtomNames[i])), AtomNames[i]);
    Atoms atoms{};
    for (std::size_t i = 0; i < AtomCount; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return atoms;
}

template <typename T>
std::vector<T> propertyOf(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    const auto cookie =
        xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 8 * sizeof(T))
        return {};
    const T *data = static_cast<const T *>(xcb_get_property_value(reply.get()));
    return std::vector<T>(data, data + xcb_get_property_value_length(reply.get()) / sizeof(T));
}

// Functions close only; border and title, whose menu has only close then.
// Qt's own hints always allow moving.
void askCloseOnly(xcb_connection_t *connection, xcb_window_t window, const Atoms &atoms)
{
    enum : std::uint32_t { HintsFunctions = 1, HintsDecorations = 2 };
    enum : std::uint32_t { FunctionClose = 32 };
    enum : std::uint32_t { DecorBorder = 2, DecorTitle = 8, DecorMenu = 16 };
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, FunctionClose,
                                    DecorBorder | DecorTitle | DecorMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[MotifHints],
                        atoms[MotifHints], 32, 5, hints);
}

void sendToRoot(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window,
                xcb_atom_t type, std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// _NET_FRAME_EXTENTS (left, right, top, bottom) as margins, in pixels divided by ratio.
std::optional<QMargins> marginsOf(const std::vector<std::uint32_t> &extents, qreal ratio)
{
    if (extents.size() != 4)
        return std::nullopt;
    return QMargins(qRound(extents[0] / ratio), qRound(extents[2] / ratio),
                    qRound(extents[1] / ratio), qRound(extents[3] / ratio));
}

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's scale works about each screen's origin, which both coordinate systems share.
QPointF toNative(const QWidget *window, QPointF point)
{
    const QScreen *screen = window->screen();
    const QPointF origin = screen->geometry().topLeft();
    return origin + (point - origin) * screen->devicePixelRatio();
}

QPointF fromNative(const QWidget *window, QPointF point)
{
    const QScreen *screen = window->screen();
    const QPointF origin = screen->geometry().topLeft();
    return origin + (point - origin) / screen->devicePixelRatio();
}

bool isEvent(const void *message, std::uint8_t type)
{
    return (static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f) == type;
}

// The window's root: the window manager is asked there.
xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The pointer's buttons, as the keyboard extension tells every client that
// follows the keyboard's state (Qt does, on its connection): unlike the
// button events themselves, this reaches the program while another client,
// such as a window manager dragging a window, holds the pointer.
class PointerButtons {
public:
    explicit PointerButtons(xcb_connection_t *connection)
    {
        static constexpr char Name[] = "XKEYBOARD";
        const Owned<xcb_query_extension_reply_t> reply(
            xcb_query_extension_reply(
                connection, xcb_query_extension(connection, sizeof Name - 1, Name), nullptr),
            &std::free);
        m_firstEvent = reply && reply->present ? reply->first_event : 0;
    }

    // Whether the event says that the last button held has been let go.
    bool released(const void *message) const
    {
        // The keyboard extension's StateNotify, as its protocol lays it out.
        enum : std::uint8_t { StateNotify = 2 };
        enum : std::uint16_t { PointerButtonsChanged = 1 << 13, AnyButton = 0x1F00 };
        const auto *bytes = static_cast<const std::uint8_t *>(message);
        if (!m_firstEvent || !isEvent(message, m_firstEvent) || bytes[1] != StateNotify)
            return false;
        std::uint16_t buttons = 0;
        std::uint16_t changed = 0;
        std::memcpy(&buttons, bytes + 24, sizeof buttons);
        std::memcpy(&changed, bytes + 26, sizeof changed);
        return (changed & PointerButtonsChanged) && !(buttons & AnyButton);
    }

private:
    std::uint8_t m_firstEvent = 0;
};

// Watches the pinned window's state on Qt's own connection and takes back
// what the window manager let through.
class StateKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    StateKeeper(xcb_connection_t *connection, QWidget &window, std::function<void()> disturbed,
                const Atoms &atoms)
        : QObject(&window)
        , m_pointer(connection)
        , m_connection(connection)
        , m_window(xcb_window_t(window.winId()))
        , m_root(rootOf(connection, m_window))
        , m_disturbed(std::move(disturbed))
        , m_atoms(atoms)
    {
        qApp->installNativeEventFilter(this);
    }
    ~StateKeeper() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        if (m_pointer.released(message)) {
            // A window manager may ignore a move back while it drags the
            // window (KWin does), and the drag ends with the pointer's button.
            disturbed();
            return false;
        }
        if (!isEvent(message, XCB_PROPERTY_NOTIFY))
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (notify->window != m_window)
            return false;
        if (notify->atom == m_atoms[NetWmState])
            refuseStates();
        else if (notify->atom == m_atoms[WmState])
            refuseIconic();
        else if (notify->atom == m_atoms[FrameExtents])
            disturbed();
        return false;
    }

private:
    // Queued: Qt reads the new frame when it handles this event itself.
    void disturbed() { QMetaObject::invokeMethod(this, m_disturbed, Qt::QueuedConnection); }

    void refuseStates()
    {
        const auto states = propertyOf<std::uint32_t>(m_connection, m_window, m_atoms[NetWmState]);
        enum : std::uint32_t { Remove = 0, FromApplication = 1 };
        for (Atom refused : RefusedStates) {
            if (std::find(states.begin(), states.end(), m_atoms[refused]) != states.end())
                sendToRoot(m_connection, m_root, m_window, m_atoms[NetWmState],
                           {Remove, m_atoms[refused], 0, FromApplication, 0});
        }
        xcb_flush(m_connection);
    }

    void refuseIconic()
    {
        enum : std::uint32_t { IconicState = 3 };
        const auto state = propertyOf<std::uint32_t>(m_connection, m_window, m_atoms[WmState]);
        if (!state.empty() && state.front() == IconicState) {
            // Mapping an iconic window asks the window manager to restore it.
            xcb_map_window(m_connection, m_window);
            xcb_flush(m_connection);
        }
    }

    PointerButtons m_pointer;
    xcb_connection_t *m_connection;
    xcb_window_t m_window;
    xcb_window_t m_root;
    std::function<void()> m_disturbed;
    const Atoms &m_atoms;
};

// Waits on Qt's own connection for the window manager to tell a window's frame.
class FrameWaiter : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWaiter(QWidget &window, xcb_atom_t extents, std::function<void()> task)
        : QObject(&window)
        , m_window(xcb_window_t(window.winId()))
        , m_extents(extents)
        , m_task(std::move(task))
    {
        qApp->installNativeEventFilter(this);
        // No event tells that a window manager which says it tells frames
        // will not tell this one's.
        QTimer::singleShot(1000, this, &FrameWaiter::finish);
    }
    ~FrameWaiter() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !isEvent(message, XCB_PROPERTY_NOTIFY))
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (notify->window == m_window && notify->atom == m_extents)
            QMetaObject::invokeMethod(this, &FrameWaiter::finish, Qt::QueuedConnection);
        return false;
    }

private:
    void finish()
    {
        if (!m_task)
            return;
        const std::function<void()> task = std::exchange(m_task, {});
        deleteLater();
        task();
    }

    xcb_window_t m_window;
    xcb_atom_t m_extents;
    std::function<void()> m_task;
};

class X11WindowSystem : public WindowSystem {
public:
    explicit X11WindowSystem(xcb_connection_t *connection)
        : m_connection(connection)
        , m_atoms(internAtoms(connection))
    {
    }

    void askCloseBoxOnly(QWidget &window) override
    {
        askCloseOnly(m_connection, xcb_window_t(window.winId()), m_atoms);
        xcb_flush(m_connection);
    }

    void holdStill(QWidget &window, std::function<void()> disturbed) override
    {
        askCloseBoxOnly(window);
        new StateKeeper(m_connection, window, std::move(disturbed), m_atoms);
    }

    void whenFramed(QWidget &widget, std::function<void()> task) override
    {
        if (frameOf(widget)) {
            task();
            return;
        }
        const auto supported = propertyOf<std::uint32_t>(
            m_connection, rootOf(m_connection, xcb_window_t(widget.winId())),
            m_atoms[NetSupported]);
        if (std::find(supported.begin(), supported.end(), m_atoms[FrameExtents]) ==
            supported.end()) {
            task();
            return;
        }
        new FrameWaiter(widget, m_atoms[FrameExtents], std::move(task));
    }

    std::optional<QMargins> frameOf(const QWidget &widget) const override
    {
        if (!widget.internalWinId())
            return std::nullopt;
        return marginsOf(propertyOf<std::uint32_t>(m_connection,
                                                   xcb_window_t(widget.internalWinId()),
                                                   m_atoms[FrameExtents]),
                         widget.screen()->devicePixelRatio());
    }

    // Qt keeps the place it last asked for, which a window manager may have
    // ignored: KWin does during a title-bar drag, and then leaves the window
    // where the drag ended.
    std::optional<QPoint> clientPosition(const QWidget &window) const override
    {
        if (!window.internalWinId())
            return std::nullopt;
        const auto id = xcb_window_t(window.internalWinId());
        const xcb_window_t root = rootOf(m_connection, id);
        if (root == XCB_WINDOW_NONE)
            return std::nullopt;
        const Owned<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(
                m_connection, xcb_translate_coordinates(m_connection, id, root, 0, 0), nullptr),
            &std::free);
        if (!at)
            return std::nullopt;
        return fromNative(&window, QPointF(at->dst_x, at->dst_y)).toPoint();
    }

    void moveClient(QWidget &window, QPoint position) override
    {
        // Qt asks for static gravity: the place is the client area's own.
        const QPoint native = toNative(&window, position).toPoint();
        const std::uint32_t values[] = {std::uint32_t(native.x()), std::uint32_t(native.y())};
        xcb_configure_window(m_connection, xcb_window_t(window.winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    // Interned once: an atom is the X server's, the same on any connection to it.
    const Atoms m_atoms;
};

} // namespace

std::unique_ptr<WindowSystem> makeX11WindowSystem()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return std::make_unique<X11WindowSystem>(x11->connection());
}

} // namespace desktop
