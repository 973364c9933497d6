#pragma once

// Gives screen readers the right roles for the window's own widget kinds:
// a page or a question panel is a group, a picture a graphic, a result a
// text. Once per process, at start-up (setUpApplication).
void installAccessibility();
