/*
 * Checks the stored passages against values written out here and against the question bank,
 * without opening a window. The two sources have to agree: a passage names the range of questions
 * it serves, and a question names its passage. Some tests compare records, headings, line counts
 * and supporting words with literal rows, while others walk the content itself and compare one
 * source with the other. The tests only read the content, so they do not depend on their order.
 */
#include "passages.h"
#include "question_bank.h"
#include "text.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using content::Passage;
using content::Question;
using content::QuestionBank;

namespace {

// Lengths are counted in code points, so an accented letter counts once.
qsizetype codePoints(const QString &text)
{
    // size() on the QString would count UTF-16 units, which makes two of a character outside the
    // basic plane; UCS-4 gives one for each.
    return text.toUcs4().size();
}

// Relies on the text ending in CR LF, which headingAndLength() checks: split() then leaves an
// empty last piece, and that is the one removed. "a\r\nb\r\n" gives "a" and "b". Trailing spaces
// are kept, since lineShape() looks for them.
QStringList linesOf(const Passage &p)
{
    QStringList lines = content::toQString(p.text).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the final CR LF
    return lines;
}

// Searches by the number the pupil sees, so callers need not know the order of the bank. An
// unknown number ends the test program through qFatal, so the reference returned always belongs to
// a question that was found.
const Question &questionShownAs(int shownNumber)
{
    const QuestionBank &bank = QuestionBank::instance();
    const auto it = std::find_if(bank.begin(), bank.end(), [shownNumber](const Question &q) {
        return q.shownNumber == shownNumber;
    });
    if (it == bank.end())
        qFatal("no question is shown as %d", shownNumber);
    return *it;
}

// One expected record. The rows fill the fields by position, so a new field belongs at the end
// with a default, or each row must change.
struct PassageRow {
    int id;
    int page;
    const char *box;
    const char *button;
    int firstQuestion;
    int lastQuestion;
    quint32 background;
    // Signed, so that "none" stays apart from black: passage 6 has 0x000000 as a colour of its
    // own.
    int textColour = -1;           // -1: the platform's default
    const char *tooltip = nullptr; // none
};

// Both line limits are inclusive, so equal values, as in {13, 13, ...}, demand an exact count.
// Lengths are in code points.
struct LineShape {
    int minLines;
    int maxLines;
    int maxLineLength;      // no line may be longer
    bool brokenShort;       // already broken by hand, some lines with a trailing space
    int mostLongerThan = 0; // more than half the lines exceed this, when set
};

// The words are looked for as substrings, ignoring case, so a row needs only the part that decides
// the answer.
struct AnswerRow {
    QString choiceSays;          // in the question's stored choice 0
    QStringList passageSays;     // the passage words that support it
    QStringList passageAvoids{}; // words that would back a wrong choice instead
};

} // namespace

// Lets the structs be used as column types in addColumn and QFETCH. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(LineShape)
Q_DECLARE_METATYPE(AnswerRow)

class tst_Passages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void records_data();
    void records();
    void tooltipNamesItsQuestions();
    void headingAndLength_data();
    void headingAndLength();
    void outsideOneToSixThrows();
    void headingNamesItsQuestions_data();
    void headingNamesItsQuestions();
    void lineShape_data();
    void lineShape();
    void listedPoints_data();
    void listedPoints();
    void questionsFindTheirPassage();
    void answerIsInPassage_data();
    void answerIsInPassage();
};

void tst_Passages::records_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("firstQuestion");
    QTest::addColumn<int>("lastQuestion");
    QTest::addColumn<quint32>("background");
    QTest::addColumn<int>("textColour");
    QTest::addColumn<QString>("tooltip");

    // Checked by hand against the printed evaluation: one passage of each
    // page with the platform's text colour, one with its own, and passage 6,
    // which writes its black out rather than leaving it to the platform.
    const PassageRow rows[] = {
        {1, 1, "Text1", "Comtextoamarillo", 1, 3, 0xFFFF80},
        {5, 2, "textonaranjado", "comtextonaranjado", 15, 17, 0x004000, 0xFFFF00,
         "Texto para responder las preguntas 15-17"},
        {6, 2, "textocafe", "comtextocafe", 18, 20, 0x00C0C0, 0x000000,
         "Texto para responder las preguntas 18-20"},
    };
    // A row without a tooltip passes a null QString, not an empty one; records() tells the two
    // apart with isNull().
    for (const PassageRow &r : rows)
        QTest::addRow("passage%d", r.id)
            << r.id << r.page << QString(r.box) << QString(r.button) << r.firstQuestion
            << r.lastQuestion << r.background << r.textColour
            << (r.tooltip ? QString(r.tooltip) : QString());
}

