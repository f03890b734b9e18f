// The analysis window's figures: the time from a move until each column's
// value shows in the window, by number of discs, on the offscreen platform.
// With "game", in a process of its own: whole games that fill the board, from
// the last disc to every position's value and class, the review's steps, and
// the memory of the study. Prints figures; asserts nothing.
//   analysis_bench [FROM [COUNT]]   (discs from FROM, 10 unless told; COUNT positions a row, 50)
//   analysis_bench game [GAMES]     (GAMES drawn games of 42 discs a pace, 20 unless told)
#include "engine/random_line.h"
#include "engine/engine.h"
#include "ui/study/AnalysisWindow.h"
#include "ui/study/GameChart.h"
#include "ui/play/ComputerPlay.h"
#include "ui/main/Modul1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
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

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A field of the kernel's account of the process, as a number.
double StatusField(const QByteArray& name)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ":"))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble();
    return 0;
}

// The resident memory now.
double ResidentMiB()
{
    return StatusField("VmRSS") / 1024;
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

// Games in which both sides keep the draw to the last disc, after a random
// opening that leaves a draw: the engine's own full-board games.
std::vector<std::string> DrawnGames(int count)
{
    const std::string here = QCoreApplication::applicationDirPath().toStdString();
    engine::Engine engine(engine::FindBook(here), engine::FindEarlyBook(here));
    std::mt19937 random(4200);
    std::vector<std::string> games;
    while (static_cast<int>(games.size()) < count) {
        std::string line = engine::RandomLine(random, 8);
        engine::Position position = engine::Position::FromMoves(line);
        while (line.size() < Rows * Columns) {
            const engine::Analysis analysis = *engine.Analyse(position);
            std::vector<int> draws;
            for (int column = 0; column < Columns; ++column)
                if (analysis[column].kind == engine::ColumnValue::Kind::Draw)
                    draws.push_back(column);
            if (draws.empty())
                break;
            const int column = draws[std::uniform_int_distribution<std::size_t>(0, draws.size() - 1)(random)];
            position.Play(column);
            line += static_cast<char>('1' + column);
        }
        if (line.size() == Rows * Columns)
            games.push_back(line);
    }
    return games;
}

// Wakes with each event until `done`: every answer of the engines comes as one.
template <typename Done> void WaitUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The main window shown, with a settings folder of its own: the opponent stays a person.
struct TBenchWindow {
    QTemporaryDir settings;
    bool configured = qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    TForm1 form{[] { return 0; }};

    TBenchWindow()
    {
        form.show();
        form.Computer().SetOpponent(std::nullopt);
        QCoreApplication::processEvents();
    }
};

// The analysis window as the bench reads it.
struct TShown {
    TForm1& form;

    bool ValuesIn() const
    {
        for (int n = 1; n <= Columns; ++n)
            if (Working(form.Analysis()->findChild<QLabel*>(QString("analysisColumn%1").arg(n))))
                return false;
        return true;
    }
    // Every position of the game on the chart.
    bool ChartFull() const
    {
        const std::vector<TGameChart::TPoint>& points = form.Analysis()->findChild<TGameChart*>()->Points();
        return points.size() == form.Game().Moves().size() + 1 &&
               std::all_of(points.begin(), points.end(), [](const auto& point) { return point.height.has_value(); });
    }
    // The finished game: every position's value on the chart, every class in the list.
    bool Judged() const
    {
        const auto* list = form.Analysis()->findChild<QListWidget*>("analysisJudgement");
        return ChartFull() && !list->isHidden() && list->count() >= 2 &&
               !list->item(0)->text().endsWith(QString::fromUtf8("liczę…"));
    }
};

enum class TPace {
    // Each disc once the window and the chart have caught up, the analysis open.
    Human,
    // Each disc as soon as the last is taken in, the analysis open.
    Quick,
    // The first 41 discs pasted, the last played, then the analysis opened.
    Pasted,
};

void Trigger(TForm1& form, const char* action)
{
    form.findChild<QAction*>(action)->trigger();
}

bool AnalysisShows(TForm1& form)
{
    return form.Analysis() && form.Analysis()->isVisible();
}

// Milliseconds from the 42nd disc until the judge's values and classes all show.
double TimeLastDisc(TForm1& form, const std::string& game, TPace pace)
{
    const TShown shown{form};
    if (AnalysisShows(form) != (pace != TPace::Pasted))
        Trigger(form, "analysisAction");
    const std::size_t pasted = pace == TPace::Pasted ? game.size() - 1 : 1;
    form.Game().StartFromRecord(game.substr(0, pasted));
    QCoreApplication::processEvents();
    for (std::size_t n = pasted; n + 1 < game.size(); ++n) {
        if (pace == TPace::Human)
            WaitUntil([&] { return shown.ValuesIn() && shown.ChartFull(); });
        form.Game().Drop(game[n] - '0');
        QCoreApplication::processEvents();
    }
    if (pace == TPace::Human)
        WaitUntil([&] { return shown.ValuesIn() && shown.ChartFull(); });
    QElapsedTimer clock;
    clock.start();
    form.Game().Drop(game.back() - '0');
    if (pace == TPace::Pasted)
        Trigger(form, "analysisAction");
    WaitUntil([&] { return shown.Judged(); });
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Page Up from the finished game back to the empty board: milliseconds from
// each step until that position's values show.
std::vector<double> TimeReview(TForm1& form)
{
    const TShown shown{form};
    std::vector<double> steps;
    for (std::size_t n = 0; n < form.Game().Moves().size(); ++n) {
        QElapsedTimer clock;
        clock.start();
        Trigger(form, "reviewBackKey");
        WaitUntil([&] { return shown.ValuesIn(); });
        steps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    Trigger(form, "reviewEndKey");
    return steps;
}

// Against the master: milliseconds from each human disc, into a random open
// column, until the computer's disc is in the game; the same seeded games
// whether the analysis shows or not.
std::vector<double> TimeComputer(TForm1& form, int games)
{
    form.Computer().SetOpponent(engine::Level::Master);
    std::vector<double> waits;
    for (int n = 0; n < games; ++n) {
        std::mt19937 random(700 + n);
        form.Game().StartFromRecord(engine::RandomLine(random, 2));
        QCoreApplication::processEvents();
        while (form.Game().Playing()) {
            std::vector<int> open;
            for (int column = 1; column <= Columns; ++column)
                if (!form.Game().Board().ColumnFull(column))
                    open.push_back(column);
            const std::size_t discs = form.Game().Moves().size();
            QElapsedTimer clock;
            clock.start();
            form.Game().Drop(open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)]);
            WaitUntil([&] { return !form.Game().Playing() || form.Game().Moves().size() == discs + 2; });
            if (form.Game().Moves().size() == discs + 2)
                waits.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    form.Computer().SetOpponent(std::nullopt);
    return waits;
}

void PrintTimes(const char* what, const std::vector<double>& times, double target)
{
    std::printf("%-58s median %8.1f  p95 %8.1f  max %8.1f ms over %zu (target p95 %.0f ms)%s\n", what,
                Median(times), Percentile95(times), *std::max_element(times.begin(), times.end()), times.size(),
                target, Percentile95(times) <= target ? "" : "  MISSED");
}

// The finished game's figures and the study's memory, in a process of their own.
int FinishedGames(int count)
{
    // A game of its own for each pace: a game judged before is known already.
    const std::vector<std::string> games = DrawnGames(3 * count);
    TBenchWindow window;
    TForm1& form = window.form;
    const double threadsAtStart = StatusField("Threads");
    const bool nothingMade = form.Analysis() == nullptr && form.findChildren<TAnalysisWindow*>().isEmpty();
    // Also reads the books, which the study shares.
    const std::vector<double> computerAlone = TimeComputer(form, 4);
    const double atStart = ResidentMiB();
    const double threadsWithComputer = StatusField("Threads");

    // The window alone: open on a game of one disc, whose position the books know.
    Trigger(form, "analysisAction");
    form.Game().StartFromRecord(games.front().substr(0, 1));
    const TShown shown{form};
    WaitUntil([&] { return shown.ValuesIn() && shown.ChartFull(); });
    const double windowAlone = ResidentMiB();
    const double threadsOpen = StatusField("Threads");

    std::vector<double> human, quick, pasted, review;
    for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n) {
        human.push_back(TimeLastDisc(form, games[n], TPace::Human));
        if (n == 0) {
            const double judged = ResidentMiB() - windowAlone;
            std::printf("\nThe study at start: %s, %.0f threads; after games against the computer %.0f threads; "
                        "with the analysis opened %.0f threads and %.1f MiB more resident memory (the window alone)\n",
                        nothingMade ? "no analysis window or judge made" : "ANALYSIS MADE AT START", threadsAtStart,
                        threadsWithComputer, threadsOpen, windowAlone - atStart);
            std::printf("Resident memory with the judge finished on a 42-disc game: %.1f MiB more than the window "
                        "alone (target 32 MiB)%s\n",
                        judged, judged <= 32 ? "" : "  MISSED");
        }
        const std::vector<double> steps = TimeReview(form);
        review.insert(review.end(), steps.begin(), steps.end());
        quick.push_back(TimeLastDisc(form, games[count + n], TPace::Quick));
        pasted.push_back(TimeLastDisc(form, games[2 * count + n], TPace::Pasted));
        std::fflush(stdout);
    }
    std::printf("\nA drawn game of 42 discs (%d games): from the last disc to every position's value and class\n",
                count);
    PrintTimes("analysis open, each disc once it has caught up", human, 1000);
    PrintTimes("analysis open, each disc as soon as the last is taken in", quick, 1000);
    PrintTimes("41 discs pasted, the last played, then the analysis opened", pasted, 1000);
    PrintTimes("Page Up through the finished game: its position's values", review, 100);
    PrintTimes("The master's disc after a human's, the analysis closed", computerAlone, 450);
    PrintTimes("The master's disc after a human's, the analysis open", TimeComputer(form, 4), 450);
    std::printf("Peak resident memory: %.1f MiB\n", StatusField("VmHWM") / 1024);
    return 0;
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
    if (argc > 1 && std::string(argv[1]) == "game")
        return FinishedGames(argc > 2 ? std::stoi(argv[2]) : 20);
    const int from = argc > 1 ? std::stoi(argv[1]) : 10;
    const int count = argc > 2 ? std::stoi(argv[2]) : 50;
    TBenchWindow window;
    TForm1& form = window.form;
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
