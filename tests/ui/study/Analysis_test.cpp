#include "ui/controls/ImagePlus.h"
#include "ui/study/AnalysisWindow.h"
#include "ui/play/ComputerPlay.h"
#include "ui/main/Modul1.h"
#include "ui/play/PlayMenu.h"
#include "OpenedDialog.h"
#include "PrivateSettings.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <string_view>

namespace {

// Answers come from a worker thread; a sanitizer build takes its time.
constexpr int EngineWait = 60000;
// 16 discs and no threat on either side: the engine answers quickly from here.
constexpr std::string_view Opening = "3357731461766757";

// The window with a chosen beginner, shown and active, against a person
// unless told.
class Window {
public:
    explicit Window(int beginner = 1) : form([this] { return beginner_ - 1; }), beginner_(beginner)
    {
        form.Computer().SetOpponent(std::nullopt);
        form.Computer().SetSeed(7);
        form.show();
        form.activateWindow();
        ready = QTest::qWaitForWindowActive(&form);
    }

    TGame& Game() { return form.Game(); }

    void Start(std::string_view moves = {}, TOpponent opponent = std::nullopt)
    {
        form.Computer().SetOpponent(std::nullopt);
        Game().StartSeries();
        for (const char column : moves)
            Game().Drop(column - '0');
        form.Computer().SetOpponent(opponent);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }

    QAction* Action(const char* name) { return form.findChild<QAction*>(name); }
    QWidget* Analysis() { return form.Analysis(); }
    QLabel* Line(const QString& name) { return Analysis()->findChild<QLabel*>(name); }

    // The lines shown, top to bottom; each reads to a screen reader as it shows.
    QStringList Lines()
    {
        QStringList lines;
        for (QLabel* line : Analysis()->findChildren<QLabel*>()) {
            if (line->isHidden())
                continue;
            if (line->accessibleName() != line->text())
                return {"accessible name " + line->accessibleName() + " for " + line->text()};
            lines << line->text();
        }
        return lines;
    }

    QString Shown() { return Lines().join(" | "); }

    void OpenAnalysis()
    {
        if (!Analysis() || !Analysis()->isVisible())
            Key(Qt::Key_A);
    }

    bool AwaitComputer()
    {
        return QTest::qWaitFor([this] { return !form.Computer().ComputersTurn(); }, EngineWait);
    }

    TForm1 form;
    bool ready = false;

private:
    int beginner_;
};

QString Expected(const QStringList& lines)
{
    return lines.join(" | ");
}

const QString Working = "liczę…";

} // namespace

class TestAnalysis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void valuesOfEveryKind_data();
    void valuesOfEveryKind();
    void afterTheEnd_data();
    void afterTheEnd();
    void opensAndClosesLeavingTheKeyboard();
    void followsTheGame();
    void selectedColumnHighlighted();
    void selectionMadeBeforeOpeningHighlighted();
    void madeOnFirstUse();
    void recordRoundTrip();
    void refusedRecords_data();
    void refusedRecords();
    void pasteAgainstTheComputer();
    void redoTwoPlayers();
    void redoAgainstTheComputer();
    void uselessEntriesDisabled();
    void menuTextInTheWindowsSize();
    void thinkingShownAfterHalfASecond();
    void closingGivesTheKeysBack();
    void wholeRecordShown_data();
    void wholeRecordShown();
    void movesJudgedAfterTheEnd_data();
    void movesJudgedAfterTheEnd();
    void clearOfTheBoardAndThePlayers_data();
    void clearOfTheBoardAndThePlayers();

private:
    TPrivateSettings settings_;
};

void TestAnalysis::initTestCase()
{
    QVERIFY(settings_.Use("Analysis"));
}

