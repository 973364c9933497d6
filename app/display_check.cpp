#include "display_check.h"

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

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Qt reads "-platform x" and "--platform x" alike, and the xcb plugin "-display x".
std::string option(int argc, char **argv, std::string_view name)
{
    std::string found;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == name)
            found = argv[++i];
    }
    return found;
}

std::vector<std::string> platformNames(const std::string &platform)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= platform.size()) {
        std::size_t end = platform.find(';', start);
        if (end == std::string::npos)
            end = platform.size();
        // "xcb:arguments" names the plugin before the colon.
        std::string entry = platform.substr(start, end - start);
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty())
            names.push_back(entry);
        start = end + 1;
    }
    return names;
}

struct Attempt {
    bool reached = false;
    std::string spanish;
    std::string english;
};

Attempt tryX(const Environment &environment, const Probes &probes)
{
    if (environment.xDisplay.empty())
        return {false, "X11: DISPLAY no está definida", "X11: DISPLAY is not set"};
    if (probes.openX(environment.xDisplay))
        return {true, {}, {}};
    return {false, "X11: no se pudo abrir la pantalla «" + environment.xDisplay + "»",
            "X11: cannot open display \"" + environment.xDisplay + "\""};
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
    if ((absolute || !environment.runtimeDir.empty()) &&
        probes.reachWayland(absolute ? name : environment.runtimeDir + '/' + name))
        return {true, {}, {}};
    if (environment.waylandDisplay.empty())
        return {false, "Wayland: WAYLAND_DISPLAY no está definida",
                "Wayland: WAYLAND_DISPLAY is not set"};
    if (!absolute && environment.runtimeDir.empty())
        return {false, "Wayland: XDG_RUNTIME_DIR no está definida",
                "Wayland: XDG_RUNTIME_DIR is not set"};
    const std::string path = absolute ? name : environment.runtimeDir + '/' + name;
    return {false, "Wayland: no hay ningún compositor en «" + path + "»",
            "Wayland: no compositor at \"" + path + "\""};
}

} // namespace

Environment Environment::current(int argc, char **argv)
{
    Environment environment;
    environment.platform = option(argc, argv, "-platform");
    if (environment.platform.empty())
        environment.platform = variable("QT_QPA_PLATFORM");
    environment.xDisplay = option(argc, argv, "-display");
    if (environment.xDisplay.empty())
        environment.xDisplay = variable("DISPLAY");
    environment.waylandDisplay = variable("WAYLAND_DISPLAY");
    environment.waylandSocket = variable("WAYLAND_SOCKET");
    environment.runtimeDir = variable("XDG_RUNTIME_DIR");
    return environment;
}

Probes Probes::system()
{
    return {
        [](const std::string &display) {
            xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
            const bool opened = xcb_connection_has_error(connection) == 0;
            xcb_disconnect(connection);
            return opened;
        },
        [](const std::string &socketPath) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (socketPath.size() >= sizeof address.sun_path)
                return false;
            std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return false;
            const bool reached =
                connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
            close(fd);
            return reached;
        },
    };
}

std::optional<Refusal> check(const Environment &environment, const Probes &probes)
{
    // Without a choice Qt tries X11, and Wayland where the session has it.
    std::vector<std::string> names = platformNames(environment.platform);
    if (names.empty())
        names = {"xcb", "wayland"};

    std::string spanish;
    std::string english;
    bool triedX = false;
    bool triedWayland = false;
    for (const std::string &name : names) {
        Attempt attempt;
        if (name == "xcb") {
            if (std::exchange(triedX, true))
                continue;
            attempt = tryX(environment, probes);
        } else if (name.starts_with("wayland")) {
            if (std::exchange(triedWayland, true))
                continue;
            attempt = tryWayland(environment, probes);
        } else {
            return std::nullopt;
        }
        if (attempt.reached)
            return std::nullopt;
        spanish += (spanish.empty() ? "" : "; ") + attempt.spanish;
        english += (english.empty() ? "" : "; ") + attempt.english;
    }
    return Refusal{"no hay ninguna pantalla gráfica donde abrir la ventana (" + spanish +
                       "). Inicie el programa desde una sesión de escritorio.",
                   "no graphical display to open the window on (" + english +
                       "). Start the program from a desktop session."};
}

} // namespace display_check
