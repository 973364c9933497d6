// What a screen reader is told at each step of a sitting: the events it
// hears (focus, name, description, state, caret) and the tree it reads.
#include "application.h"
#include "choice_button.h"
#include "form1.h"
#include "keyboard_window.h"
#include "look.h"
#include "passages.h"
#include "question_panel.h"
#include "text.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>

using content::Slot;
using grading::Verdict;

namespace {

// One heard event, as a line: "Focus Text2", "NameChanged RCtexto", ...
struct Heard {
    QAccessible::Event type;
    QObject *object;
    QString name;        // the object's accessible name when the event came
    QString description; // and its description
    int caret = -1;      // for a caret move
};

QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    Heard h{event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString(),
            iface ? iface->text(QAccessible::Description) : QString()};
    if (event->type() == QAccessible::TextCaretMoved)
        h.caret = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
    heard().append(h);
}

struct Window : KeyboardWindow {
    Window() { heard().clear(); }
    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *widget = form.findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // The focus events heard since the last look, by object name.
    QStringList focusEvents()
    {
        QStringList names;
        for (const Heard &h : heard()) {
            if (h.type == QAccessible::Focus)
                names << h.object->objectName();
        }
        return names;
    }
    const Heard *last(QAccessible::Event type, const QObject *object = nullptr) const
    {
        for (auto at = heard().crbegin(); at != heard().crend(); ++at) {
            if (at->type == type && (!object || at->object == object))
                return &*at;
        }
        return nullptr;
    }
    void toPage(int page)
    {
        if (form.continuationPage()->isVisible() != (page == 2))
            find<QPushButton>(page == 2 ? u"Command4"_qs : u"Command5"_qs)->click();
    }
    // Answers panels 1-12 right and the rest wrong, then grades: by Enter on
    // CALIFICAR, or as a screen reader presses it while focus is elsewhere.
    void grade(bool byKey = true)
    {
        for (int n = 1; n <= 20; ++n) {
            toPage(n > 10 ? 2 : 1);
            form.panel(n)->choice(n <= 12 ? 0 : 1)->click();
        }
        toPage(2);
        QWidget *validar = find(u"validar"_qs);
        (byKey ? validar : form.panel(20)->choice(1))->setFocus(Qt::TabFocusReason);
        heard().clear();
        if (byKey) {
            key(Qt::Key_Return);
            return;
        }
        QAccessibleActionInterface *actions = iface(validar)->actionInterface();
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(form.sessionState(), SessionState::Graded);
    }
    QAccessibleInterface *iface(QObject *object) const
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    QString name(const QString &object) const
    {
        return iface(find(object))->text(QAccessible::Name);
    }
};

// How far apart two pictures look: the mean difference of their channels,
// 0 to 255, the second stretched to the first's size.
double difference(const QImage &shown, const QImage &source)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = source.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// The objects of a tree a screen reader would take as showing.
void collectShowing(QAccessibleInterface *iface, QList<QObject *> &showing)
{
    if (iface->state().invisible)
        return;
    showing << iface->object();
    for (int i = 0; i < iface->childCount(); ++i)
        collectShowing(iface->child(i), showing);
}

} // namespace

class tst_ScreenReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void passageIsReadFromTheKeyboard_data();
    void passageIsReadFromTheKeyboard();
    void clickedPassageLeavesFocus();
    void resultIsHeardOnGrading_data();
    void resultIsHeardOnGrading();
    void everyVerdictIsReachable();
    void onlyTheShownMarkIsInTheTree();
    void onlyTheShownPageIsShowing();
    void pagesSayTheirHeadingOnArrival();
    void picturesAreNamedForWhatTheyShow_data();
    void picturesAreNamedForWhatTheyShow();
};

void tst_ScreenReader::initTestCase()
{
    setUpApplication(*qApp);
    // As when a screen reader is listening: only then do widgets send their
    // events. QAccessible::setActive() only tells observers.
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(record);
}

void tst_ScreenReader::passageIsReadFromTheKeyboard_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<Qt::Key>("opener");
    for (const content::Passage &p : content::passages()) {
        QTest::addRow("%s by Space", p.button.data()) << p.id << Qt::Key_Space;
        QTest::addRow("%s by Enter", p.button.data()) << p.id << Qt::Key_Return;
    }
}

