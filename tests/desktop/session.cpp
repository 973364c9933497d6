#include "session.h"

#include "processes.h"
#include "timeouts.h"
#include "x_client.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace harness {

namespace {

struct ManagerRun {
    WindowManager manager;
    const char16_t *program;
    QStringList arguments;
    // Its messages are not the test's (mutter's about the desktop services
    // a test has none of).
    bool quiet;
};

const ManagerRun &runOf(WindowManager manager)
{
    static const std::array<ManagerRun, 3> runs = {{
        {WindowManager::Openbox, u"openbox", {u"--sm-disable"_qs}, false},
        {WindowManager::KWin, u"kwin_x11", {}, false},
        {WindowManager::Mutter, u"mutter", {u"--x11"_qs, u"--sm-disable"_qs}, true},
    }};
    return *std::find_if(runs.begin(), runs.end(),
                         [manager](const ManagerRun &run) { return run.manager == manager; });
}

} // namespace

QString programOf(WindowManager manager)
{
    return manager == WindowManager::None ? QString() : QString::fromUtf16(runOf(manager).program);
}

Desktop::Desktop(QSize screen, WindowManager manager, bool bus)
{
    failure = startX(screen);
    if (failure.isEmpty() && manager != WindowManager::None)
        failure = startWindowManager(manager);
    if (failure.isEmpty() && bus)
        failure = startBus();
}

Desktop::~Desktop()
{
    endAllStarted();
    for (const auto &process : m_processes)
        process->waitForFinished(5000);
}

bool Desktop::owns(pid_t pid) const
{
    return std::any_of(m_processes.begin(), m_processes.end(),
                       [pid](const auto &process) { return process->processId() == pid; });
}

QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
          "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_SCALE_FACTOR", "XAUTHORITY"})
        env.remove(QString::fromLatin1(name));
    env.insert(u"DISPLAY"_qs, display);
    if (!busAddress.isEmpty())
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs, busAddress);
    return env;
}

bool Desktop::onAccessibilityBus(pid_t pid) const
{
    if (m_accessibilityAddress.isEmpty())
        return false;
    bool found = false;
    {
        QDBusConnection a11y = QDBusConnection::connectToBus(m_accessibilityAddress, u"a11y"_qs);
        QDBusConnectionInterface *bus = a11y.interface();
        if (bus && bus->isServiceRegistered(u"org.a11y.atspi.Registry"_qs).value()) {
            const QStringList names = bus->registeredServiceNames().value();
            found = std::any_of(names.begin(), names.end(), [&](const QString &name) {
                return name.startsWith(u':') && bus->servicePid(name).value() == uint(pid);
            });
        }
    }
    QDBusConnection::disconnectFromBus(u"a11y"_qs);
    return found;
}

QString Desktop::startX(QSize screen)
{
    // -displayfd: the server picks a free display and says it once it
    // accepts connections.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return u"pipe failed"_qs;
    QProcess *x = m_processes.emplace_back(std::make_unique<QProcess>()).get();
    x->setProgram(u"Xvfb"_qs);
    x->setArguments({u"-displayfd"_qs, QString::number(pipeFds[1]), u"-screen"_qs, u"0"_qs,
                     u"%1x%2x24"_qs.arg(screen.width()).arg(screen.height()), u"-nolisten"_qs,
                     u"tcp"_qs, u"-noreset"_qs});
    x->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    x->setChildProcessModifier([fd = pipeFds[0]] { close(fd); });
    x->start();
    close(pipeFds[1]);
    QByteArray number;
    const bool ready = QTest::qWaitFor(
        [&] {
            pollfd wait{pipeFds[0], POLLIN, 0};
            if (poll(&wait, 1, 50) > 0) {
                char c = 0;
                if (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
                    number += c;
                else
                    return true;
            }
            return x->state() == QProcess::NotRunning;
        },
        StartTimeout);
    close(pipeFds[0]);
    if (!ready || number.isEmpty())
        return u"Xvfb did not start"_qs;
    display = u":"_qs + QString::fromLatin1(number);
    return {};
}

QString Desktop::startWindowManager(WindowManager manager)
{
    const ManagerRun &run = runOf(manager);
    QProcessEnvironment env = environment();
    // KWin and mutter write their settings and sockets: into a home of
    // the run's own. No compositing for KWin, which Xvfb has no GL for.
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(variable), m_home.path());
    env.insert(u"KWIN_COMPOSE"_qs, u"N"_qs);
    const QString name = programOf(manager);
    QProcess *wm = start(name, run.arguments, env, run.quiet);
    XClient client(display);
    // Ready once it has said it runs on the root window.
    const bool ready =
        client.ok() && QTest::qWaitFor([&] { return client.managed(); }, StartTimeout);
    return ready && wm->state() == QProcess::Running ? QString() : name + u" did not start"_qs;
}

QString Desktop::startBus()
{
    QProcess *bus = start(u"dbus-daemon"_qs, {u"--session"_qs, u"--nofork"_qs, u"--nosyslog"_qs,
                                              u"--print-address=1"_qs});
    if (!QTest::qWaitFor([&] { return bus->canReadLine(); }, StartTimeout))
        return u"dbus-daemon did not start"_qs;
    busAddress = QString::fromLocal8Bit(bus->readLine()).trimmed();
    // The accessibility bus, as a desktop session has it.
    QProcessEnvironment env = environment();
    start(u"/usr/libexec/at-spi-bus-launcher"_qs, {u"--launch-immediately"_qs}, env);
    {
        QDBusConnection connection = QDBusConnection::connectToBus(busAddress, u"desktop"_qs);
        if (QTest::qWaitFor(
                [&] {
                    return connection.interface()->isServiceRegistered(u"org.a11y.Bus"_qs).value();
                },
                StartTimeout)) {
            const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
                u"org.a11y.Bus"_qs, u"/org/a11y/bus"_qs, u"org.a11y.Bus"_qs, u"GetAddress"_qs));
            m_accessibilityAddress = reply.arguments().value(0).toString();
        }
    }
    QDBusConnection::disconnectFromBus(u"desktop"_qs);
    return m_accessibilityAddress.isEmpty() ? u"the accessibility bus did not start"_qs : QString();
}

QProcess *Desktop::start(const QString &program, const QStringList &arguments,
                         std::optional<QProcessEnvironment> env, bool quiet)
{
    QProcess *process = m_processes.emplace_back(std::make_unique<QProcess>()).get();
    process->setProcessEnvironment(env ? *env : environment());
    if (quiet) {
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
    } else {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    process->start(program, arguments);
    return process;
}

Home::Home()
    : path(QFileInfo(dir.path()).canonicalFilePath())
{
    for (const char *sub : {"home", "cache", "config", "runtime"}) {
        QDir(path).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(path + u'/' + QString::fromLatin1(sub),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void Home::apply(QProcessEnvironment &env) const
{
    env.insert(u"HOME"_qs, path + u"/home"_qs);
    env.insert(u"XDG_CACHE_HOME"_qs, path + u"/cache"_qs);
    env.insert(u"XDG_CONFIG_HOME"_qs, path + u"/config"_qs);
    env.insert(u"XDG_RUNTIME_DIR"_qs, path + u"/runtime"_qs);
}

void assign(QProcessEnvironment &env, const QString &assignment)
{
    const QString name = assignment.section(u'=', 0, 0);
    const QString value = assignment.section(u'=', 1);
    if (value.isEmpty())
        env.remove(name);
    else
        env.insert(name, value);
}

} // namespace harness