void tst_Passages::records()
{
    QFETCH(int, id);
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(int, firstQuestion);
    QFETCH(int, lastQuestion);
    QFETCH(quint32, background);
    QFETCH(int, textColour);
    QFETCH(QString, tooltip);

    const Passage &p = content::passage(id);
    // Comparing addresses shows that passage() hands out the stored record and not a copy, and
    // that ids follow the order of the list, starting from 1.
    QCOMPARE(&p, &content::passages()[std::size_t(id - 1)]);
    QCOMPARE(p.id, id);
    QCOMPARE(p.page, page);
    QCOMPARE(content::toQString(p.box), box);
    QCOMPARE(content::toQString(p.button), button);
    QCOMPARE(p.firstQuestion, firstQuestion);
    QCOMPARE(p.lastQuestion, lastQuestion);
    QCOMPARE(p.background, background);
    // -1 expects no colour at all, while 0 for passage 6 expects one that is set and black.
    QCOMPARE(p.textColour.has_value(), textColour >= 0);
    if (p.textColour)
        QCOMPARE(*p.textColour, quint32(textColour));
    // Presence is compared first, so a tooltip that is missing or not expected fails here, before
    // any text is compared.
    QCOMPARE(content::tooltip(p).has_value(), !tooltip.isNull());
    if (const auto said = content::tooltip(p))
        QCOMPARE(content::toQString(*said), tooltip);
}

void tst_Passages::tooltipNamesItsQuestions()
{
    // The first page's indicator names the questions; the second page's
    // passages say it in their tooltip instead.
    for (const Passage &p : content::passages()) {
        // Holds both ways: a tooltip on page 1 fails just as a missing one on page 2 does.
        QCOMPARE(content::tooltip(p).has_value(), p.page == 2);
        if (const auto said = content::tooltip(p))
            QCOMPARE(content::toQString(*said),
                     QStringLiteral("Texto para responder las preguntas %1-%2")
                         .arg(p.firstQuestion)
                         .arg(p.lastQuestion));
    }
}

void tst_Passages::headingAndLength_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("heading"); // with CR LF where it runs over two lines
    QTest::addColumn<int>("length");      // stated, in characters, CR LF counting as two

    // The beginning shared by the six headings; each row adds its range, with the line break where
    // the heading has one.
    const QString head = QStringLiteral("TEXTO PARA RESPONDER LAS PREGUNTAS ");
    QTest::addRow("passage1") << 1 << head + "1-3" << 805;
    QTest::addRow("passage2") << 2 << head + "4\r\n-7" << 1749;
    // The space before the full stop is part of the heading.
    QTest::addRow("passage3") << 3 << head + "8\r\n-11 ." << 1971;
    QTest::addRow("passage4") << 4 << head + "12-\r\n14---EL ORIGEN DE LOS PARTIDOS POLÍTICOS"
                              << 1778;
    QTest::addRow("passage5") << 5 << head + "15-17\r\nLA CONSTITUCIÓN DE RIONEGRO" << 2252;
    QTest::addRow("passage6") << 6 << head + "18-20" << 2111;
}

void tst_Passages::headingAndLength()
{
    QFETCH(int, id);
    QFETCH(QString, heading);
    QFETCH(int, length);

    const QString text = content::toQString(content::passage(id).text);
    // The CR LF is part of the comparison, so the heading must end where the row says: "1-3" would
    // not pass for a line that goes on.
    QVERIFY2(text.startsWith(heading + "\r\n"), qPrintable(text.left(heading.size() + 2)));
    QCOMPARE(content::toQString(content::heading(content::passage(id))), heading);

    const qsizetype measured = codePoints(text);
    // The length may differ from the stated one by 3 %. For 805 the limits are 780.85 and 829.15,
    // so 781 to 829 characters pass.
    QVERIFY2(measured >= length * 0.97 && measured <= length * 1.03,
             qPrintable(QStringLiteral("%1 characters, stated %2").arg(measured).arg(length)));

    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    // Each CR and each LF must belong to a pair. A lone LF, for instance, would make the LF count
    // larger than the count of pairs.
    const qsizetype pairs = text.count(QStringLiteral("\r\n"));
    QCOMPARE(text.count(u'\r'), pairs);
    QCOMPARE(text.count(u'\n'), pairs);
}