void tst_ScreenReader::passageIsReadFromTheKeyboard()
{
    QFETCH(int, id);
    QFETCH(Qt::Key, opener);
    const content::Passage &passage = content::passage(id);
    Window w;
    w.toPage(passage.page);
    auto *button = w.find<QPushButton>(content::toQString(passage.button));
    auto *box = w.find<QPlainTextEdit>(content::toQString(passage.box));
    button->setFocus(Qt::TabFocusReason);
    heard().clear();

    // Opened, the pupil is in it, and hears it by its heading.
    w.key(opener);
    QVERIFY(box->isVisible());
    QCOMPARE(w.focus(), box);
    QCOMPARE(w.focusEvents(), QStringList{box->objectName()});
    // A caret move before the focus is taken for the focus itself, and the
    // heading is then not said.
    const auto first = [&](QAccessible::Event type) {
        return std::find_if(heard().cbegin(), heard().cend(),
                            [&](const Heard &h) { return h.type == type && h.object == box; });
    };
    QVERIFY(first(QAccessible::Focus) < first(QAccessible::TextCaretMoved));
    const Heard *focused = w.last(QAccessible::Focus);
    QVERIFY(focused->name.startsWith(u"TEXTO PARA RESPONDER LAS PREGUNTAS"_qs));
    QAccessibleInterface *text = w.iface(box);
    QVERIFY(text->state().focused);
    QVERIFY(text->state().readOnly);
    QCOMPARE(text->textInterface()->cursorPosition(), 0);

    // Down reads the next line: the caret goes to its start, and says so.
    heard().clear();
    w.key(Qt::Key_Down);
    const QTextLayout *layout = box->document()->firstBlock().layout();
    const int secondLine = layout->lineCount() > 1
                               ? layout->lineAt(1).textStart()
                               : box->document()->firstBlock().next().position();
    QCOMPARE(box->textCursor().position(), secondLine);
    QVERIFY(w.last(QAccessible::TextCaretMoved, box));
    QCOMPARE(w.last(QAccessible::TextCaretMoved, box)->caret, secondLine);
    QCOMPARE(text->textInterface()->cursorPosition(), secondLine);

    // Word by word: Ctrl+Right stops at the end of the line's first word.
    heard().clear();
    w.key(Qt::Key_Right, Qt::ControlModifier);
    int wordEnd = 0;
    const QString line2 = text->textInterface()->textAtOffset(secondLine, QAccessible::LineBoundary,
                                                              &wordEnd, &wordEnd);
    const int moved = box->textCursor().position() - secondLine;
    QVERIFY2(moved > 0 && moved <= line2.size(), qPrintable(line2));
    QCOMPARE(w.last(QAccessible::TextCaretMoved, box)->caret, box->textCursor().position());

    // The text is the passage's still: the caret reads, never writes.
    QTest::keyClicks(box, u"x"_qs);
    QCOMPARE(box->toPlainText(), content::toQString(passage.text).replace(u"\r\n"_qs, u"\n"_qs));

    // Escape goes back to the button that opened it; the passage stays open.
    heard().clear();
    w.key(Qt::Key_Escape);
    QCOMPARE(w.focus(), button);
    QCOMPARE(w.focusEvents(), QStringList{button->objectName()});
    QVERIFY(box->isVisible());
}

void tst_ScreenReader::clickedPassageLeavesFocus()
{
    // With the mouse, nothing changes on screen: focus stays on the button.
    Window w;
    auto *button = w.find<QPushButton>(u"Comtextoazul"_qs);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(w.find(u"Text2"_qs)->isVisible());
    QCOMPARE(w.focus(), button);
    // And Tab still reaches the open passage after the buttons.
    w.key(Qt::Key_Tab);
    w.key(Qt::Key_Tab);
    QCOMPARE(w.focus(), w.find(u"Text2"_qs));
}

void tst_ScreenReader::resultIsHeardOnGrading_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Enter on CALIFICAR") << true;
    QTest::newRow("pressed by the screen reader") << false;
}

