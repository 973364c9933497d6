#include "display_check.h"

#include <QTest>

using display_check::Environment;
using display_check::Probes;

namespace {

// A machine whose only X server is ":0" and whose only compositors listen on
// the default socket of runtime directory /run/user/1000 and on /tmp/compositor.
Probes fakeMachine()
{
    return {
        [](const std::string &display) { return display == ":0"; },
        [](const std::string &path) {
            return path == "/run/user/1000/wayland-0" || path == "/tmp/compositor";
        },
    };
}

std::string str(const QString &text)
{
    return text.toStdString();
}

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

class tst_DisplayCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesOnlyWithoutAnyDisplay_data();
    void refusesOnlyWithoutAnyDisplay();
    void readsWhatQtReads_data();
    void readsWhatQtReads();
};

void tst_DisplayCheck::refusesOnlyWithoutAnyDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("waylandSocket");
    QTest::addColumn<QString>("runtimeDir");
    QTest::addColumn<bool>("refused");
    // In both languages the message names what is missing and nothing that was not tried.
    QTest::addColumn<QStringList>("mentions");
    QTest::addColumn<QString>("absent");

    const QString run = u"/run/user/1000"_qs;
    const QString emptyRun = u"/run/user/7"_qs;
    const QStringList none;

    // Qt's own choice: Wayland where there is one, else X11.
    QTest::newRow("bare environment")
        << u""_qs << u""_qs << u""_qs << u""_qs << u""_qs << true
        << QStringList{u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs} << u""_qs;
    QTest::newRow("X server") << u""_qs << u":0"_qs << u""_qs << u""_qs << u""_qs << false << none
                              << u""_qs;
    QTest::newRow("dead X server, no compositor")
        << u""_qs << u":7"_qs << u""_qs << u""_qs << emptyRun << true
        << QStringList{u":7"_qs, u"WAYLAND_DISPLAY"_qs} << u""_qs;
    QTest::newRow("compositor on the default socket")
        << u""_qs << u""_qs << u""_qs << u""_qs << run << false << none << u""_qs;
    QTest::newRow("named compositor that is not there")
        << u""_qs << u""_qs << u"wayland-1"_qs << u""_qs << run << true
        << QStringList{u"/run/user/1000/wayland-1"_qs} << u""_qs;
    QTest::newRow("named compositor without a runtime directory")
        << u""_qs << u""_qs << u"wayland-0"_qs << u""_qs << u""_qs << true
        << QStringList{u"XDG_RUNTIME_DIR"_qs} << u""_qs;
    QTest::newRow("compositor at an absolute path")
        << u""_qs << u""_qs << u"/tmp/compositor"_qs << u""_qs << u""_qs << false << none << u""_qs;
    QTest::newRow("connection handed over")
        << u""_qs << u""_qs << u""_qs << u"5"_qs << u""_qs << false << none << u""_qs;

    // A platform chosen by QT_QPA_PLATFORM or -platform is the only one Qt tries.
    QTest::newRow("xcb without X, compositor unused")
        << u"xcb"_qs << u""_qs << u""_qs << u""_qs << run << true << QStringList{u"DISPLAY"_qs}
        << u"Wayland"_qs;
    QTest::newRow("xcb with plugin arguments")
        << u"xcb:nograb"_qs << u":0"_qs << u""_qs << u""_qs << u""_qs << false << none << u""_qs;
    QTest::newRow("wayland without compositor, X unused")
        << u"wayland"_qs << u":0"_qs << u""_qs << u""_qs << emptyRun << true
        << QStringList{u"WAYLAND_DISPLAY"_qs} << u"X11"_qs;
    QTest::newRow("wayland-egl is Wayland")
        << u"wayland-egl"_qs << u""_qs << u""_qs << u""_qs << run << false << none << u""_qs;
    QTest::newRow("list falls back to xcb")
        << u"wayland;xcb"_qs << u":0"_qs << u""_qs << u""_qs << u""_qs << false << none << u""_qs;
    QTest::newRow("list with nothing reachable")
        << u"wayland-egl;wayland;xcb"_qs << u":7"_qs << u""_qs << u""_qs << emptyRun << true
        << QStringList{u":7"_qs, u"WAYLAND_DISPLAY"_qs} << u""_qs;
    QTest::newRow("offscreen needs no display")
        << u"offscreen"_qs << u""_qs << u""_qs << u""_qs << u""_qs << false << none << u""_qs;
    QTest::newRow("list ending in a platform without display")
        << u"xcb;vnc"_qs << u""_qs << u""_qs << u""_qs << u""_qs << false << none << u""_qs;
}

