// The yardstick of the first thing the pupil sees: a plain Qt program that
// shows the program's instructions box, with the same title and text and OK
// only, and nothing else.
#include "first_frame.h"
#include "form1.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::NoIcon, Form1::ProductName, Form1::InstructionsText,
                    QMessageBox::Ok);
    reportFirstFrame(&box, "painted", true);
    return box.exec();
}
