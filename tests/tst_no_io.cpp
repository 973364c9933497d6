// Runs the built program under strace on the offscreen platform until it
// rests at its instructions box (every control is built by then), ends it,
// and reads the trace: no socket, no file written but the font system's
// cache, no file read but the toolkit's and the system's own, no other
// program started.
#include "strace_log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace {

struct Trace {
    QStringList findings; // what the traced program must not do, one per line
    qint64 pid = 0;       // of the program, from its first line
    bool openedPlatformPlugin = false;
};

// Paths whose reading is the loader's, the toolkit's or the system's own.
// A prefix ending in '/' allows the directory itself and everything below.
const QStringList ReadableRoots = {
    // The dynamic loader and the shared libraries, Qt's plugins among them.
    u"/etc/ld.so.cache"_qs,
    u"/etc/ld.so.preload"_qs,
    u"/lib/"_qs,
    u"/lib64/"_qs,
    u"/usr/lib/"_qs,
    u"/usr/lib64/"_qs,
    u"/usr/local/lib/"_qs,
    // Fontconfig: its configuration, the system's fonts and its caches.
    u"/etc/fonts/"_qs,
    u"/usr/share/fontconfig/"_qs,
    u"/usr/share/fonts/"_qs,
    u"/usr/local/share/fonts/"_qs,
    u"/var/cache/fontconfig/"_qs,
    // Locale, time zone and keyboard data.
    u"/usr/share/locale/"_qs,
    u"/usr/share/i18n/"_qs,
    u"/etc/localtime"_qs,
    u"/usr/share/zoneinfo/"_qs,
    u"/usr/share/X11/"_qs,
    // Qt's own data and system-wide configuration, and the icon theme the
    // window's icon is looked up in.
    u"/usr/share/qt6/"_qs,
    u"/etc/xdg/QtProject/"_qs,
    u"/usr/share/icons/"_qs,
    // What the C and sanitizer runtimes read about the process and the CPUs.
    u"/proc/self/"_qs,
    u"/proc/thread-self/"_qs,
    u"/proc/sys/"_qs,
    u"/proc/cpuinfo"_qs,
    u"/proc/meminfo"_qs,
    u"/sys/devices/system/cpu/"_qs,
    u"/sys/fs/cgroup/"_qs,
    u"/dev/null"_qs,
    u"/dev/urandom"_qs,
};

// Reads an strace -f -y log; writable are the roots where writing is allowed.
Trace readTrace(const QString &log, const QString &program, const QString &workDir,
                const QStringList &writable, const QStringList &readable)
{
    using strace_log::under;
    Trace trace;
    for (const strace_log::Call &call : strace_log::read(log, workDir)) {
        if (!trace.pid)
            trace.pid = call.pid;
        // A read may be allowed by the name it was opened by or by the file
        // the kernel resolved it to; a write only by the latter.
        if (call.startsProgram()) {
            if (call.path != program)
                trace.findings << u"starts another program: "_qs + call.path;
        } else if (call.opensSocket()) {
            trace.findings << u"opens a socket: "_qs + call.name + u'(' + call.args + u')';
        } else if (call.writes()) {
            if (!under(call.resolved, writable))
                trace.findings << u"writes: "_qs + call.name + u' ' + call.resolved;
        } else if (call.opens()) {
            if (call.resolved.endsWith(u"/platforms/libqoffscreen.so"_qs))
                trace.openedPlatformPlugin = true;
            const QString procOfItsOwn = u"/proc/%1/"_qs.arg(call.pid);
            if (call.resolved != program && !call.resolved.startsWith(procOfItsOwn) &&
                !under(call.path, readable) && !under(call.resolved, readable))
                trace.findings << u"reads: "_qs + call.resolved;
        }
    }
    return trace;
}

} // namespace

class tst_NoIo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void trace_data();
    void trace();

private:
    QString m_strace;
};

void tst_NoIo::initTestCase()
{
    m_strace = QStandardPaths::findExecutable(u"strace"_qs);
    QVERIFY2(!m_strace.isEmpty(), "strace is missing (tools/packages/test.txt lists it)");
}

