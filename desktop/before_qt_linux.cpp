#include "before_qt.h"
#include "display_check.h"
#include "variable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace before_qt {

namespace {

// Qt's own test: a directory, not a link, the user's, 0700.
bool ownPrivateDirectory(const std::string &path)
{
    struct stat info {};
    return !path.empty() && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

bool isSocket(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Opens /dev/null on any of descriptors 0-2 that is closed: otherwise the X
// connection may become descriptor 2, and Qt's first warning goes into it.
void fillStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // open() takes the lowest free number, which is this one.
            if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd)
                std::_Exit(1);
        }
    }
}

// Points XDG_RUNTIME_DIR at a directory Qt accepts as it is (the user's own,
// mode 0700): anything else makes Qt create /tmp/runtime-$USER. Tries the
// variable, then /run/user/UID, then the home folder; refuses when none is.
std::optional<Message> settleRuntimeDir()
{
    const std::string given = variable("XDG_RUNTIME_DIR");
    if (ownPrivateDirectory(given))
        return std::nullopt;
    for (const std::string &candidate :
         {"/run/user/" + std::to_string(geteuid()), variable("HOME")}) {
        if (ownPrivateDirectory(candidate)) {
            setenv("XDG_RUNTIME_DIR", candidate.c_str(), 1);
            return std::nullopt;
        }
    }
    const std::string shown = given.empty() ? "(sin definir)" : given;
    const std::string shownEnglish = given.empty() ? "(not set)" : given;
    return Message{"XDG_RUNTIME_DIR " + shown +
                       " no es una carpeta tuya con permisos 0700, ni lo son /run/user/" +
                       std::to_string(geteuid()) +
                       " ni tu carpeta personal; el programa no crea ninguna. Inicia el "
                       "programa desde una sesión de escritorio.",
                   "XDG_RUNTIME_DIR " + shownEnglish +
                       " is not a directory of your own with mode 0700, nor is /run/user/" +
                       std::to_string(geteuid()) +
                       " or the home folder; the program creates none. Start the program "
                       "from a desktop session."};
}

// Without a session bus, libdbus would start dbus-launch and a bus daemon
// that outlive the program; give it an address that leads nowhere instead.
void keepOffMissingSessionBus()
{
    if (!variable("DBUS_SESSION_BUS_ADDRESS").empty())
        return;
    // libdbus's own default before it autolaunches.
    const std::string runtimeDir = variable("XDG_RUNTIME_DIR");
    if (!runtimeDir.empty() && isSocket(runtimeDir + "/bus"))
        return;
    // Not a socket: the connection fails at once and the screen-reader
    // bridge stays off.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}

} // namespace

std::optional<Message> prepare()
{
    fillStandardDescriptors();
    // Qt would abort with a core dump; a teacher needs to read what is missing.
    const display_check::Choice choice = display_check::choose(
        display_check::Environment::current(), display_check::Probes::system());
    if (choice.refusal)
        return choice.refusal;
    if (std::optional<Message> refusal = settleRuntimeDir())
        return refusal;
    keepOffMissingSessionBus();
    setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    if (choice.nativeWayland) {
        const Message limits = display_check::waylandLimits();
        std::fprintf(stderr, "evaluacion-historia: %s / %s\n", limits.spanish.c_str(),
                     limits.english.c_str());
    }
    return std::nullopt;
}

} // namespace before_qt
