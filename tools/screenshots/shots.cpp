/*
 * Drives real windows through one sitting and grabs them as images. Each window is built with
 * callbacks that do nothing, answered through its own choice buttons, then moved on by clicking
 * its buttons by object name, so the ordinary click handlers produce every state shown. Shots of
 * the main window build on the clicks before them, so their order matters. The scale is shared by
 * the process and is set before a small window is built.
 */
#include "shots.h"

#include "choice_button.h"
#include "desktop.h"
#include "form1.h"
#include "look.h"
#include "question_bank.h"
#include "question_panel.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Without these empty callbacks load() would open a real instructions box, which has its own shot.
const Form1::Platform Quiet{[](const QString &, const QString &) {}, [] {}, [] {}};

// A name that matches no button aborts the run, rather than leaving a picture of the wrong state.
void click(Form1 &window, const char *name)
{
    QPushButton *button = window.findChild<QPushButton *>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    button->click();
}

// A shown window whose answers are given as in the fixed sitting.
void answer(Form1 &window)
{
    window.load();
    window.show();
    for (int n = 1; n <= content::QuestionBank::Count; ++n)
        window.panel(n)->choice(n <= 14 ? 0 : 1)->click();
}

QImage instructionsBox()
{
    const std::unique_ptr<QMessageBox> box =
        Form1::makeMessageBox(Form1::ProductName, Form1::InstructionsText);
    box->show();
    // Lets the pending show and layout events run before the box is grabbed.
    QCoreApplication::processEvents();
    return box->grab().toImage();
}

} // namespace

double smallScreenScale(QSize screen)
{
    return desktop::fitScale(QSizeF(Form1::ClientSize), OpenboxFrame, QSizeF(screen));
}

std::vector<Shot> renderShots()
{
    std::vector<Shot> shots;
    auto take = [&shots](const char *name, QWidget &widget) {
        shots.push_back({QString::fromLatin1(name), widget.grab().toImage()});
    };
    shots.push_back({QStringLiteral("instructions"), instructionsBox()});

    Form1 window(Quiet);
    answer(window);
    take("first-page", window);
    click(window, "Command4");
    take("continuation-page", window);
    click(window, "validar");
    take("graded", window);
    click(window, "Command5");
    take("graded-first-page", window);

    // Windows of their own, so that the shots above keep each page as it opens.
    Form1 firstPassage(Quiet);
    answer(firstPassage);
    click(firstPassage, "Comtextoazul");
    take("first-page-passage", firstPassage);

    Form1 reading(Quiet);
    answer(reading);
    click(reading, "Command4");
    click(reading, "comtextonaranjado");
    take("continuation-passage", reading);

    // Screens too small for the window: a netbook's first page, and the
    // graded second page at 800x600.
    for (auto [screen, name] : {std::pair{QSize(1024, 600), "first-page-1024x600"},
                                {QSize(800, 600), "graded-800x600"}}) {
        // Must come before the constructor, which sizes the window and its controls from the
        // current scale.
        look::setScale(smallScreenScale(screen));
        Form1 small(Quiet);
        answer(small);
        if (screen.width() == 800) {
            click(small, "Command4");
            click(small, "validar");
        }
        take(name, small);
    }
    // Callers that build windows afterwards get full size again.
    look::setScale(1);
    return shots;
}
