#pragma once

#include "message.h"

#include <optional>
#include <string>

// Puts right what the program's environment may get wrong before Qt reads
// it, so that the toolkit neither hangs, aborts, writes files nor starts other
// programs. Plain C++, run before QApplication exists.
namespace start_environment {

// Opens /dev/null on any of descriptors 0-2 that is closed: otherwise the X
// connection may become descriptor 2, and Qt's first warning goes into it.
void fillStandardDescriptors();

// QT_SCALE_FACTOR as given, empty when unset: a refusal unless it is a
// finite number above 0.
std::optional<Message> checkScaleFactor(const std::string &value);

// Points XDG_RUNTIME_DIR at a directory Qt accepts as it is (the user's own,
// mode 0700): anything else makes Qt create /tmp/runtime-$USER. Tries the
// variable, then /run/user/UID, then the home folder; refuses when none is.
std::optional<Message> settleRuntimeDir();

// Without a session bus, libdbus would start dbus-launch and a bus daemon
// that outlive the program; give it an address that leads nowhere instead.
void keepOffMissingSessionBus();

} // namespace start_environment
