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
    QRect picture;
    QRect box; // every passage of the page opens here
};

// clang-format off
constexpr PageArea Areas[] = {
    {{72, 16, 353, 241}, {24, 16, 417, 241}},
    {{32, 400, 449, 233}, {32, 400, 465, 233}},
};

const controls::Row IndicatorRow = {controls::Kind::Label, "Label7", {456, 72, 113, 113}, {},
                                      12, Qt::AlignHCenter, true, 0x000000, 0x000000, true};
// clang-format on

QColor colour(std::optional<std::uint32_t> rgb)
{
    return rgb ? QColor(QRgb(*rgb)) : QColor();
}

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

QPlainTextEdit *makeBox(const content::Passage &passage, const QRect &box, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(content::toQString(passage.box));
    edit->setGeometry(look::scaled(box));
    edit->setFont(look::font(12));
    edit->document()->setDocumentMargin(edit->document()->documentMargin() * look::scale());
    edit->setPalette(look::palette(QColor(QRgb(passage.background)), colour(passage.textColour)));
    edit->setReadOnly(true);
    // A caret, so that the arrows read the passage line by line and word by word.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (passage.tooltip)
        edit->setToolTip(content::toQString(*passage.tooltip));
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

PictureView::PictureView(int page, const QRect &box, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setGeometry(look::scaled(box));
    // The first page's picture is decoded and stretched on a thread of its
    // own while the rest of the window is built behind the instructions box:
    // for a pupil who presses OK at once, the window shows 2 ms sooner
    // (6 M instructions off the one thread). The second page's waits for its
    // page to show, so as not to compete with the first frame.
    const auto when = page == 1 ? std::launch::async : std::launch::deferred;
    m_preparing = std::async(when, stretchedPicture, page, size(), devicePixelRatioF());
}

void PictureView::paintEvent(QPaintEvent *)
{
    if (m_preparing.valid())
        m_shown = m_preparing.get();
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
        const content::Box &place = passage.buttonBox;
        const std::u16string caption = u"TEXTO " + std::u16string(1, char16_t(u'0' + passage.id));
        const controls::Row row{controls::Kind::Button,
                                passage.button,
                                {place.x, place.y, place.width, place.height},
                                caption,
                                passage.buttonPoints,
                                {},
                                false,
                                {},
                                passage.buttonColour};
        auto *button = qobject_cast<QPushButton *>(controls::make(row, pageWidget));
        if (passage.tooltip)
            button->setToolTip(content::toQString(*passage.tooltip));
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
    // Filled on first opening: laying out six long texts is a tenth of what
    // the window costs to start, for passages the pupil may never open.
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
