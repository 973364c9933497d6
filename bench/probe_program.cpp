// The program's own start, as app/main.cpp makes it, with a pupil who
// presses OK the moment the window behind the instructions box is ready:
// reports the box's first frame, then the window's, with the time since OK.
#include "application.h"
#include "first_frame.h"
#include "form1.h"
#include "identity.h"
#include "look.h"
#include "start.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity::AppId));
    QApplication app(argc, argv);
    setUpApplication(app);
    QElapsedTimer sinceOk;
    return startEvaluation({
        [](QMessageBox &box) { reportFirstFrame(&box, "box", false); },
        [&sinceOk](QMessageBox &box, Form1 &window) {
            reportFirstFrame(&window, "painted", true, &sinceOk);
            sinceOk.start();
            box.accept();
        },
    });
}