void tst_Passages::outsideOneToSixThrows()
{
    // The nearest ids on either side of the valid range. They must throw, not return some
    // neighbouring record.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, content::passage(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, content::passage(content::PassageCount + 1));
}

void tst_Passages::headingNamesItsQuestions_data()
{
    QTest::addColumn<int>("id");
    for (const Passage &p : content::passages())
        QTest::addRow("passage%d", p.id) << p.id;
}

void tst_Passages::headingNamesItsQuestions()
{
    QFETCH(int, id);
    const Passage &p = content::passage(id);

    // A heading may break its range over two lines ("4" / "-7"); read it joined up.
    const QStringList lines = linesOf(p);
    // Joined without a space, "4" and "-7" read "4-7", and "12-" and "14---EL ORIGEN" read
    // "12-14---EL ORIGEN", from which the pattern takes 12 and 14. value() gives an empty string
    // where a line is missing, so a short text fails the match and not the access.
    const QString joined = lines.value(0) + lines.value(1);
    static const QRegularExpression range(
        QStringLiteral("^TEXTO PARA RESPONDER LAS PREGUNTAS (\\d+)-(\\d+)(?!\\d)"));
    const QRegularExpressionMatch match = range.match(joined);
    QVERIFY2(match.hasMatch(), qPrintable(joined));
    QCOMPARE(match.captured(1).toInt(), p.firstQuestion);
    QCOMPARE(match.captured(2).toInt(), p.lastQuestion);

    // The range is exactly the questions of the bank that point here.
    QList<int> pointingHere;
    for (const Question &q : QuestionBank::instance())
        if (q.passage == id)
            pointingHere.append(q.shownNumber);
    // The order of the bank does not matter, but the count does: sorted lists are compared whole,
    // so a question that is missing, surplus or listed twice fails. Passage 3 must give 8, 9, 10,
    // 11.
    std::sort(pointingHere.begin(), pointingHere.end());
    QList<int> named;
    for (int n = p.firstQuestion; n <= p.lastQuestion; ++n)
        named.append(n);
    QCOMPARE(pointingHere, named);

    // Together the six ranges run through 1-20 without gap or overlap.
    const int expectedFirst = id == 1 ? 1 : content::passage(id - 1).lastQuestion + 1;
    // Passage 2 must start at 4, since passage 1 ends at 3. Passage 1 is treated apart because
    // passage(0) throws.
    QCOMPARE(p.firstQuestion, expectedFirst);
    // Only the last passage can show that the chain of ranges reaches the end of the bank.
    if (id == content::PassageCount)
        QCOMPARE(p.lastQuestion, QuestionBank::Count);
}

void tst_Passages::lineShape_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<LineShape>("shape");

    QTest::addRow("passage1_thirteen_lines") << 1 << LineShape{13, 13, 90, true};
    // Where the row name says "about", the limits leave room on both sides, here 30 to 42 lines,
    // so small edits to the text still pass.
    QTest::addRow("passage2_about_35_lines") << 2 << LineShape{30, 42, 60, true};
    QTest::addRow("passage3_about_55_lines") << 3 << LineShape{45, 65, 60, true};
    QTest::addRow("passage4_about_40_lines") << 4 << LineShape{33, 47, 60, true};
    QTest::addRow("passage5_about_55_lines") << 5 << LineShape{45, 65, 60, true};
    // Left for the box to wrap.
    QTest::addRow("passage6_eleven_long_lines") << 6 << LineShape{11, 11, 400, false, 100};
}

void tst_Passages::lineShape()
{
    QFETCH(int, id);
    QFETCH(LineShape, shape);

    const QStringList lines = linesOf(content::passage(id));
    QVERIFY2(lines.size() >= shape.minLines && lines.size() <= shape.maxLines,
             qPrintable(QStringLiteral("%1 lines").arg(lines.size())));

    int longer = 0;
    for (const QString &line : lines) {
        QVERIFY2(codePoints(line) <= shape.maxLineLength, qPrintable(line));
        if (shape.mostLongerThan && codePoints(line) > shape.mostLongerThan)
            ++longer;
    }
    // A strict majority, kept in whole numbers: of the 11 lines of passage 6 at least 6 must
    // exceed 100 characters, as 2 * 6 > 11 but 2 * 5 is not.
    if (shape.mostLongerThan)
        QVERIFY2(2 * longer > lines.size(), qPrintable(QStringLiteral("%1 long").arg(longer)));

    // A single line ending in a space is enough. Text whose line ends were trimmed on the way in
    // would fail here.
    if (shape.brokenShort) {
        const bool trailingSpace = std::any_of(lines.begin(), lines.end(),
                                               [](const QString &l) { return l.endsWith(u' '); });
        QVERIFY(trailingSpace);
    }
}

