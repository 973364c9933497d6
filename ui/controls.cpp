#include "controls.h"

#include "look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace controls {

namespace {

QColor colour(std::optional<QRgb> rgb)
{
    return rgb ? QColor(*rgb) : QColor();
}

} // namespace

QWidget *make(const Spec &spec, QWidget *parent)
{
    const QString text = spec.text.toString();
    QWidget *widget = nullptr;
    switch (spec.kind) {
    case Kind::Label: {
        auto *label = new QLabel(text, parent);
        label->setAlignment(spec.align | Qt::AlignTop);
        label->setWordWrap(spec.wrap);
        if (spec.border)
            label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(spec.background.has_value());
        widget = label;
        break;
    }
    case Kind::Button: {
        auto *button = new QPushButton(text, parent);
        // Enter presses the focused button, as Space does.
        button->setAutoDefault(true);
        widget = button;
        break;
    }
    case Kind::Display: {
        auto *display = new QLineEdit(text, parent);
        display->setAlignment(spec.align);
        display->setReadOnly(true);
        display->setEnabled(false);
        display->setFocusPolicy(Qt::NoFocus);
        widget = display;
        break;
    }
    }
    widget->setObjectName(QString::fromLatin1(spec.name.data(), qsizetype(spec.name.size())));
    widget->setGeometry(spec.box);
    widget->setFont(look::font(spec.points));
    if (spec.background || spec.textColour)
        widget->setPalette(look::palette(colour(spec.background), colour(spec.textColour)));
    return widget;
}

void lowerLabels(QWidget *parent)
{
    for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        label->lower();
}

} // namespace controls
