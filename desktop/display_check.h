#pragma once

#include "message.h"

#include <functional>
#include <optional>
#include <string>

// Which platform Qt is to open the window on, decided before QApplication
// exists: Qt aborts with a core dump when its platform plugin is missing or
// cannot connect. The command line is not Qt's: only the environment counts.
namespace display_check {

// What decides which display Qt would connect to.
struct Environment {
    std::string platform;       // QT_QPA_PLATFORM, e.g. "wayland;xcb"
    std::string xDisplay;       // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string waylandSocket;  // WAYLAND_SOCKET: a connection handed over by the parent
    std::string runtimeDir;     // XDG_RUNTIME_DIR
    static Environment current();
};

enum class XServer { Unreachable, NoSuchScreen, Reachable };

// The connections that are tried and the plugins that are installed; tests
// put in their own.
struct Probes {
    std::function<XServer(const std::string &display)> openX;
    std::function<bool(const std::string &socketPath)> reachWayland;
    std::function<bool(const std::string &plugin)> hasPlugin; // "xcb", "wayland-egl"...
    static Probes system();
};

struct Choice {
    // The one platform to give Qt, arguments included ("xcb:nograb"); empty
    // when refused.
    std::string platform;
    std::optional<Message> refusal;
    // Native Wayland: no placing, no pinning.
    bool nativeWayland = false;
};

// An X server is preferred wherever Qt could use one, XWayland included, as
// only X lets the window be centred and pinned. Refuses only when every
// platform Qt would try is missing or unreachable; a platform without a
// display (offscreen, vnc, eglfs...) is left to Qt once its plugin is there.
Choice choose(const Environment &environment, const Probes &probes);

// What cannot hold on native Wayland, said in one line.
Message waylandLimits();

} // namespace display_check
