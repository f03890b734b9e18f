// The analysis window's figures: the time from a move until each column's
// value shows in the window, by number of discs, on the offscreen platform.
// Prints a table; asserts nothing.
//   analysis_bench [FROM [COUNT]]   (discs from FROM, 10 unless told; COUNT positions a row, 50)
#include "engine/random_line.h"
#include "ui/study/AnalysisWindow.h"
#include "ui/play/ComputerPlay.h"
#include "ui/main/Modul1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Percentile95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, times.size() * 95 / 100)];
}

// The resident memory now, from the kernel's account of the process.
double ResidentMiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

bool Working(const QLabel* line)
{
    return line->text().endsWith(QString::fromUtf8("liczę…"));
}

// Milliseconds from the drop until each column's line shows its value.
std::array<double, Columns> TimeOneMove(TForm1& form, const std::array<QLabel*, Columns>& lines, int column)
{
    std::array<double, Columns> shown{};
    std::array<bool, Columns> done{};
    QElapsedTimer clock;
    clock.start();
    form.Game().Drop(column);
    while (std::find(done.begin(), done.end(), false) != done.end()) {
        for (int n = 0; n < Columns; ++n) {
            if (!done[n] && !Working(lines[n])) {
                done[n] = true;
                shown[n] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            }
        }
        // Wakes with each value that comes in.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's complaints about window hints would bury the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    const int from = argc > 1 ? std::stoi(argv[1]) : 10;
    const int count = argc > 2 ? std::stoi(argv[2]) : 50;
    // A settings folder of its own: the opponent stays a person.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    TForm1 form([] { return 0; });
    form.show();
    form.Computer().SetOpponent(std::nullopt);
    QCoreApplication::processEvents();
    const double before = ResidentMiB();
    form.findChild<QAction*>("analysisAction")->trigger();
    std::array<QLabel*, Columns> lines{};
    for (int n = 1; n <= Columns; ++n)
        lines[n - 1] = form.Analysis()->findChild<QLabel*>(QString("analysisColumn%1").arg(n));

    std::printf("\nThe analysis window: from a move to each column's value shown (ms)\n");
    std::printf("%6s %6s %10s %10s %10s %10s\n", "discs", "count", "first p95", "each p95", "last p95", "max");
    std::vector<double> every;
    for (int discs = from; discs <= 41; ++discs) {
        std::mt19937 random(2600 + discs);
        std::vector<double> firsts, each, lasts;
        for (int i = 0; i < count; ++i) {
            const std::string line = engine::RandomLine(random, discs);
            // The position before the move, its values all in, untimed.
            form.Game().StartFromRecord(line.substr(0, line.size() - 1));
            while (std::any_of(lines.begin(), lines.end(), Working))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const std::array<double, Columns> shown = TimeOneMove(form, lines, line.back() - '0');
            firsts.push_back(*std::min_element(shown.begin(), shown.end()));
            lasts.push_back(*std::max_element(shown.begin(), shown.end()));
            each.insert(each.end(), shown.begin(), shown.end());
        }
        every.insert(every.end(), each.begin(), each.end());
        std::printf("%6d %6d %10.3f %10.3f %10.3f %10.3f\n", discs, count, Percentile95(firsts), Percentile95(each),
                    Percentile95(lasts), *std::max_element(lasts.begin(), lasts.end()));
        std::fflush(stdout);
    }
    std::printf("Every value of every row: p95 %.3f ms (target 100 ms)%s\n", Percentile95(every),
                Percentile95(every) <= 100 ? "" : "  MISSED");
    const double more = ResidentMiB() - before;
    std::printf("Resident memory with the window open: %.1f MiB more than the game alone (target 64 MiB)%s\n", more,
                more <= 64 ? "" : "  MISSED");
    return 0;
}
