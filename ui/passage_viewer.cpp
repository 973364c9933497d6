#include "passage_viewer.h"

#include "controls.h"
#include "look.h"
#include "passages.h"
#include "pictures.h"
#include "text.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>

namespace {

struct PageArea {
    content::Box picture;
    content::Box box; // every passage of the page opens here
};

constexpr PageArea Areas[] = {
    {.picture = {72, 16, 353, 241}, .box = {24, 16, 417, 241}},
    {.picture = {32, 400, 449, 233}, .box = {32, 400, 465, 233}},
};

// clang-format off
const controls::Row IndicatorRow = {
    .kind = controls::Kind::Label, .name = "Label7", .box = {456, 72, 113, 113}, .points = 12,
    .align = Qt::AlignHCenter, .wrap = true, .textColour = 0x000000, .background = 0x000000,
    .border = true};
// clang-format on

// The heading as one line for a screen reader: a hyphen at a break joins the
// two halves of a range ("4" / "-7"), any other break is a space.
QString spokenHeading(const content::Passage &passage)
{
    const QStringList lines =
        content::toQString(content::heading(passage)).split(QStringLiteral("\r\n"));
    QString spoken = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const bool joined = spoken.endsWith(u'-') || lines[i].startsWith(u'-');
        spoken += (joined ? QString() : QStringLiteral(" ")) + lines[i];
    }
    return spoken;
}

QPlainTextEdit *makeBox(const content::Passage &passage, const content::Box &box, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(content::toQString(passage.box));
    edit->setGeometry(look::scaled(box));
    edit->setFont(look::font(12));
    edit->document()->setDocumentMargin(edit->document()->documentMargin() * look::scale());
    edit->setPalette(
        look::palette(QColor(QRgb(passage.background)), look::colour(passage.textColour)));
    edit->setReadOnly(true);
    // A caret, so that the arrows read the passage line by line and word by word.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (const auto tooltip = content::tooltip(passage))
        edit->setToolTip(content::toQString(*tooltip));
    edit->setAccessibleName(spokenHeading(passage));
    edit->setTabChangesFocus(true);
    edit->hide();
    return edit;
}

// The page's picture stretched to a box, in device pixels at that ratio.
QImage stretchedPicture(int page, QSize box, qreal ratio)
{
    const QSize pixels = (QSizeF(box) * ratio).toSize();
    QImage stretched(pixels, QImage::Format_RGB32);
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), pixels), content::picture(page));
    painter.end();
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

} // namespace

PictureView::PictureView(int page, const content::Box &box, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setGeometry(look::scaled(box));
    // A picture's edge touches the first page's instructions.
    lower();
    // The first page's picture is decoded and stretched while the window is
    // built behind the instructions box, not after OK; the second page's
    // when its page first shows.
    if (page == 1)
        m_shown = stretchedPicture(page, size(), devicePixelRatioF());
}

void PictureView::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (!qFuzzyCompare(m_shown.devicePixelRatio(), ratio) ||
        m_shown.deviceIndependentSize() != size())
        m_shown = stretchedPicture(m_page, size(), ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_shown);
}

QLabel *PassageViewer::makeIndicator(QWidget *firstPage)
{
    return qobject_cast<QLabel *>(controls::make(IndicatorRow, firstPage));
}

PassageViewer::PassageViewer(int page, QWidget *pageWidget, QLabel *indicator)
    : QObject(pageWidget)
    , m_indicator(indicator)
{
    const PageArea &area = Areas[page - 1];
    auto *picture = new PictureView(page, area.picture, pageWidget);
    picture->setObjectName(page == 1 ? QStringLiteral("Image2") : QStringLiteral("Image1"));
    const QString title = QString::fromUtf16(content::pictureTitle(page));
    picture->setAccessibleName(title);
    if (page == 1)
        picture->setToolTip(title);

    for (const content::Passage &passage : content::passages()) {
        if (passage.page != page)
            continue;
        const std::u16string caption = u"TEXTO " + std::u16string(1, char16_t(u'0' + passage.id));
        const controls::Row row{.kind = controls::Kind::Button,
                                .name = passage.button,
                                .box = passage.buttonBox,
                                .text = caption,
                                .points = passage.buttonPoints,
                                .background = passage.buttonColour};
        auto *button = qobject_cast<QPushButton *>(controls::make(row, pageWidget));
        if (const auto tooltip = content::tooltip(passage))
            button->setToolTip(content::toQString(*tooltip));
        QPlainTextEdit *box = makeBox(passage, area.box, pageWidget);
        connect(button, &QPushButton::clicked, this,
                [this, &passage, button] { open(passage, button); });
        button->installEventFilter(this);
        box->installEventFilter(this);
        m_readings.push_back({&passage, button, box});
    }
}

QList<QWidget *> PassageViewer::focusOrder() const
{
    QList<QWidget *> order;
    for (const Reading &reading : m_readings)
        order.append(reading.button);
    for (const Reading &reading : m_readings)
        order.append(reading.box);
    return order;
}

bool PassageViewer::eventFilter(QObject *watched, QEvent *event)
{
    const auto at =
        std::find_if(m_readings.begin(), m_readings.end(),
                     [watched](const Reading &reading) { return reading.box == watched; });
    if (at != m_readings.end() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Back to the button that opened it.
        at->button->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_pressedByMouse = true;
    else if (event->type() == QEvent::KeyPress)
        m_pressedByMouse = false;
    return QObject::eventFilter(watched, event);
}

void PassageViewer::open(const content::Passage &passage, QPushButton *button)
{
    QPlainTextEdit *shown = nullptr;
    for (const Reading &reading : m_readings) {
        reading.box->setVisible(reading.passage == &passage);
        if (reading.passage == &passage)
            shown = reading.box;
    }
    // From the keyboard or a screen reader, the pupil goes into the passage,
    // which is then heard by its heading; a click leaves focus where the
    // mouse put it, so that nothing on screen changes for the mouse. Focus
    // comes before the text: a screen reader takes the caret move of a
    // filling box for focus, and would then not say the heading.
    if (button->hasFocus() && !m_pressedByMouse)
        shown->setFocus(Qt::OtherFocusReason);
    // Filled on first opening: laying out six long texts would be a large
    // part of the window's start, for passages the pupil may never open.
    // Lines keep their own breaks and trailing spaces; only lines longer than
    // the box wrap.
    if (shown->document()->isEmpty())
        shown->setPlainText(
            content::toQString(passage.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (m_indicator && passage.indicator) {
        const content::IndicatorLook &look = *passage.indicator;
        m_indicator->setText(content::toQString(look.caption));
        m_indicator->setPalette(
            look::palette(QColor(QRgb(look.background)), QColor(QRgb(look.text))));
    }
}
