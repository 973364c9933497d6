// Whole-process start to the first painted frame: the program against a bare
// Qt window of the same size, in alternating runs so that a drift of the
// machine hits both alike. BENCH_ROUNDS sets the number of pairs. The
// medians are taken here rather than by QBENCHMARK, whose walltime runs
// would neither alternate nor see past the process boundary.
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    double peakMib = 0;
};

bool runOnce(const QString &probe, Run &run)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(probe, QStringList());
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(20000))
        out += process.readAllStandardOutput();
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(20000);
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.size() != 2 || words.first() != "painted")
        return false;
    run.peakMib = words.last().toDouble() / 1024.0;
    return true;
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
    const QString program = QStringLiteral(PROBE_PROGRAM);
    const QString bare = QStringLiteral(PROBE_BARE);

    std::vector<double> programMs, bareMs, ratios, programPeak, barePeak;
    for (int round = 0; round < rounds; ++round) {
        Run p, b;
        // Alternate which goes first, so that neither always finds the
        // other's pages in the cache.
        if (round % 2 == 0) {
            QVERIFY2(runOnce(program, p), "the program never painted");
            QVERIFY2(runOnce(bare, b), "the bare window never painted");
        } else {
            QVERIFY2(runOnce(bare, b), "the bare window never painted");
            QVERIFY2(runOnce(program, p), "the program never painted");
        }
        programMs.push_back(p.ms);
        bareMs.push_back(b.ms);
        ratios.push_back(p.ms / b.ms);
        programPeak.push_back(p.peakMib);
        barePeak.push_back(b.peakMib);
        std::printf("round %2d: program %7.1f ms %6.1f MiB   bare %7.1f ms %6.1f MiB\n", round,
                    p.ms, p.peakMib, b.ms, b.peakMib);
    }
    const double peak = *std::max_element(programPeak.begin(), programPeak.end());
    const double peakBare = *std::max_element(barePeak.begin(), barePeak.end());
    std::printf("median start to first frame: program %.1f ms, bare %.1f ms\n", median(programMs),
                median(bareMs));
    std::printf("startup ratio: %.2f  peak memory: %.1f MiB (bare: %.1f MiB)\n", median(ratios),
                peak, peakBare);
    std::fflush(stdout);
}

QTEST_GUILESS_MAIN(bench_Startup)
#include "bench_startup.moc"
