#pragma once

#include <functional>
#include <optional>
#include <string>

// Whether the window has a display to open on, decided before QApplication
// exists: Qt aborts with a core dump when its platform plugin cannot connect.
namespace display_check {

// What decides which display Qt would connect to.
struct Environment {
    std::string platform;       // -platform or QT_QPA_PLATFORM, e.g. "wayland;xcb"
    std::string xDisplay;       // -display or DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string waylandSocket;  // WAYLAND_SOCKET: a connection handed over by the parent
    std::string runtimeDir;     // XDG_RUNTIME_DIR
    static Environment current(int argc, char **argv);
};

// The connections that are tried; tests put in their own.
struct Probes {
    std::function<bool(const std::string &display)> openX;
    std::function<bool(const std::string &socketPath)> reachWayland;
    static Probes system();
};

// Why the window cannot open, in the program's language and in English.
struct Refusal {
    std::string spanish;
    std::string english;
};

// Refuses only when every display platform Qt would try is unreachable; any
// other platform (offscreen, vnc, eglfs...) is left to Qt.
std::optional<Refusal> check(const Environment &environment, const Probes &probes);

} // namespace display_check