void tst_NoIo::trace_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected"); // beginnings of the findings, in order

    QTest::newRow("the program") << QString::fromUtf8(EVAL_PROGRAM) << QStringList()
                                 << QStringList();
    // The same check must see each forbidden thing when it happens.
    const QString ownSource = QFileInfo(QStringLiteral(__FILE__)).canonicalFilePath();
    QTest::newRow("an offender") << QString::fromUtf8(EVAL_OFFENDER) << QStringList{ownSource}
                                 << QStringList{u"opens a socket: socket(AF_INET"_qs,
                                                u"writes: openat "_qs, u"reads: "_qs + ownSource};
}

void tst_NoIo::trace()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);

    // A home of its own, so that nothing of the machine's user is read or
    // written by chance, and so that the font cache lands where it may.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString work = QFileInfo(dir.path()).canonicalFilePath();
    for (const char *sub : {"home", "config", "cache", "data", "runtime"})
        QVERIFY(QDir(work).mkpath(QString::fromLatin1(sub)));
    QFile::setPermissions(work + u"/runtime"_qs,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    env.insert(u"HOME"_qs, work + u"/home"_qs);
    env.insert(u"XDG_CONFIG_HOME"_qs, work + u"/config"_qs);
    env.insert(u"XDG_CACHE_HOME"_qs, work + u"/cache"_qs);
    env.insert(u"XDG_DATA_HOME"_qs, work + u"/data"_qs);
    env.insert(u"XDG_RUNTIME_DIR"_qs, work + u"/runtime"_qs);
    // The program is ended before it could exit, so no leak check runs; the
    // suppressions file would only be a read of the source tree.
    env.remove(u"LSAN_OPTIONS"_qs);

    const QString log = work + u"/trace"_qs;
    QProcess strace;
    strace.setProcessEnvironment(env);
    strace.setWorkingDirectory(work);
    strace.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    strace.start(m_strace,
                 QStringList{u"-f"_qs, u"-qq"_qs, u"-z"_qs, u"-y"_qs, u"-o"_qs, log, u"-e"_qs,
                             u"trace=%file,%network,%process"_qs, u"--"_qs, program} +
                     arguments);
    QVERIFY2(strace.waitForStarted(), qPrintable(strace.errorString()));

    // At rest once the trace stops growing: waiting in the message box, it
    // makes no more calls of these kinds.
    QElapsedTimer clock;
    clock.start();
    qint64 lastSize = -1;
    qint64 quietSince = 0;
    while (clock.elapsed() < 60000 && strace.state() == QProcess::Running) {
        strace.waitForFinished(250);
        const qint64 size = QFileInfo(log).size();
        if (size != lastSize) {
            lastSize = size;
            quietSince = clock.elapsed();
        } else if (clock.elapsed() >= 3000 && clock.elapsed() - quietSince >= 1500) {
            break;
        }
    }
    const bool stillRunning = strace.state() == QProcess::Running;

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    Trace trace =
        readTrace(QString::fromUtf8(file.readAll()), QFileInfo(program).canonicalFilePath(), work,
                  {work + u"/cache/fontconfig/"_qs, u"/var/cache/fontconfig/"_qs}, ReadableRoots);
    if (trace.pid > 0) {
        ::kill(pid_t(trace.pid), SIGTERM);
        if (!strace.waitForFinished(5000))
            ::kill(pid_t(trace.pid), SIGKILL);
    }
    QVERIFY(strace.state() == QProcess::NotRunning || strace.waitForFinished(10000));
    QVERIFY2(stillRunning, "the program ended by itself instead of waiting");
    QVERIFY2(trace.pid > 0, "empty trace");

    if (expected.isEmpty()) {
        QVERIFY2(trace.openedPlatformPlugin, "the trace never reached the offscreen platform");
        QVERIFY2(trace.findings.isEmpty(), qPrintable(trace.findings.join(u'\n')));
        return;
    }
    QCOMPARE(trace.findings.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(trace.findings.at(i).startsWith(expected.at(i)), qPrintable(trace.findings.at(i)));
}

QTEST_GUILESS_MAIN(tst_NoIo)
#include "tst_no_io.moc"
