// The real program on a real X server (Xvfb), with and without a window
// manager and a private session bus with the accessibility bus, checked
// from outside as another X client: the box first, the window centred or
// scaled to fit, whatever the window manager lets through taken back, no
// file written, no process left behind, and the hostile environments. The
// desktops, the program's runs and the X client are in desktop/.
#include "desktop.h"
#include "desktop/processes.h"
#include "desktop/program.h"
#include "desktop/session.h"
#include "desktop/timeouts.h"
#include "desktop/x_client.h"
#include "form1.h"
#include "shots.h"
#include "strace_log.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sys/prctl.h>
#include <unistd.h>

using namespace harness;

namespace {

// Something a pupil or another program does to the window, which it must
// take back; false if it could not be done at all.
using Perform = std::function<bool(const Desktop &, XClient &, xcb_window_t window, QRect frame)>;
struct WindowAction {
    const char *name = nullptr;
    Perform perform;
};

Perform configureRequest(uint16_t mask, std::array<quint32, 2> values)
{
    return [=](const Desktop &, XClient &x, xcb_window_t window, QRect) {
        x.configure(window, mask, values);
        return true;
    };
}

// Asks the window manager, as a pager or a panel would, to put the window
// in those states.
Perform stateRequest(const char *state, const char *second = nullptr)
{
    return [=](const Desktop &, XClient &x, xcb_window_t window, QRect) {
        enum : quint32 { Add = 1, FromUser = 2 };
        x.clientMessage(window, "_NET_WM_STATE",
                        {Add, x.atom(state), second ? x.atom(second) : 0, FromUser, 0});
        return true;
    };
}

// What a pupil does with the mouse on the title bar, as an xdotool script.
Perform onTitleBar(const QString &script)
{
    return [=](const Desktop &desktop, XClient &, xcb_window_t, QRect frame) {
        const QPoint title = frame.topLeft() + QPoint(frame.width() / 3, 8);
        return xdotool(desktop, QStringList{u"mousemove"_qs, QString::number(title.x()),
                                            QString::number(title.y())} +
                                    script.split(u' '));
    };
}

const WindowAction Actions[] = {
    {"move request", configureRequest(XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {40, 30})},
    // The pauses are the drag's own pace, as a hand moves.
    {"title-bar drag", onTitleBar(u"mousedown 1 mousemove_relative -- -30 -20 sleep 0.3 "
                                  u"mousemove_relative -- -60 -40 sleep 0.3 mouseup 1"_qs)},
    {"resize request",
     configureRequest(XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, {500, 300})},
    {"minimise",
     [](const Desktop &, XClient &x, xcb_window_t window, QRect) {
         enum : quint32 { IconicState = 3 };
         x.clientMessage(window, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
         return true;
     }},
    {"maximise", stateRequest("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")},
    {"full screen", stateRequest("_NET_WM_STATE_FULLSCREEN")},
    {"shade", stateRequest("_NET_WM_STATE_SHADED")},
    {"title-bar wheel", onTitleBar(u"click 4"_qs)},
};

const WindowAction &action(const char *name)
{
    return *std::find_if(std::begin(Actions), std::end(Actions),
                         [name](const WindowAction &a) { return qstrcmp(a.name, name) == 0; });
}

} // namespace

Q_DECLARE_METATYPE(WindowAction)

class tst_Desktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensCentredOrScaledToFit_data();
    void opensCentredOrScaledToFit();
    void asksForACloseBoxOnly_data();
    void asksForACloseBoxOnly();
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
    QTest::addColumn<WindowManager>("windowManager");
    for (WindowManager manager : WindowManagers) {
        for (QSize screen : {QSize(1366, 768), QSize(1024, 600), QSize(800, 600)})
            QTest::addRow("%dx%d, %s", screen.width(), screen.height(),
                          qPrintable(programOf(manager)))
                << screen << manager;
    }
    // A screen just the window's size: without a frame it fits unscaled.
    QTest::addRow("%dx%d without window manager", Form1::ClientSize.width(),
                  Form1::ClientSize.height())
        << Form1::ClientSize << WindowManager::None;
    QTest::newRow("800x600 without window manager") << QSize(800, 600) << WindowManager::None;
}

