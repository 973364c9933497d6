// Renders the window offscreen to PNG files, for review, for the README and
// for software centres (`cmake --build build/default --target screenshots`
// rewrites docs/screenshots):
//   eval-screenshots OUTPUT_DIR
#include "choice_button.h"
#include "form1.h"
#include "look.h"
#include "question_panel.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace {

void save(Form1 &window, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path))
        qFatal("cannot write %s", qPrintable(path));
    qInfo("%s", qPrintable(path));
}

void click(Form1 &window, const char *name)
{
    QPushButton *button = window.findChild<QPushButton *>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    button->click();
}

// A shown window whose twenty answers are given: fourteen right, six wrong,
// the grade-4 run a teacher would show.
void answer(Form1 &window)
{
    window.load();
    window.show();
    for (int n = 1; n <= content::QuestionBank::Count; ++n)
        window.panel(n)->choice(n <= 14 ? 0 : 1)->click();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    look::setUpApplication(app);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    dir.mkpath(QStringLiteral("."));
    const Form1::Platform quiet{[](const QString &, const QString &) {}, [] {}, [] {}};

    Form1 window(quiet);
    answer(window);
    save(window, dir, QStringLiteral("first-page"));
    click(window, "Command4");
    save(window, dir, QStringLiteral("continuation-page"));
    click(window, "validar");
    save(window, dir, QStringLiteral("graded"));
    click(window, "Command5");
    save(window, dir, QStringLiteral("graded-first-page"));

    // A window of its own, so that the graded shots keep the page as it opens.
    Form1 reading(quiet);
    answer(reading);
    click(reading, "Command4");
    click(reading, "comtextonaranjado");
    save(reading, dir, QStringLiteral("continuation-passage"));
    return 0;
}
