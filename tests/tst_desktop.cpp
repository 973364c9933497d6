// The real program on a real X server (Xvfb), with and without a window
// manager (openbox) and a private session bus with the accessibility bus,
// checked from outside as another X client: the box first, the window
// centred or scaled to fit, whatever the window manager lets through taken
// back, no file written, no process left behind, and the hostile
// environments. Every server is this test's own, started here and ended by
// its process id; no display of the user's is touched.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Another build of the program can be checked by naming it.
const QString Program =
    qEnvironmentVariable("EVAL_DESKTOP_PROGRAM", QString::fromUtf8(EVAL_PROGRAM));
const QString WindowTitle = u"EVALUACION DE LA UNIDAD DE HISTORIA"_qs;
const QString BoxTitle = u"Evaluación de Historia"_qs;
constexpr QSize ClientSize{1118, 640};
// Bounds for a loaded 2-core machine running the sanitizer build.
constexpr int StartTimeout = 10000;
constexpr int SettleTimeout = 8000;

// Every live process and its parent.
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

// Every process below this one, by id: orphans come here too, as this test
// is their subreaper.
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

// Ends every process this test started that is still there, newest first,
// and reaps them.
void endAllStarted()
{
    QList<pid_t> pids = descendants();
    std::reverse(pids.begin(), pids.end());
    for (pid_t pid : pids)
        endProcess(pid);
}

// An X client of the test's own on the test's X server.
class XClient {
public:
    explicit XClient(const QString &display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
        if (ok())
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XClient() { xcb_disconnect(m_connection); }
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(m_connection, cookie, nullptr), &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QByteArray property(xcb_window_t window, const char *name)
    {
        const auto cookie = xcb_get_property(m_connection, 0, window, atom(name),
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    QList<quint32> cardinals(xcb_window_t window, const char *name)
    {
        const QByteArray data = property(window, name);
        QList<quint32> values(data.size() / 4);
        if (!values.isEmpty())
            memcpy(values.data(), data.constData(), size_t(values.size()) * 4);
        return values;
    }

    QList<xcb_window_t> children(xcb_window_t window)
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> reply(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr),
            &free);
        if (!reply)
            return {};
        const xcb_window_t *list = xcb_query_tree_children(reply.get());
        return QList<xcb_window_t>(list, list + xcb_query_tree_children_length(reply.get()));
    }

    bool viewable(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr),
            &free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The client area on the screen.
    QRect clientRect(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
            &free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> at(
            xcb_translate_coordinates_reply(
                m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0),
                nullptr),
            &free);
        if (!geometry || !at)
            return {};
        return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    }

