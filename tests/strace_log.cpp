#include "strace_log.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace strace_log {

namespace {

const QStringList WritingCalls = {
    u"creat"_qs,     u"mkdir"_qs,       u"mkdirat"_qs,      u"rmdir"_qs,     u"unlink"_qs,
    u"unlinkat"_qs,  u"rename"_qs,      u"renameat"_qs,     u"renameat2"_qs, u"link"_qs,
    u"linkat"_qs,    u"symlink"_qs,     u"symlinkat"_qs,    u"truncate"_qs,  u"chmod"_qs,
    u"fchmodat"_qs,  u"chown"_qs,       u"lchown"_qs,       u"fchownat"_qs,  u"utime"_qs,
    u"utimes"_qs,    u"utimensat"_qs,   u"mknod"_qs,        u"mknodat"_qs,   u"setxattr"_qs,
    u"lsetxattr"_qs, u"removexattr"_qs, u"lremovexattr"_qs,
};
const QStringList NetworkCalls = {u"socket"_qs, u"socketpair"_qs, u"connect"_qs, u"bind"_qs,
                                  u"listen"_qs};
const QStringList OpeningCalls = {u"open"_qs, u"openat"_qs, u"openat2"_qs};

} // namespace

bool Call::startsProgram() const
{
    return name == u"execve" || name == u"execveat";
}

bool Call::opensSocket() const
{
    return NetworkCalls.contains(name);
}

bool Call::opens() const
{
    return OpeningCalls.contains(name);
}

bool Call::writes() const
{
    static const QRegularExpression forWriting(u"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND"_qs);
    return WritingCalls.contains(name) || (opens() && args.contains(forWriting));
}

QList<Call> read(const QString &log, const QString &workDir)
{
    static const QRegularExpression call(u"^(\\d+) +(\\w+)\\((.*)\\) += (.*)$"_qs);
    static const QRegularExpression quoted(u"\"((?:[^\"\\\\]|\\\\.)*)\""_qs);
    static const QRegularExpression dirFd(u"^(?:\\d+<([^>]*)>|AT_FDCWD)"_qs);
    static const QRegularExpression fdPath(u"^\\d+<(.*)>"_qs);
    static const QRegularExpression unfinished(u"^(\\d+) +(.*) <unfinished \\.\\.\\.>$"_qs);
    static const QRegularExpression resumed(u"^(\\d+) +<\\.\\.\\. \\w+ resumed>(.*)$"_qs);

    QList<Call> calls;
    QHash<QString, QString> pending; // by pid: the first half of a split call
    for (QString line : log.split(u'\n', Qt::SkipEmptyParts)) {
        if (const auto m = unfinished.match(line); m.hasMatch()) {
            pending[m.captured(1)] = m.captured(2);
            continue;
        }
        if (const auto m = resumed.match(line); m.hasMatch())
            line = m.captured(1) + u' ' + pending.take(m.captured(1)) + m.captured(2);
        const auto m = call.match(line);
        if (!m.hasMatch())
            continue;
        Call c{m.captured(1).toLongLong(), m.captured(2), m.captured(3), m.captured(4), {}, {}};
        QString path = quoted.match(c.args).captured(1);
        if (QDir::isRelativePath(path)) {
            const QString base = dirFd.match(c.args).captured(1);
            path = QDir(base.isEmpty() ? workDir : base).filePath(path);
        }
        c.path = QDir::cleanPath(path);
        const auto opened = fdPath.match(c.result);
        c.resolved = opened.hasMatch() ? QDir::cleanPath(opened.captured(1)) : c.path;
        calls << c;
    }
    return calls;
}

bool under(const QString &path, const QStringList &roots)
{
    return std::any_of(roots.begin(), roots.end(), [&](const QString &root) {
        if (root.endsWith(u'/'))
            return path.startsWith(root) || path == root.chopped(1);
        return path == root;
    });
}

} // namespace strace_log
