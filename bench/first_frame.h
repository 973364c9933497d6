#pragma once

class QElapsedTimer;
class QWidget;

// Prints "LABEL PEAK_KIB" on standard output as soon as the widget's first
// frame is painted, followed by the milliseconds since `since` when given.
// With `end`, the process then ends at once, so that whoever started it can
// time the whole start, and callgrind counts nothing after it.
void reportFirstFrame(QWidget *widget, const char *label, bool end,
                      const QElapsedTimer *since = nullptr);
