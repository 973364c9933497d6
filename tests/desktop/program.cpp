#include "program.h"

#include "processes.h"
#include "timeouts.h"

#include <QElapsedTimer>
#include <QTest>

namespace harness {

namespace {

// The value `read` gives once it has stayed the same for RestingTime, or
// the last one read when SettleTimeout passes first.
template <typename Read> auto resting(Read read)
{
    QElapsedTimer clock;
    clock.start();
    auto last = read();
    qint64 since = 0;
    while (clock.elapsed() - since < RestingTime && clock.elapsed() < SettleTimeout) {
        QTest::qWait(20);
        auto now = read();
        if (now != last) {
            last = std::move(now);
            since = clock.elapsed();
        }
    }
    return last;
}

} // namespace

QString programPath()
{
    return qEnvironmentVariable("EVAL_DESKTOP_PROGRAM", QString::fromUtf8(EVAL_PROGRAM));
}

const QString WindowTitle = u"EVALUACION DE LA UNIDAD DE HISTORIA"_qs;
const QString BoxTitle = u"Evaluación de Historia"_qs;

void endProgram(QProcess &program)
{
    if (program.state() != QProcess::NotRunning)
        endProcess(pid_t(program.processId()));
    program.waitForFinished(10000);
}

Run::Run(QSize screen, WindowManager manager, bool bus)
    : desktop(screen, manager, bus)
    , x(desktop.display)
{
}

Run::~Run()
{
    endProgram(program);
}

QProcessEnvironment Run::environment() const
{
    QProcessEnvironment env = desktop.environment();
    home.apply(env);
    return env;
}

QProcessEnvironment Run::withBridge() const
{
    QProcessEnvironment env = environment();
    env.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_qs, u"1"_qs);
    return env;
}

void Run::start(const QProcessEnvironment &env)
{
    program.setProcessEnvironment(env);
    program.start(programPath(), {});
}

std::optional<xcb_window_t> Run::openWindow()
{
    return harness::openWindow(desktop, x, program.processId());
}

std::optional<xcb_window_t> Run::startAndOpen(const QProcessEnvironment &env,
                                              QProcess::ProcessChannelMode mode)
{
    program.setProcessChannelMode(mode);
    start(env);
    return openWindow();
}

bool xdotool(const Desktop &desktop, const QStringList &script)
{
    QProcess process;
    process.setProcessEnvironment(desktop.environment());
    process.start(u"xdotool"_qs, script);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

void keys(const Desktop &desktop, const QStringList &names)
{
    // Once xdotool has ended, the server has queued every key for the
    // program in order: the next keys cannot overtake them.
    xdotool(desktop, QStringList{u"key"_qs, u"--delay"_qs, u"120"_qs} + names);
}

std::optional<xcb_window_t> boxWithKeyboard(XClient &x, qint64 pid)
{
    std::optional<xcb_window_t> box;
    if (!QTest::qWaitFor([&] { return bool(box = x.viewableWindow(pid, BoxTitle)); }, StartTimeout))
        return std::nullopt;
    // A window manager gives it the keyboard; without one, the pointer in
    // the middle of the screen lies over it. Keys typed after the focus
    // reach it after the focus, in the server's order.
    const bool managed = x.managed();
    if (!QTest::qWaitFor(
            [&] {
                return x.hasKeyboard(*box) &&
                       (!managed || x.cardinals(x.root(), "_NET_ACTIVE_WINDOW").value(0) == *box);
            },
            StartTimeout))
        return std::nullopt;
    return box;
}

std::optional<xcb_window_t> openWindow(const Desktop &desktop, XClient &x, qint64 pid)
{
    if (!boxWithKeyboard(x, pid))
        return std::nullopt;
    // The box comes first: the window is not shown until it is closed.
    if (x.viewableWindow(pid, WindowTitle))
        return std::nullopt;
    keys(desktop, {u"Return"_qs});
    std::optional<xcb_window_t> window;
    const bool shown = QTest::qWaitFor(
        [&] { return bool(window = x.viewableWindow(pid, WindowTitle)); }, StartTimeout);
    return shown ? window : std::nullopt;
}

QRect restingFrame(XClient &x, xcb_window_t window)
{
    return resting([&] {
        return x.viewable(window) && x.states(window).isEmpty() ? x.frameRect(window) : QRect();
    });
}

QByteArray changedLook(XClient &x, xcb_window_t window, const QByteArray &before)
{
    if (!QTest::qWaitFor([&] { return x.pixels(x.clientRect(window)) != before; }, SettleTimeout))
        return {};
    return resting([&] { return x.pixels(x.clientRect(window)); });
}

} // namespace harness