void tst_Passages::listedPoints_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("from"); // the line that opens the list
    QTest::addColumn<QString>("to");   // the line that closes it
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("avoids");

    // This list ends at the line that opens the next row's list. "libertad de cultos" must occur
    // in this one and must not occur in the other, so a point moved to the wrong party is noticed.
    QTest::addRow("liberal_ideas") << 4 << "LIBERALES:"
                                   << "CONSERVADORES:"
                                   << "12345678"
                                   << "libertad de cultos"
                                   << "mantener";
    QTest::addRow("conservative_ideas") << 4 << "CONSERVADORES:"
                                        << "En resumen"
                                        << "12345678"
                                        << "tradiciones"
                                        << "libertad de cultos";
    // The points are lettered here; "abcdefghi" asks for nine of them, in that order.
    QTest::addRow("rionegro_points") << 5 << "puntos principales"
                                     << "Estas normas"
                                     << "abcdefghi"
                                     << "separada del Estado"
                                     << "religión oficial de";
}

void tst_Passages::listedPoints()
{
    QFETCH(int, id);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, marks);
    QFETCH(QString, says);
    QFETCH(QString, avoids);

    const QStringList lines = linesOf(content::passage(id));
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&](const QString &l) { return l.contains(from); });
    QVERIFY2(first != lines.end(), qPrintable(from));
    // The opening words may stand anywhere in their line, but the closing ones must begin theirs,
    // so a mention in mid-sentence does not end the list. The closing line has to come after the
    // opening one, as the loop below starts one past first and stops on reaching last.
    const auto last =
        std::find_if(first, lines.end(), [&](const QString &l) { return l.startsWith(to); });
    QVERIFY2(last != lines.end(), qPrintable(to));

    // Each point opens a line with its mark and a full stop; its text may run on.
    static const QRegularExpression mark(QStringLiteral("^([0-9a-z])\\. "));
    QString found;
    QString section;
    for (auto it = first + 1; it != last; ++it) {
        const QRegularExpressionMatch m = mark.match(*it);
        if (m.hasMatch())
            found += m.captured(1);
        // Lines that carry on a point have no mark but still count as text of the list. The added
        // space keeps the last word of a line from running into the first of the next.
        section += *it + u' ';
    }
    // Compares number and order at once: a mark left out, repeated or swapped gives a different
    // string.
    QCOMPARE(found, marks);
    QVERIFY2(section.contains(says, Qt::CaseInsensitive), qPrintable(section));
    QVERIFY2(!section.contains(avoids, Qt::CaseInsensitive), qPrintable(section));
}

void tst_Passages::questionsFindTheirPassage()
{
    for (const Question &q : QuestionBank::instance()) {
        const auto &all = content::passages();
        const auto holder = std::find_if(all.begin(), all.end(), [&q](const Passage &p) {
            // Both ends belong to the range, so question 3 finds passage 1 and question 4 finds
            // passage 2.
            return p.firstQuestion <= q.shownNumber && q.shownNumber <= p.lastQuestion;
        });
        QVERIFY(holder != all.end());
        QCOMPARE(q.passage, holder->id);
        // A question is read beside its passage, except the last one of passage 3.
        if (q.shownNumber != 11)
            QCOMPARE(q.page, holder->page);
    }

    // Pins down the exception left out of the loop: question 11 is asked on page 2 although its
    // passage is on page 1. Moving either one means changing this test.
    const Question &eleven = questionShownAs(11);
    QCOMPARE(eleven.passage, 3);
    QCOMPARE(eleven.page, 2);
    QCOMPARE(content::passage(3).page, 1);
}

