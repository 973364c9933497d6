/*
 * Turns the display variables of the environment into one platform name for Qt, or into a refusal
 * that gives the reason for each attempt. choose() splits the platform list, puts xcb first, tries
 * the display behind each entry and then looks for its plugin, and the first entry to pass both
 * wins. It reaches the outside only through the Probes it is given, so the same decision runs on
 * real connections or on substitutes. The connections made here are trials, closed before the
 * answer is returned.
 */
#include "display_check.h"

#include "variable.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace display_check {

namespace {

// For "xcb:nograb", `full` is the whole text, handed back to the caller, and `name` is "xcb", used
// for comparing and for finding the plugin.
struct Entry {
    std::string full; // as written, plugin arguments included
    std::string name; // the plugin before the colon
};

std::vector<Entry> platformEntries(const std::string &platform)
{
    std::vector<Entry> entries;
    std::size_t start = 0;
    // `<=` lets the last piece through, even an empty one; `start` ends at size + 1, which stops
    // the loop. "wayland;xcb:nograb" gives two entries, while "" and ";" give none.
    while (start <= platform.size()) {
        std::size_t end = platform.find(';', start);
        if (end == std::string::npos)
            end = platform.size();
        const std::string full = platform.substr(start, end - start);
        const std::string name = full.substr(0, full.find(':'));
        // Empty pieces, and pieces with nothing before the colon, are dropped.
        if (!name.empty())
            entries.push_back({full, name});
        start = end + 1;
    }
    return entries;
}

// The outcome for one platform. The two texts hold the reason for a failure and stay empty when
// the display was reached.
struct Attempt {
    bool reached = false;
    std::string spanish;
    std::string english;
};

Attempt tryX(const Environment &environment, const Probes &probes)
{
    const std::string &display = environment.xDisplay;
    if (display.empty())
        return {false, "X11: DISPLAY no está definida", "X11: DISPLAY is not set"};
    switch (probes.openX(display)) {
    case XServer::Reachable:
        return {true, {}, {}};
    case XServer::NoSuchScreen:
        return {false, "X11: el servidor de «" + display + "» no tiene esa pantalla",
                "X11: the server of \"" + display + "\" has no such screen"};
    case XServer::Unreachable:
        break;
    }
    return {false, "X11: no se pudo abrir la pantalla «" + display + "»",
            "X11: cannot open display \"" + display + "\""};
}

// libwayland's own rule: the socket handed over, else WAYLAND_DISPLAY (or
// "wayland-0") inside XDG_RUNTIME_DIR unless it is an absolute path.
Attempt tryWayland(const Environment &environment, const Probes &probes)
{
    if (!environment.waylandSocket.empty())
        return {true, {}, {}};
    const std::string name =
        environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
    const bool absolute = name.starts_with('/');
    // A relative name without a runtime folder is not probed, since there is no path to build.
    // With "/run/user/1000" and no WAYLAND_DISPLAY, the path tried is "/run/user/1000/wayland-0".
    if ((absolute || !environment.runtimeDir.empty()) &&
        probes.reachWayland(absolute ? name : environment.runtimeDir + '/' + name))
        return {true, {}, {}};
    // The unset variable is named first, even though the default name was tried in its place.
    if (environment.waylandDisplay.empty())
        return {false, "Wayland: WAYLAND_DISPLAY no está definida",
                "Wayland: WAYLAND_DISPLAY is not set"};
    if (!absolute && environment.runtimeDir.empty())
        return {false, "Wayland: XDG_RUNTIME_DIR no está definida",
                "Wayland: XDG_RUNTIME_DIR is not set"};
    // A relative name gets this far only with a runtime folder, so this is the very path that was
    // probed.
    const std::string path = absolute ? name : environment.runtimeDir + '/' + name;
    return {false, "Wayland: no hay ningún compositor en «" + path + "»",
            "Wayland: no compositor at \"" + path + "\""};
}

bool isWayland(const std::string &name)
{
    return name.starts_with("wayland");
}

// Whether a platform plugin for that name is where Qt will look for one: in
// QT_QPA_PLATFORM_PLUGIN_PATH first, then under each of its library paths,
// by the names each plugin says it answers to.
bool qtHasPlatform(const std::string &name)
{
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders.append(own);
    for (const QString &path : QCoreApplication::libraryPaths())
        folders.append(path + QStringLiteral("/platforms"));
    const QString wanted = QString::fromStdString(name);
    for (const QString &folder : folders) {
        const QDir directory(folder);
        for (const QString &file : directory.entryList(QDir::Files)) {
            // Read from the file's own metadata; nothing is loaded.
            const QJsonObject meta = QPluginLoader(directory.filePath(file)).metaData();
            // A file that is no Qt plugin yields empty metadata and is passed over here, as are
            // plugins of other kinds.
            if (!meta.value(QStringLiteral("IID")).toString().contains(u"QPlatformIntegration"))
                continue;
            const QJsonArray keys = meta.value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const QJsonValue &key : keys) {
                if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

Environment Environment::current()
{
    // Filled by position, in the order the fields are declared: all are strings, so a swapped pair
    // would still compile.
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
            variable("WAYLAND_SOCKET"), variable("XDG_RUNTIME_DIR")};
}

Probes Probes::system()
{
    return {
        [](const std::string &display) {
            int screen = 0;
            xcb_connection_t *connection = xcb_connect(display.c_str(), &screen);
            XServer server = XServer::Unreachable;
            // xcb_connect() returns an object even on failure, so the error has to be asked for,
            // and the object released below in every case.
            const int error = xcb_connection_has_error(connection);
            if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
                server = XServer::NoSuchScreen;
            else if (error == 0)
                server = screen < xcb_setup_roots_length(xcb_get_setup(connection))
                             ? XServer::Reachable
                             : XServer::NoSuchScreen;
            xcb_disconnect(connection);
            return server;
        },
        [](const std::string &socketPath) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The path must leave room for its closing null, which the copy below includes.
            if (socketPath.size() >= sizeof address.sun_path)
                return false;
            std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return false;
            // A socket file left behind with nobody listening refuses the connection, so the
            // file's existence alone does not count.
            const bool reached =
                connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
            close(fd);
            return reached;
        },
        qtHasPlatform,
    };
}

Choice choose(const Environment &environment, const Probes &probes)
{
    // Without a choice Qt tries X11, or Wayland where the session has it.
    std::vector<Entry> entries = platformEntries(environment.platform);
    if (entries.empty())
        entries = {{"xcb", "xcb"}, {"wayland", "wayland"}};
    // Stable, so the others keep the order they were given in: "wayland;offscreen;xcb" becomes
    // xcb, wayland, offscreen.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const Entry &entry) { return entry.name == "xcb"; });

    std::string spanish;
    std::string english;
    bool triedX = false;
    bool triedWayland = false;
    for (const Entry &entry : entries) {
        // Starts as reached, so that a platform that is neither X11 nor Wayland depends on its
        // plugin alone.
        Attempt attempt{true, {}, {}};
        if (entry.name == "xcb") {
            // exchange() returns the old value while setting the flag: the first xcb entry goes
            // on, later ones are skipped.
            if (std::exchange(triedX, true))
                continue;
            attempt = tryX(environment, probes);
        } else if (isWayland(entry.name)) {
            if (std::exchange(triedWayland, true))
                continue;
            attempt = tryWayland(environment, probes);
        }
        // Asked only once the display was reached, so each failed entry reports a single reason.
        if (attempt.reached && !probes.hasPlugin(entry.name))
            attempt = {false, "la plataforma «" + entry.name + "» de Qt no está instalada",
                       "Qt's platform \"" + entry.name + "\" is not installed"};
        if (attempt.reached)
            return {entry.full, std::nullopt, isWayland(entry.name)};
        // Reasons pile up in the order tried, as in "X11: DISPLAY is not set; Wayland:
        // WAYLAND_DISPLAY is not set".
        spanish += (spanish.empty() ? "" : "; ") + attempt.spanish;
        english += (english.empty() ? "" : "; ") + attempt.english;
    }
    return {{},
            Message{"no hay ninguna pantalla gráfica donde abrir la ventana (" + spanish +
                        "). Inicia el programa desde una sesión de escritorio.",
                    "no graphical display to open the window on (" + english +
                        "). Start the program from a desktop session."},
            false};
}

Message waylandLimits()
{
    return {"en Wayland sin X la ventana no se puede centrar ni fijar en su sitio, y el "
            "compositor decide sus botones",
            "on Wayland without X the window cannot be centred or pinned, and the compositor "
            "decides its buttons"};
}

} // namespace display_check
