#pragma once

// One desktop of the test's own: an X server of a given size, optionally a
// window manager and a private session bus with the accessibility bus on
// it. Every process is started here and ended by its id; no display of the
// user's is touched.
#include <QMetaType>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace harness {

enum class WindowManager { None, Openbox, KWin, Mutter };
// Each of them, for a table's rows: openbox, and KDE's and GNOME's on X.
constexpr std::array<WindowManager, 3> WindowManagers = {
    WindowManager::Openbox, WindowManager::KWin, WindowManager::Mutter};
// Its program's name, empty for none.
QString programOf(WindowManager manager);

class Desktop {
public:
    Desktop(QSize screen, WindowManager manager, bool bus);
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // Empty once everything asked for runs; otherwise what did not start.
    QString failure;
    QString display;
    QString busAddress;

    bool owns(pid_t pid) const;
    // The environment of a program on this desktop, none of the caller's
    // display, bus or scale in it.
    QProcessEnvironment environment() const;
    // Whether the process holds a connection to the accessibility bus and
    // the accessibility registry runs there: a screen reader can then see it.
    bool onAccessibilityBus(pid_t pid) const;

private:
    QString startX(QSize screen);
    QString startWindowManager(WindowManager manager);
    QString startBus();
    QProcess *start(const QString &program, const QStringList &arguments,
                    std::optional<QProcessEnvironment> env = std::nullopt, bool quiet = false);

    std::vector<std::unique_ptr<QProcess>> m_processes;
    QTemporaryDir m_home;
    QString m_accessibilityAddress;
};

// A home, caches and a runtime directory of the run's own, all 0700.
struct Home {
    QTemporaryDir dir;
    QString path;
    Home();
    void apply(QProcessEnvironment &env) const;
};

// Sets NAME=value, or removes NAME where the value is empty.
void assign(QProcessEnvironment &env, const QString &assignment);

} // namespace harness

Q_DECLARE_METATYPE(harness::WindowManager)
