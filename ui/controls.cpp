#include "controls.h"

#include "look.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace controls {

Caption Display::caption() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Beside the pixel a line edit keeps at the end of its text for a cursor,
    // as the box was drawn when it was one.
    const QRect box = style()
                          ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                          .marginsRemoved(textMargins())
                          .adjusted(0, 0, -1, 0);
    return Caption(text(), font(), box, int(alignment()), layoutDirection(), look::scale());
}

void Display::paintEvent(QPaintEvent *)
{
    // Only the program writes it: no cursor or selection to draw.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    caption().draw(painter, option.palette.color(QPalette::Text));
}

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
        auto *button = new CaptionButton(text, parent);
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
    widget->setFont(look::unscaledFont(row.points));
    if (row.background || row.textColour)
        widget->setPalette(
            look::palette(look::colour(row.background), look::colour(row.textColour)));
    return widget;
}

} // namespace controls
