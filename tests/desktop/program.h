#pragma once

// The program under test on a desktop of the test's own: started, its box
// closed from the keyboard, its window found and watched from outside.
#include "session.h"
#include "x_client.h"

#include <QProcess>
#include <QRect>
#include <QStringList>
#include <optional>

namespace harness {

// The built program, or another build named by EVAL_DESKTOP_PROGRAM.
QString programPath();
extern const QString WindowTitle;
extern const QString BoxTitle;

void endProgram(QProcess &program);

// Keys typed on the desktop's keyboard, as a pupil types them.
void keys(const Desktop &desktop, const QStringList &names);
// An xdotool script run on the desktop, for what a pupil does with the mouse.
bool xdotool(const Desktop &desktop, const QStringList &script);

// What each case needs: a desktop of its own, an X client on it, a home
// for the program and the program's process, which ends with the run.
struct Run {
    Run(QSize screen, WindowManager manager, bool bus = false);
    ~Run();

    Desktop desktop;
    XClient x;
    Home home;
    QProcess program;

    // The program's environment: the desktop's, with the home.
    QProcessEnvironment environment() const;
    // The same with the screen-reader bridge on, as when a screen reader runs.
    QProcessEnvironment withBridge() const;
    void start(const QProcessEnvironment &env);
    // openWindow() for this run's program.
    std::optional<xcb_window_t> openWindow();
    // The three at once: the program started with its output sent as `mode`
    // says, its box closed and its window found.
    std::optional<xcb_window_t> startAndOpen(const QProcessEnvironment &env,
                                             QProcess::ProcessChannelMode mode);
};

// Waits for the program's instructions box to be up and to have the
// keyboard; returns the box.
std::optional<xcb_window_t> boxWithKeyboard(XClient &x, qint64 pid);
// Waits for the program's instructions box, closes it with Enter and waits
// for its window; empty unless the box came first and then the window.
std::optional<xcb_window_t> openWindow(const Desktop &desktop, XClient &x, qint64 pid);

// The frame's place once it has not changed, the window viewable and in no
// state, for RestingTime; the last place seen if it never rests.
QRect restingFrame(XClient &x, xcb_window_t window);
// What the window shows once it differs from `before` and has stopped
// changing; empty if it never did.
QByteArray changedLook(XClient &x, xcb_window_t window, const QByteArray &before);

} // namespace harness