void tst_Passages::answerIsInPassage_data()
{
    QTest::addColumn<int>("shownNumber");
    QTest::addColumn<AnswerRow>("answer");

    // Adds one row named after the question. Without a list of words to avoid, the last loop of
    // answerIsInPassage() has nothing to check.
    auto row = [](int shown, const char *choice, QStringList says, QStringList avoids = {}) {
        QTest::addRow("question%d", shown) << shown << AnswerRow{choice, says, avoids};
    };

    // Wide powers, and the checks that made the victors of 1842 want more.
    row(1, "poderes amplios",
        {"El presidente tenía poderes amplios", "los limitaban un Congreso fuerte", "Bogotá"},
        {"departamento", "todas las personas", "amplios poderes para el presidente"});
    // The choice and the passage write the first letter differently, which is why the comparison
    // ignores case.
    row(2, "Republicano y centralista", {"republicano y centralista"});
    row(3, "igual período",
        {"presidente gobernaba cuatro años", "gobernadores, también por cuatro años"});
    row(4, "tratados de límites y de deuda",
        {"tratados de límites y de deuda", "Venezuela el 28,5 %"});
    row(5, "supremos", {"el gobierno contra los jefes regionales llamados supremos"});
    row(6, "educación y la industria", {"impulsó la educación y la industria"});
    row(7, "Márquez era presidente",
        {"Márquez era el presidente cuando estalló",
         "Herrán y Tomás Cipriano de Mosquera defendieron al gobierno"});
    row(8, "Favorecían a la Iglesia", {"favorecían a la Iglesia", "clericales"});
    // The charter of 1843 sustained one cult; it did not forbid the others.
    row(9, "centralista y presidencialista",
        {"Constitución de 1843 fue centralista y presidencialista"}, {"única permitida"});
    row(10, "Esclavos y comerciantes",
        {"favorecieron a los esclavos", "a los comerciantes",
         "Perjudicaron a los dueños de esclavos, a la Iglesia"});
    // The word must be read from its context.
    row(11, "Quitarle algo", {"confiscar los bienes de la Iglesia", "la nación se quedó con"});
    row(12, "valora las libertades",
        {"los liberales valoraban ante todo las libertades", "los conservadores, las tradiciones"});
    // The choice only names the origin; what supports it is a liberal idea, the freedom of worship
    // that listedPoints() also looks for in the liberal list.
    row(13, "Origen liberal", {"con libertad de cultos"});
    row(14, "elegir y ser elegido", {"libertad de elegir", "de ser elegidos"});
    // He called it; Zaldúa presided over it.
    row(15, "Mosquera",
        {"Mosquera, vencedor de la guerra, convocó la convención", "Rionegro", "Zaldúa"},
        {"organizó"});
    row(16, "separación entre la Iglesia y el Estado",
        {"La Iglesia siguió separada del Estado", "no hubo religión oficial"});
    row(17, "El orden y la Iglesia", {"Ospina", "defendía el orden, la autoridad y la Iglesia"});
    row(18, "Impulsaron la Regeneración",
        {"impulsaron la Regeneración", "presidente cuatro veces", "Se acabó el federalismo"},
        {"federalista"});
    // Questions 18 and 19 share passage 6, and both rows rule out "federalista". The "federalismo"
    // that the row for 18 requires does not contain that word, so the two demands can be met
    // together.
    row(19, "Centralista y presidencialista", {"Fue centralista y presidencialista"},
        {"federalista"});
    row(20, "tres poderes",
        {"tres poderes", "ejecutivo, legislativo y judicial",
         "el presidente nombraba a sus gobernadores"},
        {"prensa era libre", "libertad de prensa y de culto"});
}

void tst_Passages::answerIsInPassage()
{
    QFETCH(int, shownNumber);
    QFETCH(AnswerRow, answer);

    const Question &q = questionShownAs(shownNumber);
    // Checks the choice before the passage, so a bank whose choices were reordered fails here and
    // not on words that support another answer.
    QVERIFY2(content::toQString(q.choices[0]).contains(answer.choiceSays, Qt::CaseInsensitive),
             q.choices[0].data());

    // Sentences run over line breaks; read the passage as one line.
    const QString text = content::toQString(content::passage(q.passage).text).simplified();
    // simplified() turns each run of spaces and line breaks into one space, so the words in the
    // rows must be written with single spaces. A phrase broken as "de \r\nla" is then found as "de
    // la".
    for (const QString &words : answer.passageSays)
        QVERIFY2(text.contains(words, Qt::CaseInsensitive), qPrintable(words));
    // Searched in the same joined text, so an unwanted phrase is caught even where a line break
    // splits it.
    for (const QString &words : answer.passageAvoids)
        QVERIFY2(!text.contains(words, Qt::CaseInsensitive), qPrintable(words));
}

// Only text and records are read, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_Passages)
#include "tst_passages.moc"