    // What the screen shows at a point of the root window.
    quint32 pixel(QPoint at)
    {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                              int16_t(at.x()), int16_t(at.y()), 1, 1, ~0u),
                                nullptr),
            &free);
        if (!image || xcb_get_image_data_length(image.get()) < 4)
            return 0;
        quint32 value;
        memcpy(&value, xcb_get_image_data(image.get()), 4);
        return value & 0xFFFFFF;
    }

    QRect frameRect(xcb_window_t window)
    {
        const QList<quint32> extents = cardinals(window, "_NET_FRAME_EXTENTS");
        const QRect client = clientRect(window);
        if (extents.size() != 4)
            return client;
        return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                               int(extents[3]));
    }

    QRect workArea()
    {
        const QList<quint32> area = cardinals(m_root, "_NET_WORKAREA");
        if (area.size() >= 4)
            return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    }

    // The program's top-level windows, by their _NET_WM_PID, whether or not
    // a window manager framed them.
    QList<xcb_window_t> windowsOf(qint64 pid)
    {
        QList<xcb_window_t> found;
        // A window manager's frames hold the program's windows a level or two down.
        QList<xcb_window_t> level = children(m_root);
        QList<xcb_window_t> candidates = level;
        for (int depth = 1; depth < 3; ++depth) {
            QList<xcb_window_t> below;
            for (xcb_window_t window : level)
                below += children(window);
            candidates += below;
            level = below;
        }
        for (xcb_window_t window : candidates) {
            const QList<quint32> owner = cardinals(window, "_NET_WM_PID");
            if (owner.size() == 1 && owner[0] == quint32(pid))
                found.append(window);
        }
        return found;
    }

    std::optional<xcb_window_t> viewableWindow(qint64 pid, const QString &titleStart)
    {
        for (xcb_window_t window : windowsOf(pid)) {
            if (viewable(window) &&
                QString::fromUtf8(property(window, "_NET_WM_NAME")).startsWith(titleStart))
                return window;
        }
        return std::nullopt;
    }

    // The window's states but KWin's mark of the active window.
    QStringList states(xcb_window_t window)
    {
        QStringList names;
        const xcb_atom_t focused = atom("_NET_WM_STATE_FOCUSED");
        for (quint32 state : cardinals(window, "_NET_WM_STATE")) {
            if (state == focused)
                continue;
            std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&free)> reply(
                xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, state),
                                        nullptr),
                &free);
            if (reply)
                names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                             xcb_get_atom_name_name_length(reply.get()));
        }
        return names;
    }

    void clientMessage(xcb_window_t window, const char *type, std::array<quint32, 5> data)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(type);
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

    void configure(xcb_window_t window, uint16_t mask, std::array<quint32, 2> values)
    {
        xcb_configure_window(m_connection, window, mask, values.data());
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

// One desktop: an X server of the given size, optionally openbox and a
// private session bus with the accessibility bus on it.
struct Desktop {
    QString display;
    QString busAddress;
    QString failure;

    // windowManager: "openbox", "kwin_x11", "mutter" or empty for none.
    Desktop(QSize screen, const QString &windowManager, bool bus)
    {
        failure = startX(screen);
        if (failure.isEmpty() && !windowManager.isEmpty())
            failure = startWindowManager(windowManager);
        if (failure.isEmpty() && bus)
            failure = startBus();
    }
    ~Desktop()
    {
        endAllStarted();
        for (const auto &process : m_processes)
            process->waitForFinished(5000);
    }

    bool owns(pid_t pid) const
    {
        return std::any_of(m_processes.begin(), m_processes.end(),
                           [pid](const auto &process) { return process->processId() == pid; });
    }

    QProcessEnvironment environment() const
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

private:
    QString startX(QSize screen)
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

    QString startWindowManager(const QString &name)
    {
        QProcessEnvironment env = environment();
        // KWin and mutter write their settings and sockets: into a home of
        // the run's own. No compositing for KWin, which Xvfb has no GL for.
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            env.insert(QString::fromLatin1(variable), m_home.path());
        env.insert(u"KWIN_COMPOSE"_qs, u"N"_qs);
        const QStringList arguments = name == u"openbox" ? QStringList{u"--sm-disable"_qs}
                                      : name == u"mutter"
                                          ? QStringList{u"--x11"_qs, u"--sm-disable"_qs}
                                          : QStringList();
        QProcess *wm = start(name, arguments, env, name == u"mutter");
        XClient client(display);
        // Ready once it has said it runs on the root window.
        const bool ready =
            client.ok() &&
            QTest::qWaitFor(
                [&] {
                    return !client.property(client.root(), "_NET_SUPPORTING_WM_CHECK").isEmpty();
                },
                StartTimeout);
        return ready && wm->state() == QProcess::Running ? QString() : name + u" did not start"_qs;
    }

    QString startBus()
    {
        QProcess *bus = start(u"dbus-daemon"_qs, {u"--session"_qs, u"--nofork"_qs, u"--nosyslog"_qs,
                                                  u"--print-address=1"_qs});
        if (!QTest::qWaitFor([&] { return bus->canReadLine(); }, StartTimeout))
            return u"dbus-daemon did not start"_qs;
        busAddress = QString::fromLocal8Bit(bus->readLine()).trimmed();
        // The accessibility bus, as a desktop session has it.
        QProcessEnvironment env = environment();
        start(u"/usr/libexec/at-spi-bus-launcher"_qs, {u"--launch-immediately"_qs}, env);
        QDBusConnection connection = QDBusConnection::connectToBus(busAddress, u"desktop"_qs);
        const bool ready = QTest::qWaitFor(
            [&] { return connection.interface()->isServiceRegistered(u"org.a11y.Bus"_qs).value(); },
            StartTimeout);
        QDBusConnection::disconnectFromBus(u"desktop"_qs);
        return ready ? QString() : u"the accessibility bus did not start"_qs;
    }

    // quiet: its messages are not the test's (mutter's about the desktop
    // services a test has none of).
    QProcess *start(const QString &program, const QStringList &arguments,
                    std::optional<QProcessEnvironment> env = std::nullopt, bool quiet = false)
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

    std::vector<std::unique_ptr<QProcess>> m_processes;
    QTemporaryDir m_home;
};

// A home, caches and a runtime directory of the run's own, all 0700.
struct Home {
    QTemporaryDir dir;
    QString path;
    Home()
        : path(QFileInfo(dir.path()).canonicalFilePath())
    {
        for (const char *sub : {"home", "cache", "config", "runtime"}) {
            QDir(path).mkpath(QString::fromLatin1(sub));
            QFile::setPermissions(path + u'/' + QString::fromLatin1(sub),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    void apply(QProcessEnvironment &env) const
    {
        env.insert(u"HOME"_qs, path + u"/home"_qs);
        env.insert(u"XDG_CACHE_HOME"_qs, path + u"/cache"_qs);
        env.insert(u"XDG_CONFIG_HOME"_qs, path + u"/config"_qs);
        env.insert(u"XDG_RUNTIME_DIR"_qs, path + u"/runtime"_qs);
    }
};

// The program's environment with the screen-reader bridge on, as when a
// screen reader runs: the bus is the desktop's, the home a private one.
QProcessEnvironment withBridge(const Desktop &desktop, const Home &home)
{
    QProcessEnvironment env = desktop.environment();
    home.apply(env);
    env.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_qs, u"1"_qs);
    return env;
}

void keys(const Desktop &desktop, const QStringList &names)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(desktop.environment());
    xdotool.start(u"xdotool"_qs, QStringList{u"key"_qs, u"--delay"_qs, u"120"_qs} + names);
    xdotool.waitForFinished(30000);
}

// Waits for the program's instructions box to be up and to have the keyboard;
// returns the box.
std::optional<xcb_window_t> boxWithKeyboard(XClient &x, QProcess &program)
{
    std::optional<xcb_window_t> box;
    if (!QTest::qWaitFor(
            [&] { return bool(box = x.viewableWindow(program.processId(), BoxTitle)); },
            StartTimeout))
        return std::nullopt;
    // A window manager gives it the keyboard; without one, the pointer in
    // the middle of the screen lies over it.
    const bool managed = !x.property(x.root(), "_NET_SUPPORTING_WM_CHECK").isEmpty();
    if (!QTest::qWaitFor(
            [&] {
                return !managed || x.cardinals(x.root(), "_NET_ACTIVE_WINDOW").value(0) == *box;
            },
            StartTimeout))
        return std::nullopt;
    QTest::qWait(300);
    return box;
}

// Waits for the program's instructions box, closes it with Enter and waits
// for its window; returns the window.
std::optional<xcb_window_t> openWindow(const Desktop &desktop, XClient &x, QProcess &program)
{
    if (!boxWithKeyboard(x, program))
        return std::nullopt;
    // The box comes first: the window is not shown until it is closed.
    if (x.viewableWindow(program.processId(), WindowTitle))
        return std::nullopt;
    keys(desktop, {u"Return"_qs});
    std::optional<xcb_window_t> window;
    const bool shown = QTest::qWaitFor(
        [&] { return bool(window = x.viewableWindow(program.processId(), WindowTitle)); },
        StartTimeout);
    return shown ? window : std::nullopt;
}

// The frame's place once it has not changed for half a second.
QRect restingFrame(XClient &x, xcb_window_t window)
{
    QRect last;
    int stable = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QRect now = x.frameRect(window);
            stable =
                now == last && x.viewable(window) && x.states(window).isEmpty() ? stable + 1 : 0;
            last = now;
            return stable >= 5;
        },
        SettleTimeout);
    return last;
}