void tst_Desktop::opensCentredOrScaledToFit()
{
    QFETCH(QSize, screen);
    QFETCH(WindowManager, windowManager);
    Run run(screen, windowManager);
    QVERIFY2(run.desktop.failure.isEmpty(), qPrintable(run.desktop.failure));
    XClient &x = run.x;
    const auto window = run.startAndOpen(run.environment(), QProcess::ForwardedOutputChannel);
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
    // The looks reviewed for small screens have openbox's frame as it is.
    if (windowManager == WindowManager::Openbox)
        QCOMPARE(border, OpenboxFrame);
    const double fit = desktop::fitScale(QSizeF(Form1::ClientSize), border, QSizeF(area.size()));
    // The whole window scaled evenly by the largest factor that fits, and
    // not at all where it fits.
    if (fit == 1.0)
        QCOMPARE(client.size(), Form1::ClientSize);
    QVERIFY2(std::abs(client.width() - Form1::ClientSize.width() * fit) <= 1.5 &&
                 std::abs(client.height() - Form1::ClientSize.height() * fit) <= 1.5,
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
    // Nothing is wrong here, so there is nothing to say: a warning on every
    // start would hide the one that matters.
    endProgram(run.program);
    const QByteArray err = run.program.readAllStandardError();
    QVERIFY2(err.isEmpty(), err.constData());
}

void tst_Desktop::asksForACloseBoxOnly_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<WindowManager>("windowManager");
    for (WindowManager manager : WindowManagers) {
        for (QSize screen : {QSize(1366, 768), QSize(800, 600)})
            QTest::addRow("%dx%d, %s", screen.width(), screen.height(),
                          qPrintable(programOf(manager)))
                << screen << manager;
    }
}

void tst_Desktop::asksForACloseBoxOnly()
{
    QFETCH(QSize, screen);
    QFETCH(WindowManager, windowManager);
    Run run(screen, windowManager);
    QVERIFY2(run.desktop.failure.isEmpty(), qPrintable(run.desktop.failure));
    XClient &x = run.x;
    const auto window = run.startAndOpen(run.environment(), QProcess::ForwardedChannels);
    QVERIFY(window);
    restingFrame(x, *window);
    const QRect client = x.clientRect(*window);

    // Motif's hints: of the functions only close, and a title and border
    // without minimise, maximise or resize handles.
    enum : quint32 { Functions = 1, Decorations = 2 };
    enum : quint32 { FunctionClose = 32 };
    enum : quint32 { DecorAll = 1, DecorBorder = 2, DecorResizeHandle = 4, DecorTitle = 8 };
    enum : quint32 { DecorMinimise = 32, DecorMaximise = 64 };
    const QList<quint32> motif = x.cardinals(*window, "_MOTIF_WM_HINTS");
    QCOMPARE(motif.size(), 5);
    QCOMPARE(motif[0] & (Functions | Decorations), quint32(Functions | Decorations));
    QCOMPARE(motif[1], quint32(FunctionClose));
    QCOMPARE(motif[2] & (DecorTitle | DecorBorder), quint32(DecorTitle | DecorBorder));
    QCOMPARE(motif[2] & (DecorAll | DecorResizeHandle | DecorMinimise | DecorMaximise), 0u);

    // The size hints: as small as it is large, and that is the size it has.
    enum : quint32 { MinSize = 16, MaxSize = 32 };
    const QList<quint32> normal = x.cardinals(*window, "WM_NORMAL_HINTS");
    QVERIFY(normal.size() >= 9);
    QCOMPARE(normal[0] & (MinSize | MaxSize), quint32(MinSize | MaxSize));
    QCOMPARE(QSize(int(normal[5]), int(normal[6])), client.size());
    QCOMPARE(QSize(int(normal[7]), int(normal[8])), client.size());

    // What the window manager makes of them: it may close the window, and
    // no window manager offers to resize or maximise it. What each still
    // offers besides is taken back (takesBackWhatTheWindowManagerAllows).
    const QStringList allowed = x.atomNames(x.cardinals(*window, "_NET_WM_ALLOWED_ACTIONS"));
    QVERIFY2(allowed.contains(u"_NET_WM_ACTION_CLOSE"_qs), qPrintable(allowed.join(u' ')));
    for (const QString &refused : {u"_NET_WM_ACTION_RESIZE"_qs, u"_NET_WM_ACTION_MAXIMIZE_HORZ"_qs,
                                   u"_NET_WM_ACTION_MAXIMIZE_VERT"_qs})
        QVERIFY2(!allowed.contains(refused), qPrintable(allowed.join(u' ')));
}

