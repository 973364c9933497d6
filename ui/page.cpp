#include "page.h"

#include <QEvent>

void Page::liesUnder(QWidget *front)
{
    m_front = front;
    front->installEventFilter(this);
    setHidden(front->isVisibleTo(parentWidget()));
}

bool Page::eventFilter(QObject *watched, QEvent *event)
{
    // To the parent, not on screen: these come even before the window shows.
    if (watched == m_front && event->type() == QEvent::ShowToParent)
        hide();
    else if (watched == m_front && event->type() == QEvent::HideToParent)
        show();
    return QWidget::eventFilter(watched, event);
}
