#include "before_qt.h"

namespace before_qt {

// Qt has one platform on Windows, which needs no display found, no runtime
// folder and no session bus; a program started without a console has no
// standard descriptors for Qt's connections to take.
std::optional<Message> prepare()
{
    return std::nullopt;
}

} // namespace before_qt
