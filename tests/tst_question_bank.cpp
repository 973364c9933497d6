/*
 * Checks the shared question bank against what the printed evaluation shows. Two mappings run
 * through the tests: choiceInSlot turns a place on screen, A to D, into the index a choice is
 * stored under, and slotOf turns that index back into its place. Stored choice 0 is expected to be
 * the right answer, so the order on screen decides which letter is correct. Structural rules are
 * tested over the whole bank, while the order and exact wording are compared with rows typed in by
 * hand for selected panels.
 */
#include "question_bank.h"
#include "text.h"

#include <QTest>
#include <algorithm>
#include <set>

using content::Question;
using content::QuestionBank;
using content::Slot;

namespace {

// Relies on slots being numbered from 0 in letter order: slot 2 gives 'A' + 2, which is 'C'.
QChar slotLetter(Slot slot)
{
    return QChar(u'A' + int(slot));
}

} // namespace

class tst_QuestionBank : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void panelsInOrder();
    void everyPanelReadsABCD();
    void oneCorrectChoiceShown();
    void correctChoiceSlot_data();
    void correctChoiceSlot();
    void givenWordingIsExact_data();
    void givenWordingIsExact();
    void textsAreWellFormed();
};

// Walks the bank in its own order, with expected counting from 1, so a panel missing, repeated or
// out of place fails at the first wrong number.
void tst_QuestionBank::panelsInOrder()
{
    const QuestionBank &bank = QuestionBank::instance();
    QCOMPARE(bank.size(), QuestionBank::Count);
    int expected = 1;
    for (const Question &q : bank) {
        QCOMPARE(q.panel, expected);
        // Compares addresses, not contents: lookup by number must return the very element the
        // iteration visits. Numbers start at 1, so question(1) is the first element.
        QCOMPARE(&bank.question(expected), &q);
        QCOMPARE(q.page, q.panel <= 10 ? 1 : 2);
        // Panels 6 and 7 carry each other's numbers; every other prompt its own.
        const int shown = q.panel == 6 ? 7 : q.panel == 7 ? 6 : q.panel;
        QCOMPARE(q.shownNumber, shown);
        // The number is also typed into the prompt text, so panel 6 must open with 7 and agree
        // with shownNumber.
        QVERIFY2(content::toQString(q.prompt).startsWith(QString::number(shown)), q.prompt.data());
        ++expected;
    }
    // Both ends are tried just outside the valid range of 1 to Count. Lookup must throw there
    // instead of returning some neighbouring question.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bank.question(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bank.question(QuestionBank::Count + 1));
}

// Proves that the slots are a true reordering of the stored choices, and that the letter written
// in each text matches the place where it appears.
void tst_QuestionBank::everyPanelReadsABCD()
{
    for (const Question &q : QuestionBank::instance()) {
        // A set drops duplicates, so two choices sharing a slot, such as A, A, C, D, would leave
        // three entries and fail.
        std::set<Slot> slots(q.slotOf.begin(), q.slotOf.end());
        QCOMPARE(slots.size(), std::size_t(4));
        for (int slot = 0; slot < content::ChoiceCount; ++slot) {
            const int stored = q.choiceInSlot(Slot(slot));
            // Must come before the next lines, which use stored as an index. A failed QVERIFY
            // leaves the test function at once.
            QVERIFY(stored >= 0 && stored < 4);
            // The two mappings must be inverses: going from slot to stored index and back has to
            // end at the same slot.
            QCOMPARE(q.slotOf[std::size_t(stored)], Slot(slot));
            const QString text = content::toQString(q.choices[std::size_t(stored)]);
            QVERIFY2(text.startsWith(slotLetter(Slot(slot))),
                     qPrintable(QStringLiteral("panel %1: %2").arg(q.panel).arg(text)));
        }
    }
}

// Counts through the slots as shown, not through the stored order, so a right answer that was lost
// or shown twice by the mapping is caught too.
void tst_QuestionBank::oneCorrectChoiceShown()
{
    for (const Question &q : QuestionBank::instance()) {
        int correct = 0;
        for (int slot = 0; slot < content::ChoiceCount; ++slot)
            correct += Question::isCorrect(q.choiceInSlot(Slot(slot)));
        QVERIFY2(correct == 1,
                 qPrintable(QStringLiteral("panel %1: %2").arg(q.panel).arg(correct)));
    }
}

