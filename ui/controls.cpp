#include "controls.h"

#include "caption.h"
#include "look.h"

#include <QLabel>
#include <QPushButton>

namespace controls {

QWidget *make(const Row &row, QWidget *parent)
{
    const QString text = row.text.toString();
    QWidget *widget = nullptr;
    switch (row.kind) {
    case Kind::Label: {
        auto *label = new CaptionLabel(text, parent);
        label->setAlignment(row.align | Qt::AlignTop);
        label->setWordWrap(row.wrap);
        if (row.border)
            label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(row.background.has_value());
        // Beneath every other control of the page, whenever built.
        label->lower();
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
        auto *display = new Display(text, parent);
        display->setAlignment(row.align);
        display->setReadOnly(true);
        display->setEnabled(false);
        display->setFocusPolicy(Qt::NoFocus);
        widget = display;
        break;
    }
    }
    widget->setObjectName(QString::fromLatin1(row.name.data(), qsizetype(row.name.size())));
    widget->setGeometry(look::scaled(row.box));
    // Captions draw themselves at the window's scale.
    widget->setFont(row.kind == Kind::Label ? look::unscaledFont(row.points)
                                            : look::font(row.points));
    if (row.background || row.textColour)
        widget->setPalette(
            look::palette(look::colour(row.background), look::colour(row.textColour)));
    return widget;
}

} // namespace controls
