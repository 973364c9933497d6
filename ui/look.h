#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;

// The fixed look of the evaluation: one style, the carried font, and the
// stated colours, whatever the desktop's theme.
namespace look {

// Once per process, before any window is built: pins the style, registers
// the carried font and gives screen readers the window's own roles.
void setUpApplication(QApplication &app);

// The window's five sizes, in points.
inline constexpr double Sizes[] = {8.25, 9.75, 12, 13.5, 18};

// Bold face at a point size given for 96 DPI, set in pixels so that the
// layout does not depend on the screen's logical DPI.
QFont font(double points);

// Loads the face at each of the window's sizes, which the first paint would
// otherwise do.
void loadFaces();

// Palette for a control with this background and text colour; an invalid
// colour keeps the platform's default for that kind of control. Disabled
// controls keep the same colours: displays are disabled only so that the
// pupil cannot edit them, and locked choices must stay legible for review.
QPalette palette(QColor background, QColor text = {});

// Palette for a container: only its ground, so that standard controls on it
// keep their own look.
QPalette ground(QColor background);

} // namespace look