void tst_DisplayCheck::refusesOnlyWithoutAnyDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, xDisplay);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, waylandSocket);
    QFETCH(QString, runtimeDir);
    QFETCH(bool, refused);
    QFETCH(QStringList, mentions);
    QFETCH(QString, absent);

    const Environment environment{str(platform), str(xDisplay), str(waylandDisplay),
                                  str(waylandSocket), str(runtimeDir)};
    const auto refusal = display_check::check(environment, fakeMachine());
    QCOMPARE(refusal.has_value(), refused);
    if (!refusal)
        return;
    const QString spanish = qs(refusal->spanish);
    const QString english = qs(refusal->english);
    QVERIFY2(spanish.contains(u"pantalla gráfica"_qs), qPrintable(spanish));
    QVERIFY2(english.contains(u"graphical display"_qs), qPrintable(english));
    for (const QString &missing : mentions) {
        QVERIFY2(spanish.contains(missing), qPrintable(spanish));
        QVERIFY2(english.contains(missing), qPrintable(english));
    }
    if (!absent.isEmpty()) {
        QVERIFY2(!spanish.contains(absent), qPrintable(spanish));
        QVERIFY2(!english.contains(absent), qPrintable(english));
    }
}

void tst_DisplayCheck::readsWhatQtReads_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platformVariable");
    QTest::addColumn<QString>("displayVariable");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("xDisplay");

    QTest::newRow("variables only")
        << QStringList{} << u"xcb"_qs << u":1"_qs << u"xcb"_qs << u":1"_qs;
    QTest::newRow("-platform wins over QT_QPA_PLATFORM")
        << QStringList{u"-platform"_qs, u"offscreen"_qs} << u"xcb"_qs << u":1"_qs << u"offscreen"_qs
        << u":1"_qs;
    QTest::newRow("--platform as Qt accepts it") << QStringList{u"--platform"_qs, u"minimal"_qs}
                                                 << u""_qs << u""_qs << u"minimal"_qs << u""_qs;
    QTest::newRow("-display wins over DISPLAY")
        << QStringList{u"-display"_qs, u":2"_qs} << u""_qs << u":1"_qs << u""_qs << u":2"_qs;
    QTest::newRow("option without its value")
        << QStringList{u"-platform"_qs} << u"wayland"_qs << u""_qs << u"wayland"_qs << u""_qs;
}

void tst_DisplayCheck::readsWhatQtReads()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platformVariable);
    QFETCH(QString, displayVariable);
    QFETCH(QString, platform);
    QFETCH(QString, xDisplay);

    const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", platformVariable.toLocal8Bit());
    qputenv("DISPLAY", displayVariable.toLocal8Bit());

    std::vector<QByteArray> storage{QByteArray("evaluacion-historia")};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const Environment environment = Environment::current(int(storage.size()), argv.data());

    qputenv("QT_QPA_PLATFORM", savedPlatform);
    qputenv("DISPLAY", savedDisplay);
    QCOMPARE(qs(environment.platform), platform);
    QCOMPARE(qs(environment.xDisplay), xDisplay);
}

QTEST_APPLESS_MAIN(tst_DisplayCheck)
#include "tst_display_check.moc"