void tst_ScreenReader::resultIsHeardOnGrading()
{
    QFETCH(bool, byKey);
    Window w;
    w.grade(byKey);
    QCOMPARE(w.form.sessionState(), SessionState::Graded);

    // The first and only place focus goes is the result, heard whole.
    auto *message = w.find<QLabel>(u"Label29"_qs);
    QCOMPARE(w.focusEvents(), QStringList{message->objectName()});
    QCOMPARE(
        w.last(QAccessible::Focus)->name,
        u"Respuestas correctas: 12. Respuestas incorrectas: 8. 12 de 20. Porcentaje: 60 %. "_qs +
            message->text());
    QVERIFY(!message->text().isEmpty());

    // Each count with its label, the score as words, the percentage with its sign.
    QCOMPARE(w.name(u"RCtexto"_qs), u"Respuestas correctas: 12"_qs);
    QCOMPARE(w.name(u"RItexto"_qs), u"Respuestas incorrectas: 8"_qs);
    QCOMPARE(w.name(u"pr"_qs), u"Porcentaje: 60 %"_qs);
    QCOMPARE(w.name(u"Label30"_qs), u"12"_qs);
    QCOMPARE(w.name(u"Label31"_qs), u"de 20"_qs);
    // Read in place as the value with its unit, beside its label, and not as
    // an edit box.
    for (auto [display, value] :
         {std::pair{u"RCtexto"_qs, u"12"_qs}, {u"RItexto"_qs, u"8"_qs}, {u"pr"_qs, u"60 %"_qs}}) {
        QAccessibleInterface *iface = w.iface(w.find(display));
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QAccessibleTextInterface *text = iface->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), value);
        QCOMPARE(text->characterRect(0), iface->rect());
        QVERIFY(w.last(QAccessible::NameChanged, w.find(display)));
    }

    // Then on to SALIR, and back.
    w.key(Qt::Key_Tab);
    QCOMPARE(w.focus(), w.find(u"SALIR"_qs));
    w.key(Qt::Key_Backtab);
    QCOMPARE(w.focus(), message);
    w.key(Qt::Key_Backtab);
    QCOMPARE(w.focus(), w.find(u"Command5"_qs));
}

void tst_ScreenReader::everyVerdictIsReachable()
{
    Window w;
    w.grade();
    for (int page : {2, 1}) {
        w.toPage(page);
        const QString last = page == 1 ? u"Command4"_qs : u"Command5"_qs;
        while (w.focus()->objectName() != last)
            w.key(Qt::Key_Tab);
        heard().clear();
        // Round to the page's end button once more, noting the panels on the way.
        QList<int> shown;
        do {
            w.key(Qt::Key_Tab);
            if (auto *panel = qobject_cast<QuestionPanel *>(w.focus())) {
                shown << panel->question().shownNumber;
                const Heard *h = w.last(QAccessible::Focus, panel);
                QVERIFY(h);
                QCOMPARE(h->name, panel->prompt()->text());
                const bool right = panel->question().panel <= 12;
                QCOMPARE(h->description, right ? u"Correcta"_qs : u"Incorrecta"_qs);
                QAccessibleInterface *mark =
                    w.iface(panel->mark(right ? Verdict::Correct : Verdict::Incorrect));
                QCOMPARE(mark->text(QAccessible::Name), h->description);
                QVERIFY(!mark->state().invisible);
                for (int k = 0; k < content::ChoiceCount; ++k) {
                    QVERIFY(!panel->choice(k)->isEnabled());
                    QVERIFY(!panel->choice(k)->isChecked());
                }
            }
        } while (w.focus()->objectName() != last);
        QList<int> expected;
        for (int n = page == 1 ? 1 : 11; n <= (page == 1 ? 10 : 20); ++n)
            expected << n;
        QCOMPARE(shown, expected);
    }
}

void tst_ScreenReader::onlyTheShownMarkIsInTheTree()
{
    // A mark met while hidden would stay hidden for a screen reader that
    // cached it, so it joins the tree only once shown, and says so.
    Window w;
    const auto marksIn = [&](QuestionPanel *panel, QStringList &names) {
        QAccessibleInterface *group = w.iface(panel);
        for (int i = 0; i < group->childCount(); ++i) {
            QAccessibleInterface *child = group->child(i);
            if (group->indexOfChild(child) != i || child->parent()->object() != panel)
                return false;
            if (qobject_cast<QLabel *>(child->object()) != panel->prompt())
                names << child->text(QAccessible::Name);
        }
        return true;
    };
    QStringList before;
    for (int n = 1; n <= 20; ++n)
        QVERIFY(marksIn(w.form.panel(n), before));
    QCOMPARE(before.filter(u"orrecta"_qs), QStringList());

    w.grade();
    for (int n = 1; n <= 20; ++n) {
        QuestionPanel *panel = w.form.panel(n);
        const bool right = n <= 12;
        QStringList after;
        QVERIFY(marksIn(panel, after));
        QCOMPARE(after.filter(u"orrecta"_qs),
                 QStringList{right ? u"Correcta"_qs : u"Incorrecta"_qs});
        QVERIFY(w.last(QAccessible::ObjectCreated,
                       panel->mark(right ? Verdict::Correct : Verdict::Incorrect)));
    }
}

