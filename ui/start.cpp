#include "start.h"

#include "form1.h"
#include "identity.h"
#include "look.h"
#include "screen_fit.h"
#include "x11_window.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <memory>

namespace {

// Runs a task once, as soon as the widget's first frame has been painted.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget *widget, std::function<void()> task)
        : QObject(widget)
        , m_task(std::move(task))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the frame is flushed to the screen first.
            QMetaObject::invokeMethod(this, m_task, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_task;
};

// A window manager that does not tell its frame in advance (KWin) has put
// one round the box by now: the window is drawn smaller where it would not
// fit with it. Asked of the server: Qt reads the box's frame later.
void fitToFrameOf(const QWidget &box)
{
    const QScreen *screen = box.screen();
    const std::optional<QMargins> frame = x11::frameOf(&box);
    if (!screen || !frame)
        return;
    const double fit = screen_fit::factor(QSizeF(Form1::ClientSize), *frame,
                                          QSizeF(screen->availableGeometry().size()));
    if (fit < look::scale())
        look::setScale(fit);
}

QIcon windowIcon()
{
    QIcon icon;
    for (int size : identity::IconSizes) {
        // No title bar or task switcher asks for more, and X11 would carry
        // every size in the window's icon property.
        if (size > 256)
            continue;
        // Sized, so that no file is decoded before a window asks for that size.
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

int startEvaluation(const StartObserver &observer)
{
    const std::unique_ptr<QMessageBox> box =
        Form1::makeMessageBox(Form1::ProductName, Form1::InstructionsText);
    // The window does not exist yet when the box closes: closing the box
    // must not end the program.
    box->setAttribute(Qt::WA_QuitOnClose, false);
    // Its own face, kept should the window's scale change while it is up.
    box->setFont(QApplication::font());

    std::unique_ptr<Form1> window;
    const auto buildWindow = [&] {
        fitToFrameOf(*box);
        QApplication::setWindowIcon(windowIcon());
        Form1::Platform platform = Form1::Platform::desktop();
        // The load step's box is the one already up: it waits for the pupil
        // to close it, unless that has happened already.
        platform.showMessage = [&box](const QString &, const QString &) {
            if (box->isVisible())
                box->exec();
        };
        window = std::make_unique<Form1>(std::move(platform));
        // Behind the box rather than after OK: polishing the controls,
        // loading the faces the window's first frame needs and making the
        // window on the display, still unmapped, its icon sent with it.
        window->ensurePolished();
        look::loadFaces();
        window->winId();
        if (observer.windowBuilt)
            observer.windowBuilt(*box, *window);
        window->load();
        window->show();
    };
    new AfterFirstFrame(box.get(), [&] { x11::whenFramed(box.get(), buildWindow); });
    if (observer.boxCreated)
        observer.boxCreated(*box);
    box->show();
    return QApplication::exec();
}
