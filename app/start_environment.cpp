#include "start_environment.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace start_environment {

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

} // namespace start_environment
