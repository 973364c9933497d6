#include "first_frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// Peak resident memory so far, from the kernel's own count.
long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

class FirstFrame : public QObject {
public:
    FirstFrame(QObject *parent, const char *label, bool end, const QElapsedTimer *since)
        : QObject(parent)
        , m_label(label)
        , m_end(end)
        , m_since(since)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The children paint after the window itself, and the frame is
            // flushed after them: report once this pass is over.
            QTimer::singleShot(0, this, [this] {
                if (m_since)
                    std::printf("%s %ld %.2f\n", m_label, peakKib(), m_since->nsecsElapsed() / 1e6);
                else
                    std::printf("%s %ld\n", m_label, peakKib());
                std::fflush(stdout);
                if (m_end)
                    std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const char *m_label;
    bool m_end;
    const QElapsedTimer *m_since;
    bool m_seen = false;
};

} // namespace

void reportFirstFrame(QWidget *widget, const char *label, bool end, const QElapsedTimer *since)
{
    widget->installEventFilter(new FirstFrame(widget, label, end, since));
}
