// Whole-process start to the first painted frames, in rounds that run each
// probe once in a rotating order, so that a drift of the machine hits all
// alike: the program (its instructions box, then its window with OK pressed
// as soon as the window is ready) against a plain Qt program showing the
// same box, against a bare Qt window of the same size, and against a plain
// program that builds its window only after OK. BENCH_ROUNDS sets the number
// of rounds, BENCH_QPA the platform (offscreen unless told; xcb on the
// display DISPLAY names).
// The medians are taken here rather than by QBENCHMARK, whose walltime runs
// would neither alternate nor see past the process boundary.
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <array>
#include <vector>

namespace {

struct Run {
    double boxMs = 0;     // to the box's first frame, where there is one
    double ms = 0;        // to the last frame the probe reports
    double afterOkMs = 0; // from OK to the window's first frame, where reported
    double peakMib = 0;
};

// Reads the probe's report lines ("box KIB", then "painted KIB [MS]") as they come.
bool runOnce(const QString &probe, Run &run)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               qEnvironmentVariable("BENCH_QPA", QStringLiteral("offscreen")));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(probe, QStringList());
    QByteArray out;
    bool painted = false;
    while (!painted && (process.canReadLine() || process.waitForReadyRead(20000))) {
        while (process.canReadLine()) {
            const QList<QByteArray> words = process.readLine().trimmed().split(' ');
            const double now = double(clock.nsecsElapsed()) / 1e6;
            if (words.first() == "box") {
                run.boxMs = now;
            } else if (words.first() == "painted" && words.size() >= 2) {
                run.ms = now;
                run.peakMib = words[1].toDouble() / 1024.0;
                run.afterOkMs = words.size() > 2 ? words[2].toDouble() : 0;
                painted = true;
            }
        }
    }
    process.waitForFinished(20000);
    return painted;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

class bench_Startup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startup();
};

void bench_Startup::startup()
{
    bool ok = false;
    int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS", &ok);
    if (!ok || rounds < 1)
        rounds = 31;
    enum Probe { Program, Box, Bare, Plain, ProbeCount };
    const std::array<QString, ProbeCount> probes{
        QStringLiteral(PROBE_PROGRAM), QStringLiteral(PROBE_BOX), QStringLiteral(PROBE_BARE),
        QStringLiteral(PROBE_PLAIN)};

    std::vector<double> boxRatios, afterOk, plainAfterOk, okRatios, ratios, programPeak, barePeak;
    for (int round = 0; round < rounds; ++round) {
        std::array<Run, ProbeCount> runs;
        // Rotate which goes first, so that none always finds the others'
        // pages in the cache.
        for (int i = 0; i < ProbeCount; ++i) {
            const int probe = (round + i) % ProbeCount;
            QVERIFY2(runOnce(probes[std::size_t(probe)], runs[std::size_t(probe)]),
                     qPrintable(probes[std::size_t(probe)] + QStringLiteral(" never painted")));
        }
        const Run &p = runs[Program], &box = runs[Box], &b = runs[Bare], &plain = runs[Plain];
        QVERIFY2(p.boxMs > 0, "the program's box never painted");
        boxRatios.push_back(p.boxMs / box.ms);
        afterOk.push_back(p.afterOkMs);
        plainAfterOk.push_back(plain.afterOkMs);
        okRatios.push_back(p.afterOkMs / plain.afterOkMs);
        // The window's start as the pupil waits for it: to the box, then
        // from OK to the window, the reading in between left out.
        ratios.push_back((p.boxMs + p.afterOkMs) / b.ms);
        programPeak.push_back(p.peakMib);
        barePeak.push_back(b.peakMib);
        std::printf("round %2d: program box %6.1f ms, window %6.1f ms (%5.1f after OK) %5.1f MiB"
                    "   plain box %6.1f ms   bare %6.1f ms %5.1f MiB   plain after OK %5.1f ms\n",
                    round, p.boxMs, p.ms, p.afterOkMs, p.peakMib, box.ms, b.ms, b.peakMib,
                    plain.afterOkMs);
    }
    const double peak = *std::max_element(programPeak.begin(), programPeak.end());
    const double peakBare = *std::max_element(barePeak.begin(), barePeak.end());
    std::printf("box ratio: %.2f\n", median(boxRatios));
    std::printf("window after box: %.1f ms\n", median(afterOk));
    std::printf("after OK: program %.2f ms, plain %.2f ms, ratio %.2f\n", median(afterOk),
                median(plainAfterOk), median(okRatios));
    std::printf("startup ratio: %.2f  peak memory: %.1f MiB (bare: %.1f MiB)\n", median(ratios),
                peak, peakBare);
    std::fflush(stdout);
}

QTEST_GUILESS_MAIN(bench_Startup)
#include "bench_startup.moc"
