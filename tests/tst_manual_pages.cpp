// The manual pages as installed, in English and in Spanish: each carries the
// sections a reader looks for, in the usual order and not empty, its NAME
// line is what whatis and apropos read, and its synopsis offers no option,
// as the program takes none.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString readPage(const char *path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A heading as a reader sees it: no quotes, groff's accented letters
// (\['o], \[~n]) as letters.
QString headingOf(QString line)
{
    static const QRegularExpression accent(u"\\\\\\[(['~])(\\w)\\]"_qs);
    line = line.mid(4).remove(u'"');
    QRegularExpressionMatch m;
    while ((m = accent.match(line)).hasMatch())
        line.replace(m.capturedStart(), m.capturedLength(),
                     m.captured(2) + QChar(m.captured(1) == u"'"_qs ? 0x0301 : 0x0303));
    return line.normalized(QString::NormalizationForm_C);
}

// What is missing or wrong in the page, one line each; empty when nothing is.
QStringList faultsOf(const QString &page, const QStringList &wanted)
{
    QStringList faults;
    if (page.isEmpty())
        return {u"no page"_qs};
    if (const auto left = QRegularExpression(u"@\\w+@"_qs).match(page); left.hasMatch())
        faults << u"not configured: "_qs + left.captured();

    // Each section's lines, by heading, in the page's order.
    QStringList headings;
    QHash<QString, QStringList> body;
    for (const QString &line : page.split(u'\n')) {
        if (line.startsWith(u".SH "_qs))
            headings << headingOf(line);
        else if (!headings.isEmpty() && !line.trimmed().isEmpty())
            body[headings.last()] << line;
    }
    qsizetype last = -1;
    for (const QString &section : wanted) {
        const qsizetype at = headings.indexOf(section);
        if (at < 0)
            faults << u"no section "_qs + section;
        else if (at < last)
            faults << section + u" out of order"_qs;
        else if (body.value(section).isEmpty())
            faults << section + u" is empty"_qs;
        last = std::max(last, at);
    }
    if (!headings.isEmpty()) {
        const QStringList name = body.value(headings.first());
        if (name.isEmpty() || !name.first().startsWith(u"evaluacion-historia \\- "_qs))
            faults << u"the first section is not \"evaluacion-historia \\- what it is\""_qs;
    }
    if (headings.size() > 1 && body.value(headings.at(1)).join(u' ').contains(u"\\-"_qs))
        faults << u"the synopsis offers an option"_qs;
    return faults;
}

// The page without one of its sections, to show that the check sees it.
QString without(const QString &page, const QString &heading)
{
    QStringList kept;
    bool skipping = false;
    for (const QString &line : page.split(u'\n')) {
        if (line.startsWith(u".SH "_qs))
            skipping = headingOf(line) == heading;
        if (!skipping)
            kept << line;
    }
    return kept.join(u'\n');
}

} // namespace

class tst_ManualPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sectionsAreThere_data();
    void sectionsAreThere();
};

void tst_ManualPages::sectionsAreThere_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("faults");

    const QString english = readPage(EVAL_MANUAL_EN);
    const QStringList englishSections{u"NAME"_qs,          u"SYNOPSIS"_qs,    u"DESCRIPTION"_qs,
                                      u"EXIT STATUS"_qs,   u"ENVIRONMENT"_qs, u"FILES"_qs,
                                      u"REPORTING BUGS"_qs};
    QTest::newRow("English") << english << englishSections << QStringList();
    QTest::newRow("Spanish") << readPage(EVAL_MANUAL_ES) << QStringList{u"NOMBRE"_qs,
                                                                        u"SINOPSIS"_qs,
                                                                        u"DESCRIPCIÓN"_qs,
                                                                        u"ESTADO DE SALIDA"_qs,
                                                                        u"ENTORNO"_qs,
                                                                        u"ARCHIVOS"_qs,
                                                                        u"INFORMAR DE FALLOS"_qs}
                             << QStringList();
    QTest::newRow("a page without its exit status")
        << without(english, u"EXIT STATUS"_qs) << englishSections
        << QStringList{u"no section EXIT STATUS"_qs};
}

void tst_ManualPages::sectionsAreThere()
{
    QFETCH(QString, page);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, faults);
    QCOMPARE(faultsOf(page, sections).join(u'\n'), faults.join(u'\n'));
}

QTEST_GUILESS_MAIN(tst_ManualPages)
#include "tst_manual_pages.moc"