void TestAnalysis::valuesOfEveryKind_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("beginner");
    QTest::addColumn<QStringList>("lines");
    // As the analysis tool gives them: x 0 -24 +25 -42 +23 0.
    const QString mixed = "2117652451146125326155";
    const QStringList mixedColumns{"Kolumna 1: pełna",
                                   "Kolumna 2: remis",
                                   "Kolumna 3: przegrana 24. ruchem",
                                   "Kolumna 4: wygrana 25. ruchem",
                                   "Kolumna 5: przegrana 42. ruchem",
                                   "Kolumna 6: wygrana 23. ruchem, najlepsza",
                                   "Kolumna 7: remis"};
    QTest::newRow("win, his move") << mixed << 1
                                   << QStringList{"Ruch 23: Chłopak, kolor czerwony", "Chłopak wygrywa 23. ruchem"} +
                                          mixedColumns + QStringList{"Zapis gry: " + mixed};
    QTest::newRow("win, her move")
        << mixed << 2
        << QStringList{"Ruch 23: Dziewczyna, kolor żółty", "Dziewczyna wygrywa 23. ruchem"} + mixedColumns +
               QStringList{"Zapis gry: " + mixed};
    // x x x x -40 -40 -40: every open column is the best.
    const QString lost = "64342642125236167731715341453437152265";
    const QStringList lostColumns{"Kolumna 1: pełna",
                                  "Kolumna 2: pełna",
                                  "Kolumna 3: pełna",
                                  "Kolumna 4: pełna",
                                  "Kolumna 5: przegrana 40. ruchem, najlepsza",
                                  "Kolumna 6: przegrana 40. ruchem, najlepsza",
                                  "Kolumna 7: przegrana 40. ruchem, najlepsza"};
    QTest::newRow("loss, her move") << lost << 2
                                    << QStringList{"Ruch 39: Dziewczyna, kolor żółty",
                                                   "Dziewczyna przegrywa 40. ruchem"} +
                                           lostColumns + QStringList{"Zapis gry: " + lost};
    // x x x x x x 0
    const QString drawn = "6434264212523616773171534145343715226556";
    QStringList drawnLines{"Ruch 41: Chłopak, kolor czerwony", "Remis"};
    for (int n = 1; n <= 6; ++n)
        drawnLines << QString("Kolumna %1: pełna").arg(n);
    drawnLines << "Kolumna 7: remis, najlepsza" << "Zapis gry: " + drawn;
    QTest::newRow("draw, his move") << drawn << 1 << drawnLines;
    // 18 discs, +19 x x x +19 +21 +21: two best columns.
    QTest::newRow("two best") << "444444333333222222" << 1
                              << QStringList{"Ruch 19: Chłopak, kolor czerwony", "Chłopak wygrywa 19. ruchem",
                                             "Kolumna 1: wygrana 19. ruchem, najlepsza", "Kolumna 2: pełna",
                                             "Kolumna 3: pełna", "Kolumna 4: pełna",
                                             "Kolumna 5: wygrana 19. ruchem, najlepsza",
                                             "Kolumna 6: wygrana 21. ruchem", "Kolumna 7: wygrana 21. ruchem",
                                             "Zapis gry: 444444333333222222"};
}

void TestAnalysis::valuesOfEveryKind()
{
    QFETCH(QString, record);
    QFETCH(int, beginner);
    QFETCH(QStringList, lines);
    Window w(beginner);
    QVERIFY(w.ready);
    w.Start(record.toStdString());
    w.OpenAnalysis();
    QTRY_COMPARE_WITH_TIMEOUT(w.Shown(), Expected(lines), EngineWait);
    // The best columns stand out.
    for (int n = 1; n <= 7; ++n) {
        QLabel* line = w.Line(QString("analysisColumn%1").arg(n));
        QCOMPARE(line->font().bold(), line->text().endsWith("najlepsza"));
    }
}

void TestAnalysis::afterTheEnd_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("beginner");
    QTest::addColumn<QString>("result");
    QTest::newRow("he won") << "1212121" << 1 << "Koniec gry: Chłopak wygrał 7. ruchem";
    QTest::newRow("she won") << "1212121" << 2 << "Koniec gry: Dziewczyna wygrała 7. ruchem";
    QTest::newRow("drawn") << "643426421252361677317153414534371522655677" << 1 << "Koniec gry: remis";
}

void TestAnalysis::afterTheEnd()
{
    QFETCH(QString, record);
    QFETCH(int, beginner);
    QFETCH(QString, result);
    Window w(beginner);
    QVERIFY(w.ready);
    w.Start();
    w.OpenAnalysis();
    for (const QChar column : record)
        w.Key(Qt::Key_0 + column.digitValue());
    QVERIFY(w.Game().GameOver());
    QCOMPARE(w.Shown(), Expected({result, "Zapis gry: " + record}));
}

