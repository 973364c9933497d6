#include "start_environment.h"

#include "variable.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace start_environment {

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

} // namespace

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

std::optional<Message> checkScaleFactor(const std::string &value)
{
    if (value.empty())
        return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const double factor = std::strtod(value.c_str(), &end);
    if (errno == 0 && end == value.c_str() + value.size() && std::isfinite(factor) && factor > 0)
        return std::nullopt;
    return Message{"QT_SCALE_FACTOR=«" + value +
                       "» no es una escala válida: debe ser un número mayor que 0, como 1 o 1.5",
                   "QT_SCALE_FACTOR=\"" + value +
                       "\" is not a usable scale: it must be a number above 0, such as 1 or 1.5"};
}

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

} // namespace start_environment
