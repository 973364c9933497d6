// Renders the program's reviewed looks offscreen to PNG files, for the
// README, for software centres and as the appearance test's references
// (`cmake --build build/default --target screenshots` rewrites docs/screenshots):
//   eval-screenshots OUTPUT_DIR
#include "application.h"
#include "look.h"
#include "shots.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpApplication(app);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    dir.mkpath(QStringLiteral("."));
    for (const Shot &shot : renderShots()) {
        const QString path = dir.filePath(shot.name + QStringLiteral(".png"));
        if (!shot.image.save(path))
            qFatal("cannot write %s", qPrintable(path));
        qInfo("%s", qPrintable(path));
    }
    return 0;
}
