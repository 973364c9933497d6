#include "display_check.h"

#include <QTest>

using display_check::Environment;
using display_check::Probes;
using display_check::XServer;

namespace {

// A machine whose only X server is ":0" (with one screen) and whose only
// compositors listen on the default socket of runtime directory
// /run/user/1000 and on /tmp/compositor; Qt has every plugin but "bogus",
// and Wayland's only where it is installed.
Probes fakeMachine(bool waylandInstalled = true)
{
    return {
        [](const std::string &display) {
            if (display == ":0" || display == ":0.0")
                return XServer::Reachable;
            return display.starts_with(":0.") ? XServer::NoSuchScreen : XServer::Unreachable;
        },
        [](const std::string &path) {
            return path == "/run/user/1000/wayland-0" || path == "/tmp/compositor";
        },
        [waylandInstalled](const std::string &plugin) {
            return plugin != "bogus" && (waylandInstalled || !plugin.starts_with("wayland"));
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
    void choosesWhereTheWindowCanOpen_data();
    void choosesWhereTheWindowCanOpen();
    void compositorWithoutQtsWaylandPlugin();
};

void tst_DisplayCheck::choosesWhereTheWindowCanOpen_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("waylandSocket");
    QTest::addColumn<QString>("runtimeDir");
    QTest::addColumn<QString>("chosen"); // what Qt is given; empty when refused
    // In both languages the message names what is missing and nothing that was not tried.
    QTest::addColumn<QStringList>("mentions");
    QTest::addColumn<QString>("absent");

    const QString run = u"/run/user/1000"_qs;
    const QString emptyRun = u"/run/user/7"_qs;
    const QStringList none;

    // Without a choice: X11 wherever it is reachable, else Wayland.
    QTest::newRow("bare environment")
        << u""_qs << u""_qs << u""_qs << u""_qs << u""_qs << u""_qs
        << QStringList{u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs} << u""_qs;
    QTest::newRow("X server") << u""_qs << u":0"_qs << u""_qs << u""_qs << u""_qs << u"xcb"_qs
                              << none << u""_qs;
    QTest::newRow("dead X server, no compositor")
        << u""_qs << u":7"_qs << u""_qs << u""_qs << emptyRun << u""_qs
        << QStringList{u":7"_qs, u"WAYLAND_DISPLAY"_qs} << u""_qs;
    QTest::newRow("compositor on the default socket")
        << u""_qs << u""_qs << u""_qs << u""_qs << run << u"wayland"_qs << none << u""_qs;
    QTest::newRow("named compositor that is not there")
        << u""_qs << u""_qs << u"wayland-1"_qs << u""_qs << run << u""_qs
        << QStringList{u"/run/user/1000/wayland-1"_qs} << u""_qs;
    QTest::newRow("named compositor without a runtime directory")
        << u""_qs << u""_qs << u"wayland-0"_qs << u""_qs << u""_qs << u""_qs
        << QStringList{u"XDG_RUNTIME_DIR"_qs} << u""_qs;
    QTest::newRow("compositor at an absolute path")
        << u""_qs << u""_qs << u"/tmp/compositor"_qs << u""_qs << u""_qs << u"wayland"_qs << none
        << u""_qs;
    QTest::newRow("connection handed over")
        << u""_qs << u""_qs << u""_qs << u"5"_qs << u""_qs << u"wayland"_qs << none << u""_qs;

    // A platform chosen by QT_QPA_PLATFORM is the only one tried.
    QTest::newRow("xcb without X, compositor unused")
        << u"xcb"_qs << u""_qs << u""_qs << u""_qs << run << u""_qs << QStringList{u"DISPLAY"_qs}
        << u"Wayland"_qs;
    QTest::newRow("xcb with plugin arguments") << u"xcb:nograb"_qs << u":0"_qs << u""_qs << u""_qs
                                               << u""_qs << u"xcb:nograb"_qs << none << u""_qs;
    QTest::newRow("wayland without compositor, X unused")
        << u"wayland"_qs << u":0"_qs << u""_qs << u""_qs << emptyRun << u""_qs
        << QStringList{u"WAYLAND_DISPLAY"_qs} << u"X11"_qs;
    QTest::newRow("wayland-egl is Wayland") << u"wayland-egl"_qs << u""_qs << u""_qs << u""_qs
                                            << run << u"wayland-egl"_qs << none << u""_qs;
    QTest::newRow("list falls back to xcb") << u"wayland;xcb"_qs << u":0"_qs << u""_qs << u""_qs
                                            << u""_qs << u"xcb"_qs << none << u""_qs;
    QTest::newRow("list with nothing reachable")
        << u"wayland-egl;wayland;xcb"_qs << u":7"_qs << u""_qs << u""_qs << emptyRun << u""_qs
        << QStringList{u":7"_qs, u"WAYLAND_DISPLAY"_qs} << u""_qs;
    QTest::newRow("offscreen needs no display") << u"offscreen"_qs << u""_qs << u""_qs << u""_qs
                                                << u""_qs << u"offscreen"_qs << none << u""_qs;
    QTest::newRow("list ending in a platform without display")
        << u"xcb;vnc"_qs << u""_qs << u""_qs << u""_qs << u""_qs << u"vnc"_qs << none << u""_qs;

    // XWayland before native Wayland, which cannot centre or pin the window.
    QTest::newRow("Wayland session with XWayland")
        << u""_qs << u":0"_qs << u"wayland-0"_qs << u""_qs << run << u"xcb"_qs << none << u""_qs;
    QTest::newRow("list that allows X prefers it")
        << u"wayland;xcb"_qs << u":0"_qs << u""_qs << u""_qs << run << u"xcb"_qs << none << u""_qs;
    QTest::newRow("Wayland alone when asked for")
        << u"wayland"_qs << u":0"_qs << u""_qs << u""_qs << run << u"wayland"_qs << none << u""_qs;
    // What Qt would abort on.
    QTest::newRow("X server without that screen")
        << u""_qs << u":0.5"_qs << u""_qs << u""_qs << emptyRun << u""_qs << QStringList{u":0.5"_qs}
        << u""_qs;
    QTest::newRow("platform that is not installed")
        << u"bogus"_qs << u":0"_qs << u""_qs << u""_qs << run << u""_qs << QStringList{u"bogus"_qs}
        << u"X11"_qs;
    QTest::newRow("list past a platform that is not installed")
        << u"bogus;xcb"_qs << u":0"_qs << u""_qs << u""_qs << u""_qs << u"xcb"_qs << none << u""_qs;
}

void tst_DisplayCheck::choosesWhereTheWindowCanOpen()
{
    QFETCH(QString, platform);
    QFETCH(QString, xDisplay);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, waylandSocket);
    QFETCH(QString, runtimeDir);
    QFETCH(QString, chosen);
    QFETCH(QStringList, mentions);
    QFETCH(QString, absent);

    const Environment environment{str(platform), str(xDisplay), str(waylandDisplay),
                                  str(waylandSocket), str(runtimeDir)};
    const display_check::Choice choice = display_check::choose(environment, fakeMachine());
    QCOMPARE(qs(choice.platform), chosen);
    QCOMPARE(choice.nativeWayland, chosen.startsWith(u"wayland"_qs));
    QCOMPARE(choice.refusal.has_value(), chosen.isEmpty());
    if (!choice.refusal)
        return;
    const QString spanish = qs(choice.refusal->spanish);
    const QString english = qs(choice.refusal->english);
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

void tst_DisplayCheck::compositorWithoutQtsWaylandPlugin()
{
    // Qt would find the compositor, then abort for want of the plugin.
    const Environment environment{"", "", "", "", "/run/user/1000"};
    const display_check::Choice choice = display_check::choose(environment, fakeMachine(false));
    QVERIFY(choice.platform.empty());
    QVERIFY(choice.refusal);
    QVERIFY2(qs(choice.refusal->spanish).contains(u"«wayland» de Qt no está instalada"_qs),
             choice.refusal->spanish.c_str());
    QVERIFY2(qs(choice.refusal->english).contains(u"\"wayland\" is not installed"_qs),
             choice.refusal->english.c_str());
}

QTEST_APPLESS_MAIN(tst_DisplayCheck)
#include "tst_display_check.moc"
