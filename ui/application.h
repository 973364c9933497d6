#pragma once

class QApplication;

// Once per process, before any window is built: the look (look.h) and the
// screen readers' roles for the window's own widgets (accessibility.h).
void setUpApplication(QApplication &app);
