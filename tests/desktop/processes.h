#pragma once

// The processes a desktop test starts: found through /proc, since the
// program and what it may start are not all QProcess children of the test.
#include <QHash>
#include <QList>
#include <QString>
#include <sys/types.h>

namespace harness {

// Every live process and its parent.
QHash<pid_t, pid_t> processTree();

// Every process below this one, by id: orphans come here too, as the test
// is their subreaper.
QList<pid_t> descendants();

QString commandOf(pid_t pid);

// SIGTERM, then SIGKILL after three seconds.
void endProcess(pid_t pid);

// Ends every process this test started that is still there, newest first,
// and reaps them.
void endAllStarted();

} // namespace harness
