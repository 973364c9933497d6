#include "application.h"
#include "display_check.h"
#include "identity.h"
#include "start.h"
#include "start_environment.h"
#include "variable.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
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

// Said once the scale is decided; false where the window cannot be shown.
bool tellScale(const std::string &userFactor, double asked, double used)
{
    // Only where not even the window manager's frame fits.
    if (used <= 0) {
        say({"la pantalla es demasiado pequeña para la ventana",
             "the screen is too small for the window"});
        return false;
    }
    if (used < asked && !userFactor.empty())
        say({"QT_SCALE_FACTOR=" + userFactor + " haría la ventana mayor que la pantalla; se usa " +
                 shortNumber(used),
             "QT_SCALE_FACTOR=" + userFactor +
                 " would make the window larger than the screen; using " + shortNumber(used)});
    return true;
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
    const std::string userFactor = variable("QT_SCALE_FACTOR");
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

    // The program draws the window at the asked scale itself, with the
    // screen's own, so that the one factor that fits can be found once the
    // box is framed; Qt alone would draw the box at it too, and a box at a
    // scale of 100 would be a picture far larger than the screen.
    const double asked = userFactor.empty() ? 1.0 : std::stod(userFactor);
    unsetenv("QT_SCALE_FACTOR");

    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity::AppId));
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    setUpApplication(app);
    return startEvaluation({}, {asked, [&userFactor, asked](double used) {
                                    return tellScale(userFactor, asked, used);
                                }});
}