void startProgram(QProcess &program, const QProcessEnvironment &env,
                  const QStringList &arguments = {})
{
    program.setProcessEnvironment(env);
    program.start(Program, arguments);
}

void endProgram(QProcess &program)
{
    if (program.state() != QProcess::NotRunning)
        endProcess(pid_t(program.processId()));
    program.waitForFinished(10000);
}

} // namespace

class tst_Desktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensCentredOrScaledToFit_data();
    void opensCentredOrScaledToFit();
    void takesBackWhatTheWindowManagerAllows_data();
    void takesBackWhatTheWindowManagerAllows();
    void keyboardSittingEndsCleanly();
    void screenReaderSitting();
    void hostileEnvironments_data();
    void hostileEnvironments();
    void writesNothingAndLeavesNoProcess_data();
    void writesNothingAndLeavesNoProcess();
};

void tst_Desktop::initTestCase()
{
    for (const char *tool :
         {"Xvfb", "openbox", "kwin_x11", "mutter", "dbus-daemon", "xdotool", "strace"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(u"%1 is missing (tools/packages/test.txt lists it)"_qs.arg(
                     QString::fromLatin1(tool))));
    QVERIFY(QFile::exists(u"/usr/libexec/at-spi-bus-launcher"_qs));
    // Whatever the program leaves behind is handed to this test, not to init.
    QVERIFY(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
}

void tst_Desktop::cleanup()
{
    endAllStarted();
}

void tst_Desktop::opensCentredOrScaledToFit_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("windowManager");
    for (const QString &manager : {u"openbox"_qs, u"kwin_x11"_qs, u"mutter"_qs}) {
        for (QSize screen : {QSize(1366, 768), QSize(1024, 600), QSize(800, 600)})
            QTest::addRow("%dx%d, %s", screen.width(), screen.height(), qPrintable(manager))
                << screen << manager;
    }
    QTest::newRow("1118x640 without window manager") << QSize(1118, 640) << QString();
    QTest::newRow("800x600 without window manager") << QSize(800, 600) << QString();
}

void tst_Desktop::opensCentredOrScaledToFit()
{
    QFETCH(QSize, screen);
    QFETCH(QString, windowManager);
    Desktop desktop(screen, windowManager, false);
    QVERIFY2(desktop.failure.isEmpty(), qPrintable(desktop.failure));
    XClient x(desktop.display);
    Home home;
    QProcessEnvironment env = desktop.environment();
    home.apply(env);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(program, env);
    const auto window = openWindow(desktop, x, program);
    QVERIFY2(window, "the box and then the window did not appear in turn");

    const QRect frame = restingFrame(x, *window);
    const QRect client = x.clientRect(*window);
    const QRect area = x.workArea();
    QVERIFY2(area.contains(frame),
             qPrintable(u"frame %1,%2 %3x%4 outside the work area"_qs.arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    // Centred to the pixel, from the real frame.
    QVERIFY2(std::abs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1 &&
                 std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1,
             qPrintable(u"frame at %1,%2 %3x%4 in %5x%6"_qs.arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(area.width())
                            .arg(area.height())));
    const QMargins border(client.left() - frame.left(), client.top() - frame.top(),
                          frame.right() - client.right(), frame.bottom() - client.bottom());
    const double fit = std::min(
        1.0,
        std::min(double(area.width() - border.left() - border.right()) / ClientSize.width(),
                 double(area.height() - border.top() - border.bottom()) / ClientSize.height()));
    // The whole window scaled evenly by the largest factor that fits, and
    // not at all where it fits.
    if (fit == 1.0)
        QCOMPARE(client.size(), ClientSize);
    QVERIFY2(std::abs(client.width() - ClientSize.width() * fit) <= 1.5 &&
                 std::abs(client.height() - ClientSize.height() * fit) <= 1.5,
             qPrintable(
                 u"%1x%2 for a scale of %3"_qs.arg(client.width()).arg(client.height()).arg(fit)));
    // Its contents drawn smaller with it, not cut: the first page's yellow
    // button at the window's foot (576, 584, 529x41, its left end under
    // panel 4) shows where the scale puts it.
    // The style shades the button's yellow.
    const auto yellow = [](quint32 rgb) {
        return (rgb >> 16) > 0xE0 && ((rgb >> 8) & 0xFF) > 0xE0 && (rgb & 0xFF) < 0x90;
    };
    for (QPoint inside : {QPoint(610, 588), QPoint(1100, 620)}) {
        const QPoint shown = client.topLeft() + (QPointF(inside) * fit).toPoint();
        QTRY_VERIFY2_WITH_TIMEOUT(yellow(x.pixel(shown)),
                                  qPrintable(QString::number(x.pixel(shown), 16)), SettleTimeout);
    }
    endProgram(program);
}

void tst_Desktop::takesBackWhatTheWindowManagerAllows_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::addColumn<QString>("action");
    for (const QString &manager : {u"openbox"_qs, u"kwin_x11"_qs, u"mutter"_qs}) {
        for (const char *action : {"move request", "title-bar drag", "resize request", "minimise",
                                   "maximise", "full screen", "shade", "title-bar wheel"})
            QTest::addRow("%s, %s", action, qPrintable(manager))
                << manager << QString::fromLatin1(action);
    }
    for (const char *action : {"move request", "resize request"})
        QTest::addRow("%s without window manager", action)
            << QString() << QString::fromLatin1(action);
}

void tst_Desktop::takesBackWhatTheWindowManagerAllows()
{
    QFETCH(QString, windowManager);
    QFETCH(QString, action);
    Desktop desktop(QSize(1366, 768), windowManager, false);
    QVERIFY2(desktop.failure.isEmpty(), qPrintable(desktop.failure));
    XClient x(desktop.display);
    Home home;
    QProcessEnvironment env = desktop.environment();
    home.apply(env);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(program, env);
    const auto window = openWindow(desktop, x, program);
    QVERIFY(window);
    const QRect home0 = restingFrame(x, *window);
    const QRect client0 = x.clientRect(*window);

    enum : quint32 { Add = 1, FromUser = 2, IconicState = 3 };
    const QPoint title = home0.topLeft() + QPoint(home0.width() / 3, 8);
    if (action == u"move request") {
        x.configure(*window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {40, 30});
    } else if (action == u"resize request") {
        x.configure(*window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, {500, 300});
    } else if (action == u"minimise") {
        x.clientMessage(*window, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
    } else if (action == u"maximise") {
        x.clientMessage(*window, "_NET_WM_STATE",
                        {Add, x.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                         x.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), FromUser, 0});
    } else if (action == u"full screen") {
        x.clientMessage(*window, "_NET_WM_STATE",
                        {Add, x.atom("_NET_WM_STATE_FULLSCREEN"), 0, FromUser, 0});
    } else if (action == u"shade") {
        x.clientMessage(*window, "_NET_WM_STATE",
                        {Add, x.atom("_NET_WM_STATE_SHADED"), 0, FromUser, 0});
    } else {
        // What a pupil does with the mouse on the title bar.
        QProcess xdotool;
        xdotool.setProcessEnvironment(desktop.environment());
        QStringList script{u"mousemove"_qs, QString::number(title.x()), QString::number(title.y())};
        if (action == u"title-bar drag")
            script += {u"mousedown"_qs, u"1"_qs,   u"mousemove_relative"_qs,
                       u"--"_qs,        u"-30"_qs, u"-20"_qs,
                       u"sleep"_qs,     u"0.3"_qs, u"mousemove_relative"_qs,
                       u"--"_qs,        u"-60"_qs, u"-40"_qs,
                       u"sleep"_qs,     u"0.3"_qs, u"mouseup"_qs,
                       u"1"_qs};
        else
            script += {u"click"_qs, u"4"_qs};
        xdotool.start(u"xdotool"_qs, script);
        QVERIFY(xdotool.waitForFinished(30000));
    }

    // Back, whole and in the same place; the program still runs.
    const auto where = [&] {
        const QRect frame = x.frameRect(*window);
        const QRect client = x.clientRect(*window);
        return u"frame %1,%2 %3x%4, client %5,%6 %7x%8, %9, states %10"_qs.arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(client.x())
            .arg(client.y())
            .arg(client.width())
            .arg(client.height())
            .arg(x.viewable(*window) ? u"viewable"_qs : u"not viewable"_qs)
            .arg(x.states(*window).join(u' '));
    };
    const bool back = QTest::qWaitFor(
        [&] {
            return x.frameRect(*window) == home0 && x.clientRect(*window) == client0 &&
                   x.viewable(*window) && x.states(*window).isEmpty();
        },
        SettleTimeout);
    QVERIFY2(back, qPrintable(where()));
    QCOMPARE(restingFrame(x, *window), home0);
    QCOMPARE(program.state(), QProcess::Running);
    endProgram(program);
}

void tst_Desktop::keyboardSittingEndsCleanly()
{
    // With the accessibility bus running and the bridge on, as with a
    // screen reader; in the sanitizer build a leak makes the exit status 1.
    Desktop desktop(QSize(1366, 768), u"openbox"_qs, true);
    QVERIFY2(desktop.failure.isEmpty(), qPrintable(desktop.failure));
    XClient x(desktop.display);
    Home home;
    const QProcessEnvironment env = withBridge(desktop, home);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(program, env);
    QVERIFY(openWindow(desktop, x, program));
    // Back from the first choice to the last button (CONTINUAR), then from
    // the continuation page's first to CALIFICAR; grading puts focus on the
    // result, and Tab goes on to SALIR.
    keys(desktop, {u"shift+Tab"_qs, u"space"_qs});
    QTest::qWait(500);
    keys(desktop, {u"shift+Tab"_qs, u"shift+Tab"_qs, u"space"_qs});
    QTest::qWait(500);
    keys(desktop, {u"Tab"_qs, u"space"_qs});
    QVERIFY2(program.waitForFinished(StartTimeout), "SALIR did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void tst_Desktop::screenReaderSitting()
{
    // A blind pupil's sitting read from outside over AT-SPI, as a screen
    // reader meets it: the passage, the result and the verdicts.
    Desktop desktop(QSize(1366, 768), u"openbox"_qs, true);
    QVERIFY2(desktop.failure.isEmpty(), qPrintable(desktop.failure));
    XClient x(desktop.display);
    Home home;
    const QProcessEnvironment env = withBridge(desktop, home);
    QProcess program;
    startProgram(program, env);
    QVERIFY(boxWithKeyboard(x, program));

    // Debian's own Python: pyatspi is a Debian package, not a pip one.
    QProcess reader;
    reader.setProcessEnvironment(env);
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(u"/usr/bin/python3"_qs, {QStringLiteral(EVAL_ATSPI_SITTING)});
    QVERIFY2(reader.waitForFinished(120000), "the sitting over AT-SPI did not end");
    const QByteArray transcript = reader.readAll();
    QVERIFY2(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0,
             transcript.constData());
}

void tst_Desktop::hostileEnvironments_data()
{
    QTest::addColumn<QString>("shell"); // run through sh -c with "$0" as the program
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<int>("status"); // -1: the window opens and the program runs on
    QTest::addColumn<QString>("message");

    // Qt warns when the runtime directory is missing: its first write to
    // descriptor 2.
    QTest::newRow("standard error closed")
        << u"exec \"$0\" 2>&-"_qs << QStringList{u"XDG_RUNTIME_DIR="_qs} << -1 << QString();
    QTest::newRow("all three descriptors closed")
        << u"exec \"$0\" <&- >&- 2>&-"_qs << QStringList() << -1 << QString();
    QTest::newRow("screen the server does not have")
        << QString() << QStringList{u"DISPLAY=%1.5"_qs} << 1 << u"no tiene esa pantalla"_qs;
    QTest::newRow("scale factor 0")
        << QString() << QStringList{u"QT_SCALE_FACTOR=0"_qs} << 1 << u"QT_SCALE_FACTOR"_qs;
    QTest::newRow("scale factor -1")
        << QString() << QStringList{u"QT_SCALE_FACTOR=-1"_qs} << 1 << u"QT_SCALE_FACTOR"_qs;
    QTest::newRow("scale factor 100, shrunk to the screen")
        << QString() << QStringList{u"QT_SCALE_FACTOR=100"_qs} << -1 << u"mayor que la pantalla"_qs;
    QTest::newRow("platform that does not exist")
        << QString() << QStringList{u"QT_QPA_PLATFORM=bogus"_qs} << 1 << u"«bogus»"_qs;
    QTest::newRow("command line is not the toolkit's")
        << u"exec \"$0\" -platform bogus -reverse -display :9999"_qs << QStringList() << -1
        << QString();
    QTest::newRow("runtime directory unset, home private")
        << QString() << QStringList{u"XDG_RUNTIME_DIR="_qs} << -1 << QString();
}

void tst_Desktop::hostileEnvironments()
{
    QFETCH(QString, shell);
    QFETCH(QStringList, variables);
    QFETCH(int, status);
    QFETCH(QString, message);
    Desktop desktop(QSize(1366, 768), u"openbox"_qs, false);
    QVERIFY2(desktop.failure.isEmpty(), qPrintable(desktop.failure));
    XClient x(desktop.display);
    Home home;
    QProcessEnvironment env = desktop.environment();
    home.apply(env);
    for (const QString &variable : variables) {
        const QString assignment = QString(variable).replace(u"%1"_qs, desktop.display);
        const QString name = assignment.section(u'=', 0, 0);
        const QString value = assignment.section(u'=', 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess program;
    program.setProcessEnvironment(env);
    if (shell.isEmpty())
        program.start(Program, {});
    else
        program.start(u"/bin/sh"_qs, {u"-c"_qs, shell, Program});
    QVERIFY(program.waitForStarted());

    if (status >= 0) {
        QVERIFY2(program.waitForFinished(StartTimeout), "neither refused nor ended");
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() == 2 && lines[0].contains(message) &&
                     lines[0].startsWith(u"evaluacion-historia: "_qs) &&
                     lines[1].startsWith(u"evaluacion-historia: "_qs),
                 qPrintable(err));
        QVERIFY2(!err.contains(u"qt.qpa"_qs), qPrintable(err));
        return;
    }
    const auto window = openWindow(desktop, x, program);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(window, qPrintable(err));
    const QRect frame = restingFrame(x, *window);
    QVERIFY(x.workArea().contains(frame));
    QVERIFY2(err.contains(message), qPrintable(err));
    // No picture larger than the screen: the whole process stays small.
    QFile procStatus(u"/proc/%1/status"_qs.arg(program.processId()));
    if (shell.isEmpty() && procStatus.open(QIODevice::ReadOnly)) {
        static const QRegularExpression rss(u"VmRSS:\\s+(\\d+) kB"_qs);
        const qint64 kib =
            rss.match(QString::fromLatin1(procStatus.readAll())).captured(1).toLongLong();
        QVERIFY2(kib < 600 * 1024, qPrintable(u"%1 MiB resident"_qs.arg(kib / 1024)));
    }
    endProgram(program);
}

void tst_Desktop::writesNothingAndLeavesNoProcess_data()
{
    QTest::addColumn<bool>("bus");
    QTest::addColumn<bool>("runtimeDir");
    QTest::newRow("session bus with accessibility") << true << true;
    QTest::newRow("no session bus") << false << true;
    QTest::newRow("no session bus, no runtime directory") << false << false;
}

void tst_Desktop::writesNothingAndLeavesNoProcess()
{
    QFETCH(bool, bus);
    QFETCH(bool, runtimeDir);
    Desktop desktop(QSize(1366, 768), u"openbox"_qs, bus);
    QVERIFY2(desktop.failure.isEmpty(), qPrintable(desktop.failure));
    XClient x(desktop.display);
    Home home;
    QProcessEnvironment env = desktop.environment();
    home.apply(env);
    if (!runtimeDir)
        env.remove(u"XDG_RUNTIME_DIR"_qs);
    if (bus)
        env.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_qs, u"1"_qs);
    env.remove(u"LSAN_OPTIONS"_qs); // the suppressions file is a read of the source tree

    const QString log = home.path + u"/trace"_qs;
    QProcess strace;
    strace.setProcessEnvironment(env);
    strace.setProcessChannelMode(QProcess::ForwardedChannels);
    strace.start(u"strace"_qs, {u"-f"_qs, u"-qq"_qs, u"-o"_qs, log, u"-e"_qs,
                                u"trace=%file,%process"_qs, u"--"_qs, Program});
    QVERIFY(strace.waitForStarted());
    // The program is strace's child; find it by its windows' owner.
    std::optional<xcb_window_t> box;
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (pid_t pid : descendants()) {
                if (commandOf(pid).startsWith(Program) && (box = x.viewableWindow(pid, BoxTitle)))
                    return true;
            }
            return false;
        },
        StartTimeout));
    QTest::qWait(1500); // the screen-reader bridge connects after the box shows
    keys(desktop, {u"Return"_qs});
    QTest::qWait(1500);
    // Closing the window ends the program as the close box would.
    for (pid_t pid : descendants()) {
        if (commandOf(pid).startsWith(Program))
            for (xcb_window_t window : x.windowsOf(pid))
                x.clientMessage(window, "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
    }
    QVERIFY2(strace.waitForFinished(StartTimeout), "the program did not end on its close box");

    // Nothing of the program's own outlives it: what it started and left
    // would now be this test's own child, strace having ended.
    QStringList leftBehind;
    const QHash<pid_t, pid_t> tree = processTree();
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        // The accessibility registry is the session's, started for the first
        // application that asks for it, as on a desktop.
        const QString command = commandOf(it.key());
        if (it.value() == getpid() && !desktop.owns(it.key()) &&
            !command.startsWith(u"/usr/libexec/at-spi2-registryd"_qs))
            leftBehind << command;
    }
    QVERIFY2(leftBehind.isEmpty(), qPrintable(leftBehind.join(u'\n')));

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList findings;
    static const QRegularExpression call(u"^\\d+ +(\\w+)\\((.*)\\) += (-?\\d+)"_qs);
    static const QRegularExpression writing(u"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND"_qs);
    const QString fontCache = home.path + u"/cache/fontconfig/"_qs;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const auto m = call.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        const QString args = m.captured(2);
        // Starting another program counts even where it is not installed.
        if (name.startsWith(u"execve"_qs) && !args.startsWith(u'"' + Program + u'"')) {
            findings << line;
            continue;
        }
        // Of the rest only what succeeded, and the null device is no file.
        if (m.captured(3).startsWith(u'-') || args.contains(fontCache) ||
            args.contains(u"\"/var/cache/fontconfig/"_qs) ||
            args.startsWith(u"AT_FDCWD, \"/dev/null\""_qs))
            continue;
        else if (QStringList{u"mkdir"_qs, u"mkdirat"_qs, u"creat"_qs, u"unlink"_qs, u"unlinkat"_qs,
                             u"rename"_qs, u"renameat2"_qs, u"chmod"_qs}
                     .contains(name))
            findings << line;
        else if (name.startsWith(u"open"_qs) && args.contains(writing))
            findings << line;
    }
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_Desktop)
#include "tst_desktop.moc"