void tst_Desktop::takesBackWhatTheWindowManagerAllows_data()
{
    QTest::addColumn<WindowManager>("windowManager");
    QTest::addColumn<WindowAction>("action");
    for (WindowManager manager : WindowManagers) {
        for (const WindowAction &action : Actions)
            QTest::addRow("%s, %s", action.name, qPrintable(programOf(manager)))
                << manager << action;
    }
    for (const char *name : {"move request", "resize request"})
        QTest::addRow("%s without window manager", name) << WindowManager::None << action(name);
}

void tst_Desktop::takesBackWhatTheWindowManagerAllows()
{
    QFETCH(WindowManager, windowManager);
    QFETCH(WindowAction, action);
    Run run(QSize(1366, 768), windowManager);
    QVERIFY2(run.desktop.failure.isEmpty(), qPrintable(run.desktop.failure));
    XClient &x = run.x;
    const auto window = run.startAndOpen(run.environment(), QProcess::ForwardedChannels);
    QVERIFY(window);
    const QRect home0 = restingFrame(x, *window);
    const QRect client0 = x.clientRect(*window);

    QVERIFY(action.perform(run.desktop, x, *window, home0));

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
    QCOMPARE(run.program.state(), QProcess::Running);
}

void tst_Desktop::keyboardSittingEndsCleanly()
{
    // With the accessibility bus running and the bridge on, as with a
    // screen reader; in the sanitizer build a leak makes the exit status 1.
    Run run(QSize(1366, 768), WindowManager::Openbox, true);
    QVERIFY2(run.desktop.failure.isEmpty(), qPrintable(run.desktop.failure));
    XClient &x = run.x;
    const auto window = run.startAndOpen(run.withBridge(), QProcess::ForwardedChannels);
    QVERIFY(window);
    // Back from the first choice to the last button (CONTINUAR), then from
    // the continuation page's first to CALIFICAR; grading puts focus on the
    // result, and Tab goes on to SALIR. Each step shows before the next.
    QByteArray look = x.pixels(x.clientRect(*window));
    keys(run.desktop, {u"shift+Tab"_qs, u"space"_qs});
    QVERIFY2(!(look = changedLook(x, *window, look)).isEmpty(), "CONTINUAR turned no page");
    keys(run.desktop, {u"shift+Tab"_qs, u"shift+Tab"_qs, u"space"_qs});
    QVERIFY2(!changedLook(x, *window, look).isEmpty(), "CALIFICAR showed no result");
    keys(run.desktop, {u"Tab"_qs, u"space"_qs});
    QVERIFY2(run.program.waitForFinished(StartTimeout), "SALIR did not end the program");
    QCOMPARE(run.program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.program.exitCode(), 0);
}