// Each digit of storedInSlots is a stored index and its position is the slot. The letter in the
// last column is therefore the position of the digit 0.
void tst_QuestionBank::correctChoiceSlot_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("storedInSlots"); // stored index shown in A, B, C, D
    QTest::addColumn<QChar>("correctSlot");
    // Checked by hand against the printed evaluation: the correct answer is
    // A in panel 1, D in 9, C in 12, and panel 11 shows its stored choices
    // as 1, 2, 3, 0.
    QTest::newRow("panel 1") << 1 << u"0123"_qs << QChar(u'A');
    QTest::newRow("panel 2") << 2 << u"2103"_qs << QChar(u'C');
    // Traced: A shows stored 2, B shows 3, C shows 1 and D shows 0, so the correct letter is D.
    QTest::newRow("panel 9") << 9 << u"2310"_qs << QChar(u'D');
    QTest::newRow("panel 11") << 11 << u"1230"_qs << QChar(u'D');
    QTest::newRow("panel 12") << 12 << u"2103"_qs << QChar(u'C');
    QTest::newRow("panel 20") << 20 << u"2130"_qs << QChar(u'D');
}

void tst_QuestionBank::correctChoiceSlot()
{
    QFETCH(int, panel);
    QFETCH(QString, storedInSlots);
    QFETCH(QChar, correctSlot);
    const Question &q = QuestionBank::instance().question(panel);
    for (int slot = 0; slot < content::ChoiceCount; ++slot)
        QCOMPARE(q.choiceInSlot(Slot(slot)), storedInSlots[slot].digitValue());
    // Looks from the other side: the loop went from slot to stored index, this asks where stored
    // choice 0 ended up.
    QCOMPARE(slotLetter(q.slotOf[0]), correctSlot);
}

// The texts are listed as the pupil sees them, A to D, not in stored order. Uneven spacing after
// the hyphen, as in "A- Dio" and "C-Permitió", is part of the expected wording and must not be
// tidied.
void tst_QuestionBank::givenWordingIsExact_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("slotTexts");

    QTest::newRow("panel 1")
        << 1 << u"1- La Constitución de 1832:"_qs
        << QStringList{u"A- Dio poderes amplios al presidente"_qs,
                       u"B- Dividió el territorio en Departamentos"_qs,
                       u"C-Permitió que todas las personas votaran en las elecciones"_qs,
                       u"D- Estableció como capital a la Nueva Granada"_qs};
    QTest::newRow("panel 3")
        << 3 << u"3-Para la vigencia de la Constitución de 1832"_qs
        << QStringList{
               u"A-Los hacendados y los letrados elegían a los gobernadores"_qs,
               u"B- El presidente y los gobernadores gobernaron por igual período de tiempo"_qs,
               u"C-El presidente ordenaba cuánto tiempo debían estar los gobernadores"_qs,
               u"D-Los gobernadores eran nombrados por el senado y la cámara"_qs};
    QTest::newRow("panel 9") << 9 << u"9- De la Constitución de 1843 puede decirse que"_qs
                             << QStringList{u"A- Era católica y liberal"_qs,
                                            u"B- Otorgaba grandes poderes a las provincias"_qs,
                                            u"C- Era liberal y Centralista"_qs,
                                            u"D- Era centralista y presidencialista"_qs};
    // Here the order 1, 2, 3, 0 matters: "A-Regalar" is stored choice 1, and the right answer,
    // "D-Quitarle", is stored choice 0.
    QTest::newRow("panel 11") << 11
                              << u"11- El más probable significado de la palabra Confiscar es:"_qs
                              << QStringList{u"A-Regalar algo a alguien"_qs, u"B-Proteger algo"_qs,
                                             u"C- Aumentar el valor de algo"_qs,
                                             u"D-Quitarle algo a alguien"_qs};
    QTest::newRow("panel 12")
        << 12 << u"12- Los partidos liberal y conservador se diferencian principalmente:"_qs
        << QStringList{u"A- El primero apoya la esclavitud y el segundo la rechaza"_qs,
                       u"B- El primero apoya la pena de muerte y el segundo la rechaza"_qs,
                       u"C- El primero valora las libertades y el segundo las tradiciones"_qs,
                       u"D- El primero respeta las tradiciones y el segundo las libertades"_qs};
    // Trailing spaces belong to the text.
    QTest::newRow("panel 13") << 13 << u"13- La idea de libertad de cultos religiosos es de "_qs
                              << QStringList{u"A- Origen liberal"_qs, u"B-Origen conservador"_qs,
                                             u"C-La Iglesia Católica"_qs,
                                             u"D- la religión Cristiana "_qs};
    QTest::newRow("panel 14")
        << 14 << u"14- ¿Cuál de las siguientes frases demuestra mejor la idea de Democracia?"_qs
        << QStringList{u"A- Mantener la esclavitud"_qs, u"B- Libertad de elegir y ser elegido"_qs,
                       u"C- Suprimir la pena de muerte"_qs,
                       u"D- Limitar la libertad de las personas"_qs};
    QTest::newRow("panel 16")
        << 16 << u"16- Siendo la de 1863 una Constitución Liberal; en ella:"_qs
        << QStringList{u"A-Se estableció la esclavitud"_qs,
                       u"B- La Religión Católica fue establecida como la Religión oficial"_qs,
                       u"C-Había separación entre la Iglesia y el Estado"_qs,
                       u"D-Se estableció la pena de muerte"_qs};
    QTest::newRow("panel 19") << 19 << u"19- De la Constitución de 1886 puede decirse que era:"_qs
                              << QStringList{u"A- Centralista y presidencialista"_qs,
                                             u"B- Federalista y libertaria"_qs,
                                             u"C- Federalista y católica"_qs,
                                             u"D- Centralista y Federalista"_qs};
    QTest::newRow("panel 20")
        << 20 << u"20- Uno de las grandes normas de la Constitución de 1886 fue:"_qs
        << QStringList{
               u"A- Elección de alcaldes por voto popular"_qs,
               u"B- Elección de gobernadores por voto popular"_qs,
               u"C-Respeto de la libertad de prensa y de culto religioso"_qs,
               u"D- División del estado en tres poderes: ejecutivo, legislativo y judicial"_qs};
}

