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

struct FittedApplication {
    std::unique_ptr<QApplication> app;
    double windowScale; // the part of the scale below 1, which the program draws itself
};

// QApplication at the scale asked for (QT_SCALE_FACTOR, 1 if unset), cut
// down where the screen's work area cannot hold the window with its frame,
// so that no picture larger than the screen is ever made. Qt 6.4 paints
// unscaled below 1 (its painter takes no device pixel ratio under 1), so
// that part is left to the window's own scale. The screen is measured by a
// first application without the factor, kept where nothing needs to change.
FittedApplication applicationThatFits(char **qtArgv, const std::string &userFactor)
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
    const double factor = asked * std::min(shrink, 1.0);
    if (factor < asked && !userFactor.empty())
        say({"QT_SCALE_FACTOR=" + userFactor + " haría la ventana mayor que la pantalla; se usa " +
                 shortNumber(factor),
             "QT_SCALE_FACTOR=" + userFactor +
                 " would make the window larger than the screen; using " + shortNumber(factor)});
    const double toolkitFactor = std::max(factor, 1.0);
    if (toolkitFactor == 1.0)
        return {std::move(app), factor};
    app.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(toolkitFactor, 'g', 8));
    return {std::make_unique<QApplication>(qtArgc, qtArgv), 1.0};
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
    const FittedApplication fitted = applicationThatFits(qtArgv, userFactor);
    // Only where not even the window manager's frame fits.
    if (fitted.windowScale <= 0) {
        say({"la pantalla es demasiado pequeña para la ventana",
             "the screen is too small for the window"});
        return 1;
    }
    look::setScale(fitted.windowScale);
    look::setUpApplication(*fitted.app);
    return startEvaluation();
}
