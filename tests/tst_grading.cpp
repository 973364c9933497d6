#include "grading.h"
#include "text.h"

#include <QTest>

using content::QuestionBank;
using content::Slot;
using grading::Selection;
using grading::Selections;
using grading::Verdict;

namespace {

// The first `correct` panels answered right, the rest answered with `wrong`.
Selections answers(int correct, Selection wrong)
{
    Selections s;
    for (int i = 0; i < QuestionBank::Count; ++i)
        s[std::size_t(i)] = i < correct ? Selection(0) : wrong;
    return s;
}

} // namespace

class tst_Grading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bandBoundaries_data();
    void bandBoundaries();
    void verdictsFollowTheKey_data();
    void verdictsFollowTheKey();
    void correctWhateverItsLetter_data();
    void correctWhateverItsLetter();
    void bandsCoverEveryCountOnce();
};

void tst_Grading::bandBoundaries_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("message");

    const QString lowest = u"FALTA UN POCO MAS DE ESTUDIO, TE INVITO A REPETIR LA LECCION"_qs;
    const QString two = u"DEBES MEJORAR TU ESTUDIO. TU NOTA ES 2"_qs;
    const QString three = u"FELICITACIONES TU PUNTAJE ES BUENO. TU NOTA ES 3"_qs;
    const QString four = u"FELICITACIONES TU PUNTAJE ES MUY BUENO. TU NOTA ES 4"_qs;
    const QString five = u"FELICITACIONES TU PUNTAJE ES EXCELENTE. TU NOTA ES 5"_qs;
    QTest::newRow("0 nothing right") << 0 << u"0"_qs << lowest;
    QTest::newRow("1 first step") << 1 << u"5"_qs << lowest;
    QTest::newRow("5 top of lowest") << 5 << u"25"_qs << lowest;
    QTest::newRow("6 bottom of grade 2") << 6 << u"30"_qs << two;
    QTest::newRow("9 top of grade 2") << 9 << u"45"_qs << two;
    QTest::newRow("10 bottom of grade 3") << 10 << u"50"_qs << three;
    QTest::newRow("13 top of grade 3") << 13 << u"65"_qs << three;
    QTest::newRow("14 bottom of grade 4") << 14 << u"70"_qs << four;
    QTest::newRow("17 top of grade 4") << 17 << u"85"_qs << four;
    QTest::newRow("18 bottom of grade 5") << 18 << u"90"_qs << five;
    QTest::newRow("20 everything right") << 20 << u"100"_qs << five;
}

void tst_Grading::bandBoundaries()
{
    QFETCH(int, correct);
    QFETCH(QString, percentage);
    QFETCH(QString, message);

    // Wrong answers given as a wrong choice and as no choice must grade alike.
    for (Selection wrong : {Selection(2), Selection()}) {
        const auto result =
            grading::gradeEvaluation(QuestionBank::instance(), answers(correct, wrong));
        QCOMPARE(result.correctCount, correct);
        QCOMPARE(result.incorrectCount, 20 - correct);
        QCOMPARE(result.percentage, correct * 5.0);
        QCOMPARE(QString::fromStdString(grading::percentageText(result.percentage)), percentage);
        QCOMPARE(QString::fromStdString(grading::countText(result.correctCount)),
                 QString::number(correct));
        QCOMPARE(content::toQString(result.message), message);
    }
}

void tst_Grading::verdictsFollowTheKey_data()
{
    QTest::addColumn<Selections>("selections");
    QTest::addColumn<QString>("verdicts"); // C or I per panel

    QTest::newRow("nothing answered") << Selections{} << u"IIIIIIIIIIIIIIIIIIII"_qs;
    QTest::newRow("every stored 0") << answers(20, {}) << u"CCCCCCCCCCCCCCCCCCCC"_qs;
    QTest::newRow("every stored 3") << answers(0, 3) << u"IIIIIIIIIIIIIIIIIIII"_qs;
    Selections mixed = answers(0, 1);
    for (int panel : {1, 6, 7, 12, 20})
        mixed[std::size_t(panel - 1)] = 0;
    mixed[1] = std::nullopt;
    QTest::newRow("panels 6 and 7 keep their place") << mixed << u"CIIIICCIIIICIIIIIIIC"_qs;
}

void tst_Grading::verdictsFollowTheKey()
{
    QFETCH(Selections, selections);
    QFETCH(QString, verdicts);
    const auto result = grading::gradeEvaluation(QuestionBank::instance(), selections);
    QString got;
    for (Verdict v : result.verdicts)
        got += v == Verdict::Correct ? u'C' : u'I';
    QCOMPARE(got, verdicts);
    QCOMPARE(result.correctCount + result.incorrectCount, 20);
    QCOMPARE(int(result.correctCount), int(verdicts.count(u'C')));
}

void tst_Grading::correctWhateverItsLetter_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("slot");
    QTest::newRow("panel 1, slot A") << 1 << int(Slot::A);
    QTest::newRow("panel 9, slot D") << 9 << int(Slot::D);
    QTest::newRow("panel 12, slot C") << 12 << int(Slot::C);
}

void tst_Grading::correctWhateverItsLetter()
{
    QFETCH(int, panel);
    QFETCH(int, slot);
    const auto &question = QuestionBank::instance().question(panel);
    // The pupil clicks what is shown in a slot; only the correct slot's choice scores.
    for (int s = 0; s < 4; ++s) {
        const Verdict verdict = grading::classifyAnswer(question, question.choiceInSlot(Slot(s)));
        QCOMPARE(verdict == Verdict::Correct, s == slot);
    }
    QCOMPARE(grading::classifyAnswer(question, std::nullopt), Verdict::Incorrect);
}

void tst_Grading::bandsCoverEveryCountOnce()
{
    for (int count = 0; count <= 20; ++count) {
        int holders = 0;
        for (const auto &band : grading::gradeBands())
            holders += band.lowest <= count && count <= band.highest;
        QCOMPARE(holders, 1);
    }
}

QTEST_GUILESS_MAIN(tst_Grading)
#include "tst_grading.moc"
