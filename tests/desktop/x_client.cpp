#include "x_client.h"

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace harness {

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&free)>;
template <typename Reply> Owned<Reply> own(Reply *reply)
{
    return Owned<Reply>(reply, &free);
}

} // namespace

XClient::XClient(const QString &display)
    : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
{
    if (ok())
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XClient::~XClient()
{
    xcb_disconnect(m_connection);
}

bool XClient::ok() const
{
    return xcb_connection_has_error(m_connection) == 0;
}

bool XClient::managed()
{
    return !property(m_root, "_NET_SUPPORTING_WM_CHECK").isEmpty();
}

xcb_atom_t XClient::atom(const char *name)
{
    const auto reply = own(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QStringList XClient::atomNames(const QList<quint32> &atoms)
{
    QStringList names;
    for (quint32 atom : atoms) {
        const auto reply = own(
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr));
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                         xcb_get_atom_name_name_length(reply.get()));
    }
    return names;
}

QByteArray XClient::property(xcb_window_t window, const char *name)
{
    const auto reply = own(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<quint32> XClient::cardinals(xcb_window_t window, const char *name)
{
    const QByteArray data = property(window, name);
    QList<quint32> values(data.size() / 4);
    if (!values.isEmpty())
        memcpy(values.data(), data.constData(), size_t(values.size()) * 4);
    return values;
}

QList<xcb_window_t> XClient::children(xcb_window_t window)
{
    const auto reply =
        own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!reply)
        return {};
    const xcb_window_t *list = xcb_query_tree_children(reply.get());
    return QList<xcb_window_t>(list, list + xcb_query_tree_children_length(reply.get()));
}

bool XClient::viewable(xcb_window_t window)
{
    const auto reply = own(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect XClient::clientRect(xcb_window_t window)
{
    const auto geometry =
        own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    const auto at = own(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !at)
        return {};
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

QRect XClient::frameRect(xcb_window_t window)
{
    const QList<quint32> extents = cardinals(window, "_NET_FRAME_EXTENTS");
    const QRect client = clientRect(window);
    if (extents.size() != 4)
        return client;
    return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

QRect XClient::workArea()
{
    const QList<quint32> area = cardinals(m_root, "_NET_WORKAREA");
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

QByteArray XClient::pixels(QRect area)
{
    const auto image = own(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(area.x()),
                      int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr));
    if (!image)
        return {};
    return QByteArray(reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()));
}

quint32 XClient::pixel(QPoint at)
{
    const QByteArray data = pixels(QRect(at, QSize(1, 1)));
    if (data.size() < 4)
        return 0;
    quint32 value;
    memcpy(&value, data.constData(), 4);
    return value & 0xFFFFFF;
}

QList<xcb_window_t> XClient::windowsOf(qint64 pid)
{
    QList<xcb_window_t> found;
    // A window manager's frames hold the program's windows a level or two down.
    QList<xcb_window_t> level = children(m_root);
    QList<xcb_window_t> candidates = level;
    for (int depth = 1; depth < 3; ++depth) {
        QList<xcb_window_t> below;
        for (xcb_window_t window : level)
            below += children(window);
        candidates += below;
        level = below;
    }
    for (xcb_window_t window : candidates) {
        const QList<quint32> owner = cardinals(window, "_NET_WM_PID");
        if (owner.size() == 1 && owner[0] == quint32(pid))
            found.append(window);
    }
    return found;
}

std::optional<xcb_window_t> XClient::viewableWindow(qint64 pid, const QString &titleStart)
{
    for (xcb_window_t window : windowsOf(pid)) {
        if (viewable(window) &&
            QString::fromUtf8(property(window, "_NET_WM_NAME")).startsWith(titleStart))
            return window;
    }
    return std::nullopt;
}

bool XClient::hasKeyboard(xcb_window_t window)
{
    const auto focus =
        own(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!focus)
        return false;
    if (focus->focus == window)
        return true;
    if (focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    const auto pointer = own(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    return pointer && clientRect(window).contains(QPoint(pointer->root_x, pointer->root_y));
}

QStringList XClient::states(xcb_window_t window)
{
    QStringList names = atomNames(cardinals(window, "_NET_WM_STATE"));
    names.removeAll(u"_NET_WM_STATE_FOCUSED"_qs);
    return names;
}

void XClient::clientMessage(xcb_window_t window, const char *type, std::array<quint32, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
}

void XClient::configure(xcb_window_t window, uint16_t mask, std::array<quint32, 2> values)
{
    xcb_configure_window(m_connection, window, mask, values.data());
    xcb_flush(m_connection);
}

} // namespace harness
