// The yardstick: a bare Qt window of the program's size with one label.
#include "first_frame.h"
#include "form1.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(Form1::ClientSize);
    auto *label = new QLabel(QStringLiteral("EVALUACION DE LA UNIDAD DE HISTORIA"), &window);
    label->setGeometry(424, 32, 585, 33);
    reportFirstFrame(&window, "painted", true);
    window.show();
    return app.exec();
}
