#include "display_check.h"
#include "form1.h"
#include "look.h"

#include <QApplication>
#include <QIcon>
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
    QGuiApplication::setDesktopFileName(QStringLiteral("co.edu.tarvelon.EvaluacionHistoria"));
    QApplication app(argc, argv);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(
            QStringLiteral(":/icon/%1x%1/apps/co.edu.tarvelon.EvaluacionHistoria.png").arg(size));
    QApplication::setWindowIcon(icon);
    look::setUpApplication(app);

    Form1 window;
    window.load();
    window.show();
    return app.exec();
}
