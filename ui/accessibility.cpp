#include "accessibility.h"

#include "controls.h"
#include "page.h"
#include "passage_viewer.h"
#include "question_panel.h"

#include <QAccessibleWidget>

namespace {

// A result box, named with its label ("Respuestas correctas: 14") and read as
// its value with its unit ("70 %"), rather than as an edit box holding a bare
// number. Being text, it also takes the caret events the line edit beneath
// still sends.
class SpokenResult : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SpokenResult(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int start, int end) const override { return spoken().mid(start, end - start); }
    int characterCount() const override { return int(spoken().size()); }
    // The whole box for each character, so that a review by position finds
    // the line beside its neighbours.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return 0; }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString spoken() const { return static_cast<controls::Display *>(widget())->spokenValue(); }
};

// A question panel, without its hidden children: the mark it does not show.
// A screen reader that met a mark while hidden would keep it hidden after
// grading, as Qt 6.4 tells it that the mark now shows but never that it is
// visible; a mark met first once shown is read as its word.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Grouping)
    {
    }

    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shownChildren();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(shownChildren().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> shownChildren() const
    {
        QList<QWidget *> shown;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isHidden())
                shown.append(child);
        }
        return shown;
    }
};

// Asked for each class of an object's from the most derived up; the first
// answer stands.
QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    if (auto *panel = qobject_cast<QuestionPanel *>(object))
        return new PanelAccessible(panel);
    if (auto *picture = qobject_cast<PictureView *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto *page = qobject_cast<Page *>(object))
        return new QAccessibleWidget(page, QAccessible::Grouping);
    if (auto *display = qobject_cast<controls::Display *>(object))
        return new SpokenResult(display);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
}
