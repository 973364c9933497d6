#pragma once

#include <functional>

class Form1;
class QMessageBox;

// What the start-up benchmark watches; the program itself watches nothing.
struct StartObserver {
    std::function<void(QMessageBox &box)> boxCreated;
    // The window built and loaded behind the box, ready to show.
    std::function<void(QMessageBox &box, Form1 &window)> windowBuilt;
};

// How large the pupil asked the window to be (QT_SCALE_FACTOR, which the
// program applies itself), and who is told the scale it is drawn at: false
// ends the program with status 1.
struct ScaleRequest {
    double asked = 1;
    std::function<bool(double used)> decided;
};

// The program's start once the toolkit is up: the instructions box first,
// the window built while the pupil reads it, and the window itself when the
// box is closed. Returns when the window's event loop ends.
int startEvaluation(const StartObserver &observer = {}, const ScaleRequest &scale = {});
