#pragma once

// The window shown and active, driven from the keyboard, on a desktop that
// shows no box, does not beep and never quits.
#include "form1.h"

#include <QApplication>
#include <QTest>

struct KeyboardWindow {
    Form1 form{{[](const QString &, const QString &) {}, [] {}, [] {}}};

    KeyboardWindow()
    {
        form.load();
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("window not active");
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(focus() ? focus() : &form, key, modifiers);
    }
};
