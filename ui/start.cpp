#include "start.h"

#include "desktop.h"
#include "form1.h"
#include "identity.h"
#include "look.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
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

// The window's first frame drawn once where no one sees it, so that the
// glyphs and the style's pictures it needs are cached, and its backing store
// made at its size: after OK only the painting itself is left.
void prepareFirstFrame(QWidget &window)
{
    window.backingStore()->resize(window.size());
    QImage frame(window.size() * window.devicePixelRatioF(), QImage::Format_RGB32);
    frame.setDevicePixelRatio(window.devicePixelRatioF());
    window.render(&frame);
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

int startEvaluation(const StartObserver &observer, const ScaleRequest &scale)
{
    const std::unique_ptr<QMessageBox> box =
        Form1::makeMessageBox(Form1::ProductName, Form1::InstructionsText);
    // The window does not exist yet when the box closes: closing the box
    // must not end the program.
    box->setAttribute(Qt::WA_QuitOnClose, false);
    // Its own face, kept when the window's scale is set while it is up: the
    // box is drawn at the toolkit's scale only.
    box->setFont(QApplication::font());
    // Framed as the window will be, so that its frame tells the window's.
    desktop::askCloseBoxOnly(*box);

    std::unique_ptr<Form1> window;
    bool boxClosed = false;
    bool windowReady = false;
    const auto buildWindow = [&] {
        // The one decision on the window's size, from the frame the window
        // manager put round the box and the screen's work area.
        const double used =
            scale.asked * desktop::fitScale(*box, QSizeF(Form1::ClientSize) * scale.asked);
        if (scale.decided && !scale.decided(used)) {
            QCoreApplication::exit(1);
            return;
        }
        look::setScale(used);
        QApplication::setWindowIcon(windowIcon());
        Form1::Platform platform = Form1::Platform::desktop();
        // The load step's box is the one already up.
        platform.showMessage = [](const QString &, const QString &) {};
        window = std::make_unique<Form1>(std::move(platform));
        // Behind the box rather than after OK: polishing the controls,
        // loading the faces, making the window on the display, still
        // unmapped, its icon sent with it, pinning it in the place the box's
        // frame foretells, loading it and drawing its first frame once.
        window->ensurePolished();
        look::loadFaces();
        window->winId();
        desktop::pin(*window, desktop::frameOf(*box));
        window->load();
        prepareFirstFrame(*window);
        windowReady = true;
        if (observer.windowBuilt)
            observer.windowBuilt(*box, *window);
        if (boxClosed)
            window->show();
    };
    // The box finishing shows the window, or lets it show as soon as built.
    QObject::connect(box.get(), &QDialog::finished, box.get(), [&] {
        boxClosed = true;
        if (windowReady)
            window->show();
    });
    new AfterFirstFrame(box.get(), [&] { desktop::whenFramed(*box, buildWindow); });
    if (observer.boxCreated)
        observer.boxCreated(*box);
    box->show();
    return QApplication::exec();
}
