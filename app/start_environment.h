#pragma once

#include "message.h"

#include <optional>
#include <string>

// What the program itself reads of its environment before Qt does; the
// platform's own needs are before_qt.h's. Plain C++, run before QApplication
// exists.
namespace start_environment {

// QT_SCALE_FACTOR as given, empty when unset: a refusal unless it is a
// finite number above 0.
std::optional<Message> checkScaleFactor(const std::string &value);

} // namespace start_environment
