/*
 * Talks to the X server and the window manager over xcb to learn a window's frame, restrict it to
 * closing, and keep it in its normal state. Most of the work uses Qt's own connection, where
 * native event filters watch for property changes; expectedFrame opens a private connection so
 * that it can block for an answer. Frame sizes come from _NET_FRAME_EXTENTS, read by one shared
 * helper. On other platforms the entry points do nothing or return an empty result, except that
 * whenFramed runs its task at once.
 */
#include "x11_window.h"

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
#include <poll.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace x11 {

namespace {

// The values index both AtomNames and Atoms, so the names below must stay in this order and
// AtomCount must stay last.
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
// Needs an entry for each enumerator: a shorter list would still compile, leaving a null pointer
// for strlen to read.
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

// Sends the ten requests before reading any reply, so the whole set costs about one round trip to
// the server instead of ten.
Atoms internAtoms(xcb_connection_t *connection)
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (std::size_t i = 0; i < AtomCount; ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(AtomNames[i])), AtomNames[i]);
    Atoms atoms{};
    for (std::size_t i = 0; i < AtomCount; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        // A failed request leaves XCB_ATOM_NONE in its place.
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        // xcb replies are allocated with malloc and belong to the caller; free accepts the null of
        // a failed one.
        std::free(reply);
    }
    return atoms;
}

// Reads a property as a list of T, waiting for the server's reply. A property that is missing, has
// another item size or cannot be read gives an empty list, so callers need just one test.
template <typename T>
std::vector<T> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    // The length is counted in units of four bytes: at most 4096 bytes are read, which is 1024
    // values of 32 bits.
    const auto cookie =
        xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // The format is the item size in bits, so a 32-bit T needs 32. A property that does not exist
    // has format 0 and fails here too.
    if (!reply || reply->format != 8 * sizeof(T))
        return {};
    const T *data = static_cast<const T *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes of 32-bit items make 4 values. They are copied out before
    // the reply is freed.
    return std::vector<T>(data, data + xcb_get_property_value_length(reply.get()) / sizeof(T));
}

// Functions close only; border and title, whose menu has only close then.
// Qt's own hints always allow moving.
void askCloseOnly(xcb_connection_t *connection, xcb_window_t window, const Atoms &atoms)
{
    enum : std::uint32_t { HintsFunctions = 1, HintsDecorations = 2 };
    enum : std::uint32_t { FunctionClose = 32 };
    enum : std::uint32_t { DecorBorder = 2, DecorTitle = 8, DecorMenu = 16 };
    // The first value says which of the following fields count, here functions and decorations;
    // the last two are not flagged and stay zero.
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, FunctionClose,
                                    DecorBorder | DecorTitle | DecorMenu, 0, 0};
    // The hints property uses its own atom as its type as well. Replacing it discards the hints Qt
    // had set. The request is only queued, so callers flush.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[MotifHints],
                        atoms[MotifHints], 32, 5, hints);
}

// Sends a request about a window to the window manager. It goes to the root window with the
// substructure masks, because that is where the window manager listens; the window meant is named
// inside the event. Callers flush.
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

// Steps through the server's screens: 0 gives the first root, and a number past the last gives
// XCB_WINDOW_NONE.
xcb_window_t rootOf(xcb_connection_t *connection, int screen)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; it.rem && screen > 0; --screen)
        xcb_screen_next(&it);
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