void tst_Desktop::screenReaderSitting()
{
    // A blind pupil's sitting read from outside over AT-SPI, as a screen
    // reader meets it: the passage, the result and the verdicts.
    Run run(QSize(1366, 768), WindowManager::Openbox, true);
    QVERIFY2(run.desktop.failure.isEmpty(), qPrintable(run.desktop.failure));
    const QProcessEnvironment env = run.withBridge();
    run.start(env);
    QVERIFY(boxWithKeyboard(run.x, run.program.processId()));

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
    // What it says of the scale comes after its X connection is up, which
    // must not have become descriptor 2.
    QTest::newRow("standard error closed, a scale factor cut")
        << u"exec \"$0\" 2>&-"_qs << QStringList{u"QT_SCALE_FACTOR=100"_qs} << -1 << QString();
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
    Run run(QSize(1366, 768), WindowManager::Openbox);
    QVERIFY2(run.desktop.failure.isEmpty(), qPrintable(run.desktop.failure));
    QProcessEnvironment env = run.environment();
    for (const QString &variable : variables)
        assign(env, QString(variable).replace(u"%1"_qs, run.desktop.display));
    QProcess &program = run.program;
    program.setProcessEnvironment(env);
    if (shell.isEmpty())
        program.start(programPath(), {});
    else
        program.start(u"/bin/sh"_qs, {u"-c"_qs, shell, programPath()});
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
    const auto window = run.openWindow();
    QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(window, qPrintable(err));
    const QRect frame = restingFrame(run.x, *window);
    QVERIFY(run.x.workArea().contains(frame));
    // Written before the window maps, but this process may see the window
    // before it reads the pipe.
    const bool said = QTest::qWaitFor(
        [&] {
            err += QString::fromUtf8(program.readAllStandardError());
            return err.contains(message);
        },
        SettleTimeout);
    QVERIFY2(said, qPrintable(err));
    // No picture larger than the screen: the whole process stays small.
    QFile procStatus(u"/proc/%1/status"_qs.arg(program.processId()));
    if (shell.isEmpty() && procStatus.open(QIODevice::ReadOnly)) {
        static const QRegularExpression rss(u"VmRSS:\\s+(\\d+) kB"_qs);
        const qint64 kib =
            rss.match(QString::fromLatin1(procStatus.readAll())).captured(1).toLongLong();
        QVERIFY2(kib < 600 * 1024, qPrintable(u"%1 MiB resident"_qs.arg(kib / 1024)));
    }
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
    Run run(QSize(1366, 768), WindowManager::Openbox, bus);
    QVERIFY2(run.desktop.failure.isEmpty(), qPrintable(run.desktop.failure));
    const Desktop &desktop = run.desktop;
    XClient &x = run.x;
    QProcessEnvironment env = bus ? run.withBridge() : run.environment();
    if (!runtimeDir)
        env.remove(u"XDG_RUNTIME_DIR"_qs);
    env.remove(u"LSAN_OPTIONS"_qs); // the suppressions file is a read of the source tree

    const QString program = programPath();
    const QString log = run.home.path + u"/trace"_qs;
    QProcess strace;
    strace.setProcessEnvironment(env);
    strace.setProcessChannelMode(QProcess::ForwardedChannels);
    strace.start(u"strace"_qs, {u"-f"_qs, u"-qq"_qs, u"-y"_qs, u"-o"_qs, log, u"-e"_qs,
                                u"trace=%file,%process"_qs, u"--"_qs, program});
    QVERIFY(strace.waitForStarted());
    // The program is strace's child; find it by its windows' owner.
    pid_t pid = 0;
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (pid_t candidate : descendants()) {
                if (commandOf(candidate).startsWith(program) &&
                    x.viewableWindow(candidate, BoxTitle)) {
                    pid = candidate;
                    return true;
                }
            }
            return false;
        },
        StartTimeout));
    // The screen-reader bridge connects after the box shows: the trace
    // holds what it does.
    if (bus)
        QVERIFY2(QTest::qWaitFor([&] { return desktop.onAccessibilityBus(pid); }, StartTimeout),
                 "the program never reached the accessibility bus");
    const auto window = openWindow(desktop, x, pid);
    QVERIFY(window);
    QVERIFY2(!changedLook(x, *window, {}).isEmpty(), "the window never came to rest");
    // Closing the window ends the program as the close box would.
    for (xcb_window_t window : x.windowsOf(pid))
        x.clientMessage(window, "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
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
    // The font system's caches may be written; the null device is no file.
    const QStringList writable{run.home.path + u"/cache/fontconfig/"_qs,
                               u"/var/cache/fontconfig/"_qs, u"/dev/null"_qs};
    for (const strace_log::Call &call :
         strace_log::read(QString::fromUtf8(file.readAll()), QDir::currentPath())) {
        // Starting another program counts even where it is not installed;
        // of the rest only what succeeded.
        if ((call.startsProgram() && call.path != program) ||
            (!call.startsProgram() && !call.failed() && call.writes() &&
             !strace_log::under(call.resolved, writable)))
            findings << call.name + u'(' + call.args + u") = "_qs + call.result;
    }
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_Desktop)
#include "tst_desktop.moc"