// Compares whole strings, so a changed accent, space or punctuation mark fails. Choices are
// fetched through choiceInSlot, which means a wrong order fails here as well as wrong wording.
void tst_QuestionBank::givenWordingIsExact()
{
    QFETCH(int, panel);
    QFETCH(QString, prompt);
    QFETCH(QStringList, slotTexts);
    const Question &q = QuestionBank::instance().question(panel);
    QCOMPARE(content::toQString(q.prompt), prompt);
    for (int slot = 0; slot < 4; ++slot)
        QCOMPARE(content::toQString(q.choices[std::size_t(q.choiceInSlot(Slot(slot)))]),
                 slotTexts[slot]);
}

void tst_QuestionBank::textsAreWellFormed()
{
    // Each question names its passage, and every text is valid UTF-8 with a
    // letter-hyphen opening, so none shows a broken glyph or a bare letter.
    const int passageOf[] = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    for (const Question &q : QuestionBank::instance()) {
        // Panels count from 1 and the array from 0: panel 8 reads index 7 and must belong to
        // passage 3. A panel added to the bank needs an entry here too.
        QCOMPARE(q.passage, passageOf[q.panel - 1]);
        // Qt puts this character where bytes cannot be decoded, so finding it means the stored
        // text is damaged.
        QVERIFY(!content::toQString(q.prompt).contains(QChar::ReplacementCharacter));
        for (std::string_view choice : q.choices) {
            const QString text = content::toQString(choice);
            QVERIFY(!text.contains(QChar::ReplacementCharacter));
            QCOMPARE(text.at(1), u'-');
            // Letter, hyphen and an optional space take up to three characters. Requiring five
            // leaves at least two for the answer itself.
            QVERIFY2(text.size() > 4, qPrintable(text));
        }
    }
}

// No widgets are used, so the test runs on a core application and needs no display.
QTEST_GUILESS_MAIN(tst_QuestionBank)
#include "tst_question_bank.moc"
