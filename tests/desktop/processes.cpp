#include "processes.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace harness {

QHash<pid_t, pid_t> processTree()
{
    QHash<pid_t, pid_t> parent;
    for (const QString &entry : QDir(u"/proc"_qs).entryList(QDir::Dirs)) {
        bool ok = false;
        const pid_t pid = entry.toInt(&ok);
        if (!ok)
            continue;
        QFile stat(u"/proc/%1/stat"_qs.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] != "Z")
            parent.insert(pid, pid_t(fields[1].toInt()));
    }
    return parent;
}

QList<pid_t> descendants()
{
    const QHash<pid_t, pid_t> parent = processTree();
    QList<pid_t> found;
    QList<pid_t> frontier{getpid()};
    while (!frontier.isEmpty()) {
        const pid_t current = frontier.takeFirst();
        for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
            if (it.value() == current) {
                found.append(it.key());
                frontier.append(it.key());
            }
        }
    }
    return found;
}

QString commandOf(pid_t pid)
{
    QFile file(u"/proc/%1/cmdline"_qs.arg(pid));
    return file.open(QIODevice::ReadOnly)
               ? QString::fromLocal8Bit(file.readAll().replace('\0', ' '))
               : QString();
}

void endProcess(pid_t pid)
{
    ::kill(pid, SIGTERM);
    if (!QTest::qWaitFor([pid] { return ::kill(pid, 0) != 0; }, 3000))
        ::kill(pid, SIGKILL);
}

void endAllStarted()
{
    QList<pid_t> pids = descendants();
    std::reverse(pids.begin(), pids.end());
    for (pid_t pid : pids)
        endProcess(pid);
}

} // namespace harness
