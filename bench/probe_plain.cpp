// The yardstick of what OK costs: a plain Qt program that shows the same
// box, closes it as soon as it has painted, and only then builds a window of
// the program's size with 200 controls and the program's two pictures,
// decoded then, and shows it. Reports the window's first frame with the
// time since OK.
#include "first_frame.h"
#include "form1.h"
#include "pictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

namespace {

// Closes the box once its first frame is out, as the program's probe does
// once its window is ready.
class OkWhenPainted : public QObject {
public:
    explicit OkWhenPainted(QMessageBox &box)
        : QObject(&box)
        , m_box(box)
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &m_box, [this] { m_box.accept(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMessageBox &m_box;
};

std::unique_ptr<QWidget> plainWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(Form1::ClientSize);
    // Twenty rows of ten: a label, a button and a choice in turn.
    for (int i = 0; i < 200; ++i) {
        const QString text = QStringLiteral("Control %1").arg(i);
        QWidget *control = nullptr;
        if (i % 3 == 0)
            control = new QLabel(text, window.get());
        else if (i % 3 == 1)
            control = new QPushButton(text, window.get());
        else
            control = new QRadioButton(text, window.get());
        control->setGeometry(8 + (i % 10) * 110, 8 + (i / 10) * 31, 104, 25);
    }
    for (int page : {1, 2}) {
        auto *picture = new QLabel(window.get());
        picture->setGeometry(page == 1 ? QRect(8, 8, 353, 241) : QRect(560, 380, 449, 233));
        picture->setScaledContents(true);
        picture->setPixmap(QPixmap::fromImage(content::picture(page)));
    }
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::NoIcon, Form1::ProductName, Form1::InstructionsText,
                    QMessageBox::Ok);
    box.setAttribute(Qt::WA_QuitOnClose, false);
    QElapsedTimer sinceOk;
    std::unique_ptr<QWidget> window;
    QObject::connect(&box, &QDialog::finished, &box, [&] {
        sinceOk.start();
        window = plainWindow();
        reportFirstFrame(window.get(), "painted", true, &sinceOk);
        window->show();
    });
    new OkWhenPainted(box);
    reportFirstFrame(&box, "box", false);
    box.show();
    return app.exec();
}