bool onXcb()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Only on xcb: the offscreen platform answers with an X connection of its own.
xcb_connection_t *qtConnection()
{
    if (!onXcb())
        return nullptr;
    // The connection belongs to Qt, so the code here must not close it.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Interned once: an atom is the X server's, the same on any connection to it.
const Atoms &qtAtoms(xcb_connection_t *connection)
{
    // The connection matters on the first call alone; later calls return the same atoms.
    static const Atoms atoms = internAtoms(connection);
    return atoms;
}

// _NET_FRAME_EXTENTS (left, right, top, bottom) as margins, in pixels divided by ratio.
std::optional<QMargins> marginsOf(const std::vector<std::uint32_t> &extents, qreal ratio = 1)
{
    // A missing property arrives as an empty list and gives no value, which keeps an unknown frame
    // apart from a frame of zero width.
    if (extents.size() != 4)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the middle two change places: extents 4, 6, 30,
    // 8 at ratio 2 become left 2, top 15, right 3, bottom 4.
    return QMargins(qRound(extents[0] / ratio), qRound(extents[2] / ratio),
                    qRound(extents[1] / ratio), qRound(extents[3] / ratio));
}

// Qt's scale works about each screen's origin, which both coordinate systems share.
QPointF toNative(const QWidget *window, QPointF point)
{
    // With a screen starting at x 1920 and a ratio of 2, the point 2000 lies 80 from the origin
    // and becomes 1920 + 160 = 2080.
    const QScreen *screen = window->screen();
    const QPointF origin = screen->geometry().topLeft();
    return origin + (point - origin) * screen->devicePixelRatio();
}

QPointF fromNative(const QWidget *window, QPointF point)
{
    // The inverse of toNative: 2080 on that screen goes back to 2000.
    const QScreen *screen = window->screen();
    const QPointF origin = screen->geometry().topLeft();
    return origin + (point - origin) / screen->devicePixelRatio();
}

// Watches the pinned window's state on Qt's own connection and takes back
// what the window manager let through.
class StateKeeper : public QAbstractNativeEventFilter {
public:
    StateKeeper(xcb_connection_t *connection, xcb_window_t root, QWidget *widget,
                std::function<void()> frameChanged, const Atoms &atoms)
        : m_connection(connection)
        , m_root(root)
        , m_window(xcb_window_t(widget->winId()))
        , m_widget(widget)
        , m_frameChanged(std::move(frameChanged))
        , m_atoms(atoms)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // What message points to depends on the event type, so the cast below is valid for this
        // type alone.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client; masking it off lets both kinds match.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window != m_window)
            return false;
        // The event names the property but does not carry its value, so the handlers read that
        // from the server.
        if (notify->atom == m_atoms[NetWmState])
            refuseStates();
        else if (notify->atom == m_atoms[WmState])
            refuseIconic();
        else if (notify->atom == m_atoms[FrameExtents])
            // Queued: Qt reads the new frame when it handles this event itself.
            QMetaObject::invokeMethod(m_widget, m_frameChanged, Qt::QueuedConnection);
        // Qt still has to process the event itself, so it is not consumed even when handled here.
        return false;
    }

private:
    // Asks for the removal of each refused state the window has now. When the window manager
    // complies the property changes again, and that event finds nothing left to refuse, so the
    // exchange ends.
    void refuseStates()
    {
        const auto states = property<std::uint32_t>(m_connection, m_window, m_atoms[NetWmState]);
        enum : std::uint32_t { Remove = 0, FromApplication = 1 };
        for (Atom refused : RefusedStates) {
            // One message for each state: a fully maximized window has both the vertical and the
            // horizontal one and gets two.
            if (std::find(states.begin(), states.end(), m_atoms[refused]) != states.end())
                sendToRoot(m_connection, m_root, m_window, m_atoms[NetWmState],
                           {Remove, m_atoms[refused], 0, FromApplication, 0});
        }
        xcb_flush(m_connection);
    }

    void refuseIconic()
    {
        enum : std::uint32_t { IconicState = 3 };
        // WM_STATE holds the state first and an icon window after it; the first value is the one
        // needed. An unmanaged window may have no such property, and the list is then empty.
        const auto state = property<std::uint32_t>(m_connection, m_window, m_atoms[WmState]);
        if (!state.empty() && state.front() == IconicState) {
            // Mapping an iconic window asks the window manager to restore it.
            xcb_map_window(m_connection, m_window);
            xcb_flush(m_connection);
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    // Taken once in the constructor, so the widget must keep the same native window for its events
    // to match.
    xcb_window_t m_window;
    QWidget *m_widget;
    // Called without a test for being empty, so it must hold a function. The widget is the call's
    // context: if it is destroyed first, the pending call is dropped.
    std::function<void()> m_frameChanged;
    Atoms m_atoms;
};

// Waits on Qt's own connection for the window manager to tell a window's frame.
class FrameWaiter : public QObject, public QAbstractNativeEventFilter {
public:
    // The window is the parent, so if it is destroyed while waiting the task is dropped and not
    // run.
    FrameWaiter(QWidget *window, xcb_atom_t extents, std::function<void()> task)
        : QObject(window)
        , m_window(xcb_window_t(window->winId()))
        , m_extents(extents)
        , m_task(std::move(task))
    {
        qApp->installNativeEventFilter(this);
        // The window manager may not answer, so the task runs after a second even with the frame
        // still unknown.
        QTimer::singleShot(1000, this, &FrameWaiter::finish);
    }
    ~FrameWaiter() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // The type is tested first, since the window and atom fields have a meaning only in a
        // property event. The call is queued so that Qt handles the event before the task runs.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == m_window &&
            notify->atom == m_extents)
            QMetaObject::invokeMethod(this, &FrameWaiter::finish, Qt::QueuedConnection);
        return false;
    }

private:
    void finish()
    {
        // The timer and several property changes can each lead here; the first call takes the task
        // and later ones find it empty. Two changes before the event loop turns still run it once.
        if (!m_task)
            return;
        // Held in a local variable, so it stays valid if the task destroys the window and this
        // object with it. Nothing of the object is used after the call.
        const std::function<void()> task = std::exchange(m_task, {});
        deleteLater();
        task();
    }

    xcb_window_t m_window;
    xcb_atom_t m_extents;
    std::function<void()> m_task;
};

} // namespace

