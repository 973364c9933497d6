// The program's start as app/main.cpp makes it, with the instructions box
// replaced, up to the window's first frame.
#include "first_frame.h"
#include "form1.h"
#include "look.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QGuiApplication::setDesktopFileName(QStringLiteral("co.edu.tarvelon.EvaluacionHistoria"));
    QApplication app(argc, argv);
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("co.edu.tarvelon.EvaluacionHistoria")));
    look::setUpApplication(app);

    Form1 window({[](const QString &, const QString &) {}, [] {}, [] {}});
    window.load();
    endAtFirstFrame(&window);
    window.show();
    return app.exec();
}