void TestAnalysis::opensAndClosesLeavingTheKeyboard()
{
    Window w;
    QVERIFY(w.ready);
    QAction* analysis = w.Action("analysisAction");
    QVERIFY(analysis->isCheckable());
    QVERIFY(!analysis->isChecked());

    w.Key(Qt::Key_A);
    QVERIFY(w.Analysis()->isVisible());
    QVERIFY(w.Analysis()->isWindow());
    QVERIFY(analysis->isChecked());
    QCOMPARE(w.Shown(), QString("Gra się jeszcze nie zaczęła."));
    // Beside the main window when the screen has room for it, on the screen always.
    const QRect screen = w.form.screen()->availableGeometry();
    const QRect placed = w.Analysis()->frameGeometry();
    QVERIFY2(screen.contains(placed), qPrintable(QString("%1,%2").arg(placed.x()).arg(placed.y())));
    if (screen.width() > w.form.frameGeometry().right() + placed.width() + 8)
        QVERIFY(placed.left() > w.form.frameGeometry().right());
    // The keys of the game still reach the main window.
    w.Start();
    w.Key(Qt::Key_4);
    QCOMPARE(w.Game().Moves().size(), 1u);

    w.Key(Qt::Key_A);
    QVERIFY(!w.Analysis()->isVisible());
    QVERIFY(!analysis->isChecked());

    analysis->trigger();
    QVERIFY(w.Analysis()->isVisible());
    QVERIFY(analysis->isChecked());
    QTest::keyClick(w.Analysis(), Qt::Key_Escape);
    QVERIFY(!w.Analysis()->isVisible());
    QVERIFY(!analysis->isChecked());

    analysis->trigger();
    QVERIFY(w.Analysis()->close());
    QVERIFY(!w.Analysis()->isVisible());
    QVERIFY(!analysis->isChecked());
    // A inside the window closes it as well.
    analysis->trigger();
    w.Analysis()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.Analysis()));
    QTest::keyClick(w.Analysis()->windowHandle(), Qt::Key_A);
    QVERIFY(!w.Analysis()->isVisible());
}

// Each change of the position drops the values under way; the last position's come in.
void TestAnalysis::followsTheGame()
{
    Window w;
    QVERIFY(w.ready);
    w.OpenAnalysis();
    w.Start("444444333333222222");
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisColumn7")->text(), QString("Kolumna 7: wygrana 21. ruchem"),
                              EngineWait);
    w.Key(Qt::Key_6);
    QCOMPARE(w.Line("analysisStatus")->text(), QString("Ruch 20: Dziewczyna, kolor żółty"));
    QCOMPARE(w.Line("analysisRecord")->text(), QString("Zapis gry: 4444443333332222226"));
    // 4444443333332222226: -21 x x x -21 -21 -21 for her.
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisVerdict")->text(), QString("Dziewczyna przegrywa 21. ruchem"),
                              EngineWait);
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Line("analysisStatus")->text(), QString("Ruch 19: Chłopak, kolor czerwony"));
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisVerdict")->text(), QString("Chłopak wygrywa 19. ruchem"), EngineWait);
    w.Key(Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisVerdict")->text(), QString("Dziewczyna przegrywa 21. ruchem"),
                              EngineWait);
    // Several changes in a row: only the last position's values show.
    for (int n = 0; n < 5; ++n) {
        w.Key(Qt::Key_Z, Qt::ControlModifier);
        w.Key(Qt::Key_Y, Qt::ControlModifier);
    }
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisVerdict")->text(), QString("Chłopak wygrywa 19. ruchem"), EngineWait);
    QCOMPARE(w.Line("analysisColumn6")->text(), QString("Kolumna 6: wygrana 21. ruchem"));

    w.Key(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(w.Line("analysisStatus")->text(), QString("Ruch 1: Chłopak, kolor czerwony"));
    QCOMPARE(w.Line("analysisRecord")->text(), QString("Zapis gry: brak ruchów"));
    QVERIFY(w.Line("analysisColumn4")->text() == "Kolumna 4: " + Working ||
            w.Line("analysisColumn4")->text().startsWith("Kolumna 4: wygrana"));

    // A change of opponent shows the position the computer faces, in its seat.
    w.Start(std::string(Opening) + "1");
    w.form.Computer().SetOpponent(engine::Level::Easy);
    QCOMPARE(w.Line("analysisStatus")->text(), QString("Ruch 18: Komputer (łatwy), kolor żółty"));
    QVERIFY(w.AwaitComputer());
    QCOMPARE(w.Line("analysisStatus")->text(), QString("Ruch 19: Chłopak, kolor czerwony"));
}

