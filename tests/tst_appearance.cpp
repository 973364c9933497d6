// What the pupil sees, pixel for pixel against the reviewed images in
// docs/screenshots. A shot that differs is written beside the test as
// NAME-actual.png, with NAME-diff.png marking the pixels that changed. After a
// wanted change, `cmake --build build/default --target screenshots` rewrites
// the references, and the commit's diff shows them for review.
#include "application.h"
#include "look.h"
#include "shots.h"

#include <QApplication>
#include <QDir>
#include <QTest>

class tst_Appearance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void matchesReference_data();
    void matchesReference();
    void everyReferenceIsRendered();

private:
    std::vector<Shot> m_shots;
};

void tst_Appearance::initTestCase()
{
    setUpApplication(*qApp);
    m_shots = renderShots();
}

void tst_Appearance::matchesReference_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QImage>("image");
    for (const Shot &shot : m_shots)
        QTest::newRow(qPrintable(shot.name)) << shot.name << shot.image;
}

void tst_Appearance::matchesReference()
{
    QFETCH(QString, name);
    QFETCH(QImage, image);
    const QString path = QStringLiteral(EVAL_REFERENCE_DIR "/%1.png").arg(name);
    const QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(QStringLiteral("no reference %1").arg(path)));

    const QImage shown = image.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = reference.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), wanted.size());
    // Unchanged pixels dimmed, changed ones magenta.
    QImage diff(shown.size(), QImage::Format_RGB32);
    qsizetype changed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(wanted.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(diff.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const bool same = a[x] == b[x];
            changed += !same;
            const int grey = qGray(b[x]) / 4 + 160;
            d[x] = same ? qRgb(grey, grey, grey) : qRgb(255, 0, 255);
        }
    }
    if (changed) {
        shown.save(name + QStringLiteral("-actual.png"));
        diff.save(name + QStringLiteral("-diff.png"));
    }
    QVERIFY2(changed == 0,
             qPrintable(QStringLiteral("%1 pixels differ from %2; see %3-diff.png in %4")
                            .arg(changed)
                            .arg(path, name, QDir::currentPath())));
}

void tst_Appearance::everyReferenceIsRendered()
{
    // A reference no shot renders any more is a look nobody checks.
    QStringList rendered;
    for (const Shot &shot : m_shots)
        rendered.append(shot.name + QStringLiteral(".png"));
    const QStringList references =
        QDir(QStringLiteral(EVAL_REFERENCE_DIR)).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString &reference : references)
        QVERIFY2(rendered.contains(reference), qPrintable(reference));
}

QTEST_MAIN(tst_Appearance)
#include "tst_appearance.moc"
