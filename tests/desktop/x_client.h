#pragma once

// An X client of the test's own on the test's X server: what another
// program on the desktop can see and ask of the program's windows.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QStringList>
#include <array>
#include <optional>
#include <xcb/xcb.h>

namespace harness {

class XClient {
public:
    explicit XClient(const QString &display);
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool ok() const;
    xcb_window_t root() const { return m_root; }
    // Whether a window manager has said it runs on the root window.
    bool managed();

    xcb_atom_t atom(const char *name);
    QStringList atomNames(const QList<quint32> &atoms);
    QByteArray property(xcb_window_t window, const char *name);
    QList<quint32> cardinals(xcb_window_t window, const char *name);

    QList<xcb_window_t> children(xcb_window_t window);
    bool viewable(xcb_window_t window);
    // The client area on the screen.
    QRect clientRect(xcb_window_t window);
    // The client area with the frame the window manager says it drew.
    QRect frameRect(xcb_window_t window);
    QRect workArea();
    // What the screen shows at a point of the root window.
    quint32 pixel(QPoint at);
    // What the screen shows in a rectangle, as the server's raw pixels.
    QByteArray pixels(QRect area);

    // The program's top-level windows, by their _NET_WM_PID, whether or not
    // a window manager framed them.
    QList<xcb_window_t> windowsOf(qint64 pid);
    std::optional<xcb_window_t> viewableWindow(qint64 pid, const QString &titleStart);
    // Whether a key typed now goes to the window: it has the input focus,
    // or, without a window manager, lies under the pointer.
    bool hasKeyboard(xcb_window_t window);

    // The window's states but KWin's mark of the active window.
    QStringList states(xcb_window_t window);

    void clientMessage(xcb_window_t window, const char *type, std::array<quint32, 5> data);
    void configure(xcb_window_t window, uint16_t mask, std::array<quint32, 2> values);

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace harness