// Asks what frame a window restricted to closing would get, using a small probe window that is not
// mapped. The margins are in device pixels, and are zero when the window manager does not support
// the request or gives no answer.
QMargins expectedFrame()
{
    if (!onXcb())
        return {};
    // A connection of its own, so that the answer can be waited for here
    // without Qt's event reader taking it.
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    QMargins frame;
    const xcb_window_t root = rootOf(connection, screen);
    if (xcb_connection_has_error(connection) == 0 && root != XCB_WINDOW_NONE) {
        const Atoms atoms = internAtoms(connection);
        // The root window lists what the window manager supports. Without this entry no probe is
        // made and no time is spent waiting.
        const auto supported = property<std::uint32_t>(connection, root, atoms[NetSupported]);
        if (std::find(supported.begin(), supported.end(), atoms[RequestFrameExtents]) !=
            supported.end()) {
            const xcb_window_t probe = xcb_generate_id(connection);
            const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // The event mask is set as the probe is created, so the property change that carries
            // the answer cannot slip by before anyone listens.
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                              XCB_CW_EVENT_MASK, &mask);
            // The hints come before the request because the frame can depend on which decorations
            // a window asks for.
            askCloseOnly(connection, probe, atoms);
            sendToRoot(connection, root, probe, atoms[RequestFrameExtents], {});
            xcb_flush(connection);
            // A window manager that says it answers does so at once; one that
            // does not is given two seconds.
            pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
            bool answered = false;
            // Setting the hints also raises a property event on the probe; it wakes this loop but
            // has the wrong atom, so the wait goes on. The timeout applies to each wait, not to
            // the total, and a failed poll ends the loop too.
            while (!answered && poll(&wait, 1, 2000) > 0) {
                // Empties the queue before polling again: poll sees the socket alone and would not
                // report events xcb has already read from it.
                while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                    const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
                    answered = answered || ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                            notify->atom == atoms[FrameExtents]);
                    std::free(event);
                }
            }
            // Read even after a timeout; a property that is still missing simply gives zero
            // margins.
            frame = marginsOf(property<std::uint32_t>(connection, probe, atoms[FrameExtents]))
                        .value_or(QMargins());
            xcb_destroy_window(connection, probe);
        }
    }
    xcb_disconnect(connection);
    return frame;
}

// Restricts the window to closing and starts watching its state and frame. The keeper is a static
// made on the first call that reaches it, so a later call would keep watching the first window
// with the first callback.
void pinWindow(QWidget *window, std::function<void()> frameChanged)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return;
    // winId makes the native window if there is none yet, so this works before the window is
    // shown.
    const auto id = xcb_window_t(window->winId());
    const Atoms &atoms = qtAtoms(connection);
    askCloseOnly(connection, id, atoms);
    xcb_flush(connection);
    // Fetched for the root window it names, which the keeper needs as the address of its requests.
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return;
    // The program has one window, pinned once.
    static StateKeeper keeper(connection, geometry->root, window, std::move(frameChanged), atoms);
    qApp->installNativeEventFilter(&keeper);
}

std::optional<QPoint> clientPosition(const QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    // Unlike winId, internalWinId does not create a native window, so asking for the position has
    // no side effect.
    if (!connection || !window->internalWinId())
        return std::nullopt;
    const auto id = xcb_window_t(window->internalWinId());
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    // A window's own geometry is relative to its parent, which may be the window manager's frame.
    // Translating the point 0, 0 to the root gives the client area's place on the screen.
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!at)
        return std::nullopt;
    return fromNative(window, QPointF(at->dst_x, at->dst_y)).toPoint();
}

// Runs the task once the window's frame can be read, or when waiting is pointless or has lasted
// too long. It may run before this function returns, so callers must have ready whatever it uses.
void whenFramed(QWidget *window, std::function<void()> task)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || frameOf(window)) {
        task();
        return;
    }
    const auto id = xcb_window_t(window->winId());
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    const Atoms &atoms = qtAtoms(connection);
    const auto supported =
        geometry ? property<std::uint32_t>(connection, geometry->root, atoms[NetSupported])
                 : std::vector<std::uint32_t>();
    // A window manager that does not list the property is not expected to set it, so waiting would
    // just use up the waiter's second. A failed geometry request leaves the list empty and ends
    // here too.
    if (std::find(supported.begin(), supported.end(), atoms[FrameExtents]) == supported.end()) {
        task();
        return;
    }
    new FrameWaiter(window, atoms[FrameExtents], std::move(task));
}

std::optional<QMargins> frameOf(const QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window->internalWinId())
        return std::nullopt;
    // Divided by the screen's ratio, so these margins are in Qt's pixels, while expectedFrame
    // gives device pixels.
    return marginsOf(property<std::uint32_t>(connection, xcb_window_t(window->internalWinId()),
                                             qtAtoms(connection)[FrameExtents]),
                     window->screen()->devicePixelRatio());
}

void moveClient(const QWidget *window, QPoint position)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !window->internalWinId())
        return;
    // Qt asks for static gravity: the place is the client area's own.
    const QPoint native = toNative(window, position).toPoint();
    // Negative coordinates survive the cast: -10 is sent as 0xFFFFFFF6, which the server reads as
    // -10 again. The values must follow the order of the mask bits, x before y.
    const std::uint32_t values[] = {std::uint32_t(native.x()), std::uint32_t(native.y())};
    xcb_configure_window(connection, xcb_window_t(window->internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    // Nothing here waits for a reply, so without the flush the move could sit in the output
    // buffer.
    xcb_flush(connection);
}

} // namespace x11