void TestAnalysis::selectedColumnHighlighted()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("444444333333222222");
    w.OpenAnalysis();
    auto* column3 = w.form.findChild<TImagePlus*>("D6");
    QLabel* line = w.Line("analysisColumn6");
    const QColor plain = line->palette().color(QPalette::Window);
    QTest::mouseMove(&w.form, column3->geometry().center());
    QTRY_COMPARE(line->palette().color(QPalette::Window), line->palette().color(QPalette::Highlight));
    QVERIFY(w.Line("analysisColumn5")->palette().color(QPalette::Window) == plain);
    QTest::mouseMove(&w.form, w.form.findChild<QLabel*>("Mes")->geometry().center());
    QTRY_COMPARE(line->palette().color(QPalette::Window), plain);
    // Values coming in keep the highlight where it is.
    QTest::mouseMove(&w.form, column3->geometry().center());
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisColumn1")->text(), QString("Kolumna 1: wygrana 19. ruchem, najlepsza"),
                              EngineWait);
    QCOMPARE(line->palette().color(QPalette::Window), line->palette().color(QPalette::Highlight));
    // The keyboard's selection comes the same way.
    w.form.Analysis()->SetSelectedColumn(2);
    QCOMPARE(w.Line("analysisColumn2")->palette().color(QPalette::Window), line->palette().color(QPalette::Highlight));
    QCOMPARE(line->palette().color(QPalette::Window), plain);
}

void TestAnalysis::selectionMadeBeforeOpeningHighlighted()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("4453");
    auto* board = w.form.findChild<QWidget*>("Img");
    QTest::keyClick(board, Qt::Key_End);
    w.OpenAnalysis();
    QLabel* last = w.Line("analysisColumn7");
    QCOMPARE(last->palette().color(QPalette::Window), last->palette().color(QPalette::Highlight));
}

void TestAnalysis::madeOnFirstUse()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("4453");
    QVERIFY(!w.Analysis());
    QVERIFY(w.form.findChildren<QWidget*>("AnalysisWindow").isEmpty());
    w.OpenAnalysis();
    QVERIFY(w.Analysis());
}

void TestAnalysis::recordRoundTrip()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("4453221");
    const TBoard board = w.Game().Board();
    QGuiApplication::clipboard()->clear();
    w.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("4453221"));
    w.Key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(w.Game().Moves().empty());
    w.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 4, 5, 3, 2, 2, 1}));
    QVERIFY(w.Game().Board() == board);
    QCOMPARE(w.form.findChild<QLabel*>("Mes")->text(), QString("Teraz: Dziewczyna"));
    // Copied from the analysis window, too, with spaces and line ends around it.
    w.OpenAnalysis();
    QCOMPARE(w.Line("analysisRecord")->text(), QString("Zapis gry: 4453221"));
    w.Key(Qt::Key_2);
    w.Analysis()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.Analysis()));
    QTest::keyClick(w.Analysis()->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("44532212"));
    QGuiApplication::clipboard()->setText(" \n44532212\r\n");
    w.Game().StartGame();
    w.Action("pasteRecordAction")->trigger();
    QCOMPARE(w.Game().Moves().size(), 8u);
    QCOMPARE(w.Game().CurrentPlayer(), 1);
}

void TestAnalysis::refusedRecords_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("tournamentGames");
    QTest::addColumn<QString>("message");
    const QString digits = "Zapis gry może zawierać tylko cyfry od 1 do 7.";
    const QString finished = "Zapis opisuje grę już zakończoną.";
    QTest::newRow("a letter") << "44a3" << 0 << digits;
    QTest::newRow("an eight") << "4483" << 0 << digits;
    QTest::newRow("a space inside") << "44 3" << 0 << digits;
    QTest::newRow("full column") << "3333333" << 0 << "W zapisie gry krążek trafia do pełnej kolumny.";
    QTest::newRow("a four") << "1212121" << 0 << finished;
    QTest::newRow("a full board") << "643426421252361677317153414534371522655677" << 0 << finished;
    QTest::newRow("more than 42") << "6434264212523616773171534145343715226556771" << 0
                                  << "Zapis gry ma więcej niż 42 ruchy.";
    QTest::newRow("empty") << "" << 0 << "Schowek nie zawiera zapisu gry.";
    QTest::newRow("blanks only") << " \n " << 0 << "Schowek nie zawiera zapisu gry.";
    QTest::newRow("in a tournament") << "44" << 3 << "W czasie turnieju nie można wkleić zapisu gry.";
}

