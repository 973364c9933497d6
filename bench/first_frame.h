#pragma once

#include <QWidget>

// Ends the process as soon as the window's first frame is painted, after
// printing "painted PEAK_KIB" on standard output, so that whoever started
// it can time the whole start, and callgrind counts nothing after it.
void endAtFirstFrame(QWidget *window);
