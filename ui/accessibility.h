#pragma once

// Gives screen readers the right roles for the window's own widget kinds:
// a question panel is a group, a picture a graphic. Safe to call again.
void installAccessibility();
