#include "accessibility.h"

#include "passage_viewer.h"
#include "question_panel.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QuestionPanel"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (className == QLatin1String("PictureView"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("Page"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    // Without the text of an edit box: its name says the value and its label.
    if (className == QLatin1String("controls::Display"))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}