// The refusal is told, and nothing changes: not the board, the scores or the countdown.
void TestAnalysis::refusedRecords()
{
    QFETCH(QString, clipboard);
    QFETCH(int, tournamentGames);
    QFETCH(QString, message);
    Window w;
    QVERIFY(w.ready);
    w.Game().Tournament = tournamentGames > 0;
    w.Game().TournamentGames = tournamentGames;
    w.Start("1212121");
    w.Game().StartGame();
    for (const char column : std::string_view("4453"))
        w.Game().Drop(column - '0');
    const TBoard board = w.Game().Board();
    const auto moves = w.Game().Moves();
    const QString toEnd = w.form.findChild<QLineEdit*>("ToEnd")->text();
    const QString mes = w.form.findChild<QLabel*>("Mes")->text();
    const int won = w.Game().Gracz1.Won;
    QGuiApplication::clipboard()->setText(clipboard);
    QCOMPARE(MessageShown([&] { w.Key(Qt::Key_V, Qt::ControlModifier); }), message);
    QVERIFY(w.Game().Board() == board);
    QCOMPARE(w.Game().Moves(), moves);
    QCOMPARE(w.Game().Gracz1.Won, won);
    QCOMPARE(w.Game().Gracz1.Won + w.Game().Gracz2.Won, 1);
    QCOMPARE(w.form.findChild<QLineEdit*>("ToEnd")->text(), toEnd);
    QCOMPARE(w.form.findChild<QLabel*>("Mes")->text(), mes);
    QVERIFY(w.Game().Playing());
}

void TestAnalysis::pasteAgainstTheComputer()
{
    // The pasted position leaves the computer to move: it moves.
    Window w(2);
    QVERIFY(w.ready);
    w.Start({}, engine::Level::Easy);
    QVERIFY(w.AwaitComputer());
    QGuiApplication::clipboard()->setText(QString::fromLatin1(Opening.data(), Opening.size()));
    w.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves().size(), Opening.size());
    QVERIFY(w.form.Computer().ComputersTurn());
    QVERIFY(w.AwaitComputer());
    QCOMPARE(w.Game().Moves().size(), Opening.size() + 1);
    QCOMPARE(w.Game().Gracz1.Won + w.Game().Gracz2.Won, 0);
}

void TestAnalysis::redoTwoPlayers()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("44531");
    for (int n = 0; n < 3; ++n)
        w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 4}));
    w.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 4, 5}));
    QCOMPARE(w.form.findChild<QLabel*>("Mes")->text(), QString("Teraz: Dziewczyna"));
    w.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    w.Action("redoAction")->trigger();
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 4, 5, 3, 1}));
    QVERIFY(!w.Action("redoAction")->isEnabled());
    // A new move forgets what could be played again.
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    w.Key(Qt::Key_7);
    QVERIFY(!w.Action("redoAction")->isEnabled());
    w.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 4, 5, 3, 7}));
}

void TestAnalysis::redoAgainstTheComputer()
{
    Window w;
    QVERIFY(w.ready);
    w.Start(Opening, engine::Level::Master);
    w.Key(Qt::Key_1);
    QVERIFY(w.AwaitComputer());
    const std::vector<int> played = w.Game().Moves();
    QCOMPARE(played.size(), Opening.size() + 2);
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves().size(), Opening.size());
    // The person's disc and the computer's come back together; the computer adds none.
    w.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), played);
    QVERIFY(!w.form.Computer().ComputersTurn());
    QVERIFY(!w.Action("redoAction")->isEnabled());
    // Taken back during the computer's turn, the person's disc comes back alone and the computer answers it.
    w.Key(Qt::Key_2);
    QVERIFY(w.form.Computer().ComputersTurn());
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), played);
    w.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves().size(), played.size() + 1);
    QVERIFY(w.AwaitComputer());
    QCOMPARE(w.Game().Moves().size(), played.size() + 2);
}

