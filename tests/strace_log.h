#pragma once

// Reads the log of `strace -f -y -o LOG`: each call with the path it names,
// its halves joined where strace split it between threads.
#include <QList>
#include <QString>

namespace strace_log {

struct Call {
    qint64 pid = 0;
    QString name;
    QString args;
    QString result;
    // The path the call names, made absolute as the kernel would.
    QString path;
    // The file the kernel opened (from -y), else the path: fonts and locale
    // data come through symbolic links into other packages' folders.
    QString resolved;

    bool failed() const { return result.startsWith(u'-'); }
    bool startsProgram() const;
    bool opensSocket() const;
    bool opens() const;
    // Creates, changes or removes a file, or opens one for writing.
    bool writes() const;
};

// workDir: the traced program's working directory, for relative paths.
QList<Call> read(const QString &log, const QString &workDir);

// Whether the path is one of the roots, or lies below one that ends in '/'.
bool under(const QString &path, const QStringList &roots);

} // namespace strace_log