void tst_ScreenReader::onlyTheShownPageIsShowing()
{
    Window w;
    QAccessibleInterface *window = w.iface(&w.form);
    for (int page : {1, 2, 1}) {
        heard().clear();
        w.toPage(page);
        QWidget *front = page == 1 ? w.form.firstPage() : w.form.continuationPage();
        QWidget *behind = page == 1 ? w.form.continuationPage() : w.form.firstPage();
        QList<QObject *> showing;
        collectShowing(window, showing);
        for (QObject *object : showing) {
            auto *widget = qobject_cast<QWidget *>(object);
            QVERIFY2(!behind->isAncestorOf(widget) && widget != behind,
                     qPrintable(object->objectName()));
        }
        QVERIFY(showing.contains(front));
        for (int n = page == 1 ? 1 : 11; n <= (page == 1 ? 10 : 20); ++n)
            QVERIFY(showing.contains(w.form.panel(n)));
        // Told as the pages change, not only when asked.
        if (heard().size() > 0) {
            QVERIFY(w.last(QAccessible::ObjectHide, behind));
            QVERIFY(w.last(QAccessible::ObjectShow, front));
        }
    }
}

void tst_ScreenReader::pagesSayTheirHeadingOnArrival()
{
    Window w;
    const QString first = u"EVALUACION DE LA UNIDAD DE HISTORIA. Para responder las preguntas de "
                          u"esta evaluación debes seleccionar las respuestas haciendo click sobre "
                          u"la opción correcta. Ten en cuenta que antes debes leer el texto "
                          u"correspondiente."_qs;
    const QString second = u"CONTINUACIÓN. Recuerda responder todas las preguntas antes de dar "
                           u"click en CALIFICAR"_qs;
    // At the start too: the first stop lies in the named first page.
    QCOMPARE(w.iface(w.focus())->parent()->text(QAccessible::Name), first);
    for (auto [page, name] : {std::pair{2, second}, {1, first}}) {
        w.find(page == 2 ? u"Command4"_qs : u"Command5"_qs)->setFocus(Qt::TabFocusReason);
        heard().clear();
        w.key(Qt::Key_Space);
        // Focus lands in the new page, whose grouping a screen reader names on entering it.
        QCOMPARE(w.focusEvents().size(), 1);
        QAccessibleInterface *stop = w.iface(w.focus());
        QAccessibleInterface *group = stop->parent();
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), name);
        QCOMPARE(group->object(), page == 1 ? w.form.firstPage() : w.form.continuationPage());
    }
}

void tst_ScreenReader::picturesAreNamedForWhatTheyShow_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("first page") << 1;
    QTest::newRow("continuation page") << 2;
}

void tst_ScreenReader::picturesAreNamedForWhatTheyShow()
{
    // Each picture's file as drawn, with what its spoken name must say: a
    // name that went with the other picture would describe what is not there.
    struct Picture {
        const char *file;
        QString says;
    };
    const Picture pictures[] = {{"battle.jpg", u"batalla de Boyacá"_qs},
                                {"flag.jpg", u"bandera de Colombia"_qs}};
    QFETCH(int, page);
    Window w;
    w.toPage(page);
    QList<QObject *> showing;
    collectShowing(w.iface(&w.form), showing);
    QList<QWidget *> graphics;
    for (QObject *object : showing) {
        if (w.iface(object)->role() == QAccessible::Graphic)
            graphics << qobject_cast<QWidget *>(object);
    }
    QCOMPARE(graphics.size(), 1);
    const QImage shown = graphics.first()->grab().toImage();
    const QString name = w.iface(graphics.first())->text(QAccessible::Name);

    // The picture it shows is the file it looks like, by far.
    const Picture *nearest = nullptr;
    double nearestDifference = 256;
    for (const Picture &picture : pictures) {
        const QImage source(QStringLiteral(EVAL_CONTENT_DIR "/") + QLatin1String(picture.file));
        QVERIFY(!source.isNull());
        const double d = difference(shown, source);
        if (d < nearestDifference) {
            nearest = &picture;
            nearestDifference = d;
        }
    }
    QVERIFY2(nearestDifference < 10, qPrintable(QString::number(nearestDifference)));
    for (const Picture &picture : pictures)
        QVERIFY2(name.contains(picture.says) == (&picture == nearest),
                 qPrintable(u"%1 shows %2 and is named \"%3\""_qs.arg(
                     graphics.first()->objectName(), QLatin1String(nearest->file), name)));
}

QTEST_MAIN(tst_ScreenReader)
#include "tst_screen_reader.moc"
