#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

namespace content {
struct Box;
}

class QApplication;

// The fixed look of the evaluation: one style, the carried font, and the
// stated colours, whatever the desktop's theme.
namespace look {

// Once per process, before any window is built: pins the style and
// registers the carried font (setUpApplication, application.h).
void setUpStyle(QApplication &app);

// The scale of the whole window, 1 unless set: below 1 where the screen
// cannot hold it, above where the pupil asked for a larger window. The
// toolkit's own scale does not go below 1 (its painter draws unscaled
// there), so the program draws its tables at it itself. Set once, before the
// window is built (start.cpp); it also sets the application font, which the
// instructions box, already up, does not take.
void setScale(double factor);
double scale();

// A length, box or size of the window's tables at that scale. Edges are
// rounded, not sizes, so that boxes that touch keep touching.
int scaled(int length);
QRect scaled(const content::Box &box);
QSize scaled(QSize size);

// The window's five sizes, in points.
inline constexpr double Sizes[] = {8.25, 9.75, 12, 13.5, 18};

// Bold face at a point size given for 96 DPI, at the window's scale, set in
// pixels so that the layout does not depend on the screen's logical DPI.
QFont font(double points);
// The same face before the window's scale, for the captions the program lays
// out and draws scaled itself (Caption).
QFont unscaledFont(double points);

// Loads the face at each of the window's sizes, which the first paint would
// otherwise do.
void loadFaces();

// A table's colour, 0xRRGGBB; none (invalid) keeps the platform's default.
inline QColor colour(std::optional<std::uint32_t> rgb)
{
    return rgb ? QColor(QRgb(*rgb)) : QColor();
}

// Palette for a control with this background and text colour; an invalid
// colour keeps the platform's default for that kind of control. Disabled
// controls keep the same colours: displays are disabled only so that the
// pupil cannot edit them, and locked choices must stay legible for review.
QPalette palette(QColor background, QColor text = {});

// Palette for a container: only its ground, so that standard controls on it
// keep their own look.
QPalette ground(QColor background);

} // namespace look