void TestAnalysis::uselessEntriesDisabled()
{
    Window w;
    QVERIFY(w.ready);
    struct State {
        const char* name;
        std::function<void()> reach;
        bool hint, takeBack, redo, copy;
    };
    const std::vector<State> states{
        {"before a game", [] {}, false, false, false, false},
        {"empty board", [&] { w.Start(); }, true, false, false, false},
        {"a disc", [&] { w.Key(Qt::Key_4); }, true, true, false, true},
        {"taken back", [&] { w.Key(Qt::Key_Z, Qt::ControlModifier); }, true, false, true, false},
        {"played again", [&] { w.Key(Qt::Key_Y, Qt::ControlModifier); }, true, true, false, true},
        {"won", [&] { w.Start("121212"); w.Key(Qt::Key_1); }, false, false, false, true},
        {"next game", [&] { w.Key(Qt::Key_R, Qt::ControlModifier); }, true, false, false, false},
        {"computer's turn",
         [&] {
             w.Start(std::string(Opening) + "1");
             w.form.Computer().SetOpponent(engine::Level::Easy);
         },
         false, true, false, true},
        {"computer answered", [&] { QVERIFY(w.AwaitComputer()); }, true, true, false, true},
    };
    for (const State& state : states) {
        state.reach();
        const QString name = state.name;
        QVERIFY2(w.Action("hintAction")->isEnabled() == state.hint, qPrintable(name));
        QVERIFY2(w.Action("takeBackAction")->isEnabled() == state.takeBack, qPrintable(name));
        QVERIFY2(w.Action("redoAction")->isEnabled() == state.redo, qPrintable(name));
        QVERIFY2(w.Action("copyRecordAction")->isEnabled() == state.copy, qPrintable(name));
        QVERIFY2(w.Action("pasteRecordAction")->isEnabled(), qPrintable(name));
    }
}

void TestAnalysis::menuTextInTheWindowsSize()
{
    Window w;
    QVERIFY(w.ready);
    const bool full = w.form.DrawingSizes().CellSize == FullSizes.CellSize;
    const int pixels = full ? TForm1::TextFont().pixelSize() : w.form.findChild<QLabel*>("Mes")->font().pixelSize();
    QMenu* menu = w.form.PlayMenu().Menu();
    QCOMPARE(menu->font().pixelSize(), full ? QApplication::font(menu).pixelSize() : pixels);
    if (!full)
        QCOMPARE(menu->findChild<QMenu*>("OpponentMenu")->font().pixelSize(), pixels);
}

// A wait longer than half a second shows the busy pointer over the board and
// the thinking line until the answer comes or the question is dropped; a
// quicker answer shows neither.
void TestAnalysis::thinkingShownAfterHalfASecond()
{
    Window w;
    QVERIFY(w.ready);
    w.OpenAnalysis();
    // Early and off the opening book's lines: a long search where no early book answers.
    w.Start("12");
    auto* board = w.form.findChild<TImagePlus*>("Img");
    QList<bool> told;
    connect(&w.form.Computer(), &TComputerPlay::ThinkingChanged, this, [&](bool thinking) { told.append(thinking); });
    QElapsedTimer clock;
    clock.start();
    w.Key(Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(w.form.Computer().HintColumn() != 0 || w.form.Computer().Thinking(), EngineWait);
    const qint64 waited = clock.elapsed();
    if (w.form.Computer().Thinking()) {
        QVERIFY(waited >= TComputerPlay::ThinkingShownMs);
        QCOMPARE(told, QList<bool>{true});
        QCOMPARE(board->cursor().shape(), Qt::BusyCursor);
        QCOMPARE(w.form.findChild<TImagePlus*>("D4")->cursor().shape(), Qt::BusyCursor);
        QCOMPARE(w.Line("analysisThinking")->text(), QString("Komputer myśli…"));
        QVERIFY(w.Line("analysisThinking")->isVisible());
        // A new game drops the question, and the sign with it.
        w.Key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(told, (QList<bool>{true, false}));
    } else if (waited < TComputerPlay::ThinkingShownMs) {
        QVERIFY(told.isEmpty());
    }
    QVERIFY(!w.form.Computer().Thinking());
    QCOMPARE(board->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!w.Line("analysisThinking")->isVisible());
}

// A click in the window takes the keyboard there; closing it gives it back to the board.
void TestAnalysis::closingGivesTheKeysBack()
{
    Window w;
    QVERIFY(w.ready);
    w.Start();
    auto* board = w.form.findChild<QWidget*>("Img");
    const std::vector<std::pair<const char*, std::function<void()>>> closings{
        {"Escape", [&] { QTest::keyClick(w.Analysis()->windowHandle(), Qt::Key_Escape); }},
        {"A", [&] { QTest::keyClick(w.Analysis()->windowHandle(), Qt::Key_A); }},
        {"close button", [&] { w.Analysis()->close(); }},
    };
    for (const auto& [name, close] : closings) {
        w.OpenAnalysis();
        w.Analysis()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.Analysis()));
        QTest::mouseClick(w.Line("analysisRecord"), Qt::LeftButton);
        close();
        QVERIFY2(!w.Analysis()->isVisible(), name);
        QTRY_VERIFY2(QApplication::activeWindow() == &w.form, name);
        QVERIFY2(QApplication::focusWidget() == board, name);
    }
}

