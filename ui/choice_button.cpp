#include "choice_button.h"

#include "look.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <bit>

QRect ChoiceButton::textRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style places the circle on the visual side: mirrored right to left.
    const QRect indicator =
        QStyle::visualRect(layoutDirection(), rect(),
                           style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this));
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    return QStyle::visualRect(layoutDirection(), rect(),
                              rect().adjusted(indicator.right() + 1 + spacing, 0, 0, 0));
}

Caption ChoiceButton::caption() const
{
    return Caption(text(), font(), textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   layoutDirection(), look::scale());
}

void ChoiceButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const DrawnCopy::Look look{{int(option.state), palette().cacheKey(),
                                QApplication::palette().cacheKey(), layoutDirection(),
                                std::bit_cast<qint64>(look::scale())},
                               text(),
                               font()};
    m_drawn.paint(*this, look, [&](QPainter &painter) { draw(painter, option); });
}

void ChoiceButton::draw(QPainter &painter, const QStyleOptionButton &option)
{
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // The circle keeps the standard look: in the panel's own colours it would
    // vanish on the black and dark blue panels, and its dot on the yellow text.
    indicator.palette = QApplication::palette();
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);

    const Caption text = caption();
    text.draw(painter, option.palette.color(QPalette::WindowText));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.boundingRect().toAlignedRect().adjusted(-2, -1, 1, 0) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ChoiceButton::keyPressEvent(QKeyEvent *event)
{
    // Arrows walk the choices in the order shown (the group holds them in
    // that order) and select, wrapping at the ends as radio groups do.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<QAbstractButton *> choices =
        group() ? group()->buttons() : QList<QAbstractButton *>{};
    const qsizetype count = choices.size();
    for (qsizetype i = 1; i < count; ++i) {
        QAbstractButton *next = choices[(choices.indexOf(this) + step * i + count * i) % count];
        if (next->isEnabled()) {
            next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
    }
}

bool ChoiceButton::hitButton(const QPoint &pos) const
{
    // The whole box answers a click, not just the unwrapped one-line caption.
    return rect().contains(pos);
}
