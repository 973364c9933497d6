#include "display_check.h"
#include "identity.h"
#include "look.h"
#include "start.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Qt would abort with a core dump; a teacher needs to read what is missing.
    if (const auto refusal = display_check::check(display_check::Environment::current(argc, argv),
                                                  display_check::Probes::system())) {
        std::fprintf(stderr, "evaluacion-historia: %s\nevaluacion-historia: %s\n",
                     refusal->spanish.c_str(), refusal->english.c_str());
        return 1;
    }

    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity::AppId));
    QApplication app(argc, argv);
    look::setUpApplication(app);
    return startEvaluation();
}