void TestAnalysis::wholeRecordShown_data()
{
    QTest::addColumn<QString>("record");
    const QString drawn = "643426421252361677317153414534371522655677";
    for (const int discs : {29, 30, 40, 41})
        QTest::addRow("%d discs", discs) << drawn.left(discs);
    QTest::newRow("drawn") << drawn;
    QTest::newRow("won") << "1212121";
}

// Every line of the record shows, the window is no taller than its lines,
// no wider than at the start and on the screen.
void TestAnalysis::wholeRecordShown()
{
    QFETCH(QString, record);
    Window w;
    QVERIFY(w.ready);
    w.Start();
    w.OpenAnalysis();
    QWidget* window = w.Analysis();
    const int width = window->width();
    for (const QChar column : record)
        w.Key(Qt::Key_0 + column.digitValue());
    QCOMPARE(w.Game().Moves().size(), static_cast<std::size_t>(record.size()));
    QLabel* line = w.Line("analysisRecord");
    QCOMPARE(line->text(), "Zapis gry: " + record);
    QVERIFY(window->rect().contains(line->geometry()));
    QVERIFY2(line->height() >= line->heightForWidth(line->width()),
             qPrintable(QString("%1 of %2").arg(line->height()).arg(line->heightForWidth(line->width()))));
    QCOMPARE(window->width(), width);
    QCOMPARE(window->height(), window->layout()->totalHeightForWidth(window->width()));
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

void TestAnalysis::movesJudgedAfterTheEnd_data()
{
    QTest::addColumn<int>("beginner");
    QTest::addColumn<QStringList>("lines");
    // 1212121, as the analysis tool values each position before its disc.
    const auto lines = [](const QString& first, const QString& second) {
        return QStringList{first + ": najlepszy 3, niedokładność 0, błąd 0, gruby błąd 1",
                           second + ": najlepszy 1, niedokładność 1, błąd 0, gruby błąd 1",
                           "Ruch 1, " + first + ": kolumna 1, gruby błąd; wygrywała kolumna 4",
                           "Ruch 4, " + second + ": kolumna 2, niedokładność; szybciej wygrywała kolumna 4",
                           "Ruch 6, " + second + ": kolumna 2, gruby błąd; wygrywała kolumna 1"};
    };
    QTest::newRow("he began") << 1 << lines("Chłopak", "Dziewczyna");
    QTest::newRow("she began") << 2 << lines("Dziewczyna", "Chłopak");
}

// Each player's classes and each disc short of the best, one line each, once the game is over.
void TestAnalysis::movesJudgedAfterTheEnd()
{
    QFETCH(int, beginner);
    QFETCH(QStringList, lines);
    Window w(beginner);
    QVERIFY(w.ready);
    w.Start();
    w.OpenAnalysis();
    auto* list = w.Analysis()->findChild<QListWidget*>("analysisJudgement");
    QVERIFY(!list->isVisible());
    for (const QChar column : QString("1212121"))
        w.Key(Qt::Key_0 + column.digitValue());
    QVERIFY(list->isVisible());
    const auto shown = [list] {
        QStringList items;
        for (int n = 0; n < list->count(); ++n)
            items << list->item(n)->text();
        return items;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(), lines, EngineWait);
    QVERIFY(w.Analysis()->rect().contains(list->geometry()));
    w.Key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!list->isVisible());
}

