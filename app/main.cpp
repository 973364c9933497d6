#include "form1.h"
#include "look.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    look::setUpApplication(app);

    Form1 window;
    window.load();
    window.show();
    return app.exec();
}
