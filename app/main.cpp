#include "display_check.h"
#include "form1.h"
#include "identity.h"
#include "look.h"
#include "screen_fit.h"
#include "start.h"
#include "start_environment.h"
#include "x11_window.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void say(const Message &message)
{
    std::fprintf(stderr, "evaluacion-historia: %s\nevaluacion-historia: %s\n",
                 message.spanish.c_str(), message.english.c_str());
}

// The program takes no command line, and neither does the toolkit: "-reverse"
// would mirror the window and "-stylesheet" read a file.
int qtArgc = 1;

std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// QApplication at the scale asked for (QT_SCALE_FACTOR, 1 if unset), cut
// down where the screen's work area cannot hold the window with its frame,
// so that no picture larger than the screen is ever made; but not below 1:
// Qt 6.4 on X11 lays widgets out and paints them unscaled in a window shrunk
// below that (a bare QWidget shows it too). The screen is measured by a
// first application without the factor, kept where nothing needs to change.
std::unique_ptr<QApplication> applicationThatFits(char **qtArgv, const std::string &userFactor)
{
    const double asked = userFactor.empty() ? 1.0 : std::stod(userFactor);
    qunsetenv("QT_SCALE_FACTOR");
    auto app = std::make_unique<QApplication>(qtArgc, qtArgv);
    QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const double shrink =
        screen ? screen_fit::factor(QSizeF(Form1::ClientSize) * ratio * asked, x11::expectedFrame(),
                                    QSizeF(screen->availableGeometry().size()) * ratio)
               : 1.0;
    const double factor = std::max(std::min(asked, 1.0), asked * std::min(shrink, 1.0));
    if (factor < asked)
        say({"QT_SCALE_FACTOR=" + userFactor + " haría la ventana mayor que la pantalla; se usa " +
                 shortNumber(factor),
             "QT_SCALE_FACTOR=" + userFactor +
                 " would make the window larger than the screen; using " + shortNumber(factor)});
    if (factor == 1.0)
        return app;
    app.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 8));
    return std::make_unique<QApplication>(qtArgc, qtArgv);
}

} // namespace

int main(int, char *argv[])
{
    start_environment::fillStandardDescriptors();

    // Qt would abort with a core dump; a teacher needs to read what is missing.
    const display_check::Choice choice = display_check::choose(
        display_check::Environment::current(), display_check::Probes::system());
    if (choice.refusal) {
        say(*choice.refusal);
        return 1;
    }
    const char *scale = std::getenv("QT_SCALE_FACTOR");
    const std::string userFactor = scale ? scale : "";
    for (const auto &refusal :
         {start_environment::checkScaleFactor(userFactor), start_environment::settleRuntimeDir()}) {
        if (refusal) {
            say(*refusal);
            return 1;
        }
    }
    start_environment::keepOffMissingSessionBus();
    setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    if (choice.nativeWayland) {
        const Message limits = display_check::waylandLimits();
        std::fprintf(stderr, "evaluacion-historia: %s / %s\n", limits.spanish.c_str(),
                     limits.english.c_str());
    }

    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity::AppId));
    char *qtArgv[] = {argv[0], nullptr};
    const std::unique_ptr<QApplication> app = applicationThatFits(qtArgv, userFactor);
    look::setUpApplication(*app);
    return startEvaluation();
}