void TestAnalysis::clearOfTheBoardAndThePlayers_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("stepsBack");
    const QString drawn = "643426421252361677317153414534371522655677";
    QTest::newRow("no game") << QString() << 0;
    QTest::newRow("41 discs") << drawn.left(41) << 0;
    QTest::newRow("drawn, its list") << drawn << 0;
    QTest::newRow("won, its mistakes") << "1212121" << 0;
    QTest::newRow("a mistake reviewed") << "1212121" << 2;
    QTest::newRow("reviewed at the start") << drawn << 42;
    QTest::newRow("a disc refused in review") << drawn.left(7) << 2;
    QTest::newRow("widest names, a refusal in review") << drawn.left(41) << 3;
}

// Over the full layout in the room right of the board and below the players'
// boxes, beside the compact one; on the screen with every line and the list shown.
void TestAnalysis::clearOfTheBoardAndThePlayers()
{
    QFETCH(QString, record);
    QFETCH(int, stepsBack);
    Window w;
    QVERIFY(w.ready);
    const QString tag = QTest::currentDataTag();
    if (tag.contains("widest")) {
        w.Game().Gracz1.Name = "WWWWWWWWWW";
        w.Game().Gracz2.Name = "MMMMMMMMMM";
    }
    w.Start(record.toStdString());
    w.OpenAnalysis();
    QWidget* window = w.Analysis();
    auto* list = window->findChild<QListWidget*>("analysisJudgement");
    if (w.Game().GameOver())
        QTRY_VERIFY_WITH_TIMEOUT(list->count() > 2, EngineWait);
    for (int n = 0; n < stepsBack; ++n)
        w.Key(Qt::Key_PageUp);
    if (stepsBack > 0)
        QTRY_VERIFY_WITH_TIMEOUT(!w.Line("analysisPlayed")->text().contains(Working), EngineWait);
    if (tag.contains("refus")) {
        // A column with room in the game as it stands.
        w.Key(w.Game().Moves().size() == 41 ? Qt::Key_7 : Qt::Key_4);
        QVERIFY(w.Line("analysisRefusal")->isVisible());
    }
    const QRect placed = window->frameGeometry();
    const auto where = [&](const QRect& box) {
        return QString("at %1,%2 %3x%4 over %5,%6 %7x%8")
            .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    };
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(placed), qPrintable(where(screen)));
    // Once every value is in, the lines take their heights when the window's layout next runs.
    const auto firstLine = [window](const auto& which) -> QString {
        for (QLabel* line : window->findChildren<QLabel*>())
            if (!line->isHidden() && which(*line))
                return line->text();
        return {};
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstLine([](const QLabel& line) { return line.text().contains(Working); }),
                              QString(), EngineWait);
    QTRY_COMPARE_WITH_TIMEOUT(
        firstLine([](const QLabel& line) { return line.height() < line.heightForWidth(line.width()); }),
        QString(), EngineWait);
    QTRY_COMPARE_WITH_TIMEOUT(window->height(), window->layout()->totalHeightForWidth(window->width()), EngineWait);
    // A label breaks no word: the digits fit in one line.
    QLabel* recordLine = w.Line("analysisRecord");
    QVERIFY(QFontMetrics(recordLine->font()).horizontalAdvance(record) <= recordLine->contentsRect().width());
    const auto global = [&](const char* name) {
        auto* part = w.form.findChild<QWidget*>(name);
        return QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
    };
    if (w.form.frameGeometry().contains(placed)) {
        for (const char* part : {"Player1", "Player2", "Img", "Tlo"})
            QVERIFY2(!placed.intersects(global(part)), qPrintable(where(global(part))));
    } else {
        QVERIFY2(placed.left() > w.form.frameGeometry().right(), qPrintable(where(w.form.frameGeometry())));
        QCOMPARE(placed.top(), w.form.frameGeometry().top());
    }
}

QTEST_MAIN(TestAnalysis)
#include "Analysis_test.moc"
