#include "ui/controls/ImagePlus.h"
#include "ui/play/ComputerPlay.h"
#include "ui/main/Modul1.h"
#include "OpenedDialog.h"
#include "ui/dialogs/Modul2.h"
#include "ui/play/PlayMenu.h"
#include "PrivateSettings.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string_view>

namespace {

const QColor Grey{121, 121, 121};
const QColor Red{255, 0, 0};
const QColor Silver{192, 192, 192};
// Answers come from the worker thread; the engine may take seconds on a slow or a sanitizer build.
constexpr int EngineWait = 60000;

// 16 discs and no threat on either side: the engine answers quickly from here.
constexpr std::string_view Opening = "3357731461766757";
// 22 discs; player 1, to move, wins only in column 6.
constexpr std::string_view OneWinningColumn = "2117652451146125326155";

QString SettingsFile()
{
    return QSettings().fileName();
}

void WriteSettings(const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    QFile file(SettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The window with a chosen beginner (player 1 unless told), shown and active.
class Window {
public:
    explicit Window(int beginner = 1) : form([beginner] { return beginner - 1; })
    {
        form.Computer().SetSeed(7);
        form.show();
        form.activateWindow();
        ready = QTest::qWaitForWindowActive(&form);
    }

    template <typename T = QWidget>
    T* Child(const QString& name)
    {
        return form.findChild<T*>(name);
    }

    TGame& Game() { return form.Game(); }
    TComputerPlay& Computer() { return form.Computer(); }
    TImagePlus* Column(int n) { return Child<TImagePlus>(QString("D%1").arg(n)); }
    QString Mes() { return Child<QLabel>("Mes")->text(); }
    int Discs() { return static_cast<int>(form.Game().Moves().size()); }

    // A series against the given opponent from a prepared position; the
    // opponent takes its seat after the opening is on the board.
    void Start(std::string_view opening = {}, TOpponent opponent = std::nullopt)
    {
        Computer().SetOpponent(std::nullopt);
        Game().StartSeries();
        for (const char column : opening)
            Game().Drop(column - '0');
        Computer().SetOpponent(opponent);
    }

    void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint pos = widget->mapTo(&form, widget->rect().center());
        QTest::mouseMove(&form, pos);
        QTest::mouseClick(form.windowHandle(), button, {}, pos);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // A closed dialog may leave no window active.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }

    QMenu* Menu() { return form.PlayMenu().Menu(); }

    QColor ButtonColour(int n) { return Column(n)->Picture().pixelColor(Column(n)->rect().center()); }

    // Waits for the computer's disc after a human move.
    bool AwaitComputer()
    {
        return QTest::qWaitFor([this] { return !Computer().ComputersTurn(); }, EngineWait);
    }

    TForm1 form;
    bool ready = false;
};

QStringList EntryTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text() + (action->shortcut().isEmpty() ? "" : " " + action->shortcut().toString());
    return texts;
}

} // namespace

class TestComputerPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menuEntries();
    void menuOpensWithoutDroppingADisc_data();
    void menuOpensWithoutDroppingADisc();
    void commandKeys();
    void columnKeys();
    void settings_data();
    void settings();
    void menuChoiceIsRemembered();
    void unusableSettingsFile_data();
    void computerHoldsTheSecondSeat_data();
    void computerHoldsTheSecondSeat();
    void unusableSettingsFile();
    void gameAgainstEachLevel_data();
    void gameAgainstEachLevel();
    void computerBeginsAndMovesWhenChosen();
    void computersTurnIgnoresColumns();
    void staleSearchesNeverLand();
    void closingWhileThinking();
    void hintShowsTheWinningColumn();
    void hintRefusedWithoutAGameOrOnTheComputersTurn();
    void takeBackTwoPlayers();
    void takeBackAgainstTheComputer();

private:
    TPrivateSettings settings_;
};

void TestComputerPlay::initTestCase()
{
    QVERIFY(settings_.Use("ComputerPlay"));
}

void TestComputerPlay::init()
{
    QFile::remove(SettingsFile());
}

void TestComputerPlay::menuEntries()
{
    Window w;
    QCOMPARE(EntryTexts(w.Menu()),
             QStringList({"Podpowiedź H", "Cofnij ruch Ctrl+Z", "Ponów ruch Ctrl+Y", "Przeciwnik", "Analiza A",
                          "Kopiuj zapis Ctrl+C", "Wklej zapis Ctrl+V", "Nowa gra Ctrl+N", "Następna gra Ctrl+R",
                          "Animacja", "Dźwięk", "Informacje F1", "Zamknij Ctrl+Q"}));
    QMenu* opponents = w.Menu()->findChild<QMenu*>("OpponentMenu");
    QCOMPARE(EntryTexts(opponents), QStringList({"Drugi gracz", "Komputer (łatwy)", "Komputer (średni)",
                                                 "Komputer (trudny)", "Komputer (mistrz)"}));
    for (QAction* action : opponents->actions()) {
        QVERIFY(action->isCheckable());
        QCOMPARE(action->isChecked(), action->text() == "Drugi gracz");
    }

    // "Następna gra" follows the button, which a series enables.
    auto* nextGame = w.Child<QAction>("nextGameAction");
    w.Menu()->popup({0, 0});
    QVERIFY(!nextGame->isEnabled());
    w.Menu()->hide();
    w.Start();
    w.Menu()->popup({0, 0});
    QVERIFY(nextGame->isEnabled());
    w.Menu()->hide();
}

void TestComputerPlay::menuOpensWithoutDroppingADisc_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("opens");
    QTest::newRow("board") << "Img" << true;
    QTest::newRow("column button") << "D4" << true;
    QTest::newRow("message") << "Mes" << true;
    QTest::newRow("player box") << "Player2" << true;
    QTest::newRow("new game button") << "SpeedButton2" << false;
}

void TestComputerPlay::menuOpensWithoutDroppingADisc()
{
    QFETCH(QString, where);
    QFETCH(bool, opens);
    Window w;
    QVERIFY(w.ready);
    w.Start("44");
    const TBoard board = w.Game().Board();
    w.Click(w.Child(where), Qt::RightButton);
    QCOMPARE(w.Menu()->isVisible(), opens);
    QVERIFY(w.Game().Board() == board);
    w.Menu()->hide();
}

void TestComputerPlay::commandKeys()
{
    Window w;
    QVERIFY(w.ready);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
        w.Key(key, modifiers);
        QTRY_VERIFY(w.Menu()->isVisible());
        w.Menu()->hide();
    }
    QCOMPARE(OpenedDialog([&] { w.Key(Qt::Key_N, Qt::ControlModifier); }), QString("TNewG"));
    QCOMPARE(OpenedDialog([&] { w.Key(Qt::Key_F1); }), QString("TInfoFrm"));

    // Ctrl+R only while the button is enabled.
    w.Key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!w.Game().Playing());
    w.Start("123");
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Discs(), 2);
    w.Key(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(w.Discs(), 0);
    QVERIFY(w.Game().Playing());

    QTimer::singleShot(0, &w.form, [&] { w.Key(Qt::Key_Q, Qt::ControlModifier); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
}

void TestComputerPlay::columnKeys()
{
    Window w;
    QVERIFY(w.ready);
    w.Key(Qt::Key_4);
    QCOMPARE(w.Discs(), 0);
    w.Start();
    for (int n = 1; n <= 7; ++n)
        w.Key(Qt::Key_0 + n);
    w.Key(Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 3}));
    // A full column's button is hidden, and its key does nothing.
    for (int n = 0; n < 4; ++n)
        w.Key(Qt::Key_3);
    QVERIFY(!w.Column(3)->isVisible());
    w.Key(Qt::Key_3);
    w.Key(Qt::Key_8);
    w.Key(Qt::Key_0);
    QCOMPARE(w.Discs(), 12);
}

void TestComputerPlay::settings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("missing") << QByteArray() << "Drugi gracz";
    QTest::newRow("garbage") << QByteArray("\x00\xff[[[=\n\x01przeciwnik", 18) << "Drugi gracz";
    QTest::newRow("unknown level") << QByteArray("[General]\nprzeciwnik=arcymistrz\n") << "Drugi gracz";
    QTest::newRow("a number") << QByteArray("[General]\nprzeciwnik=3\n") << "Drugi gracz";
    QTest::newRow("łatwy") << QByteArray("[General]\nprzeciwnik=\xc5\x82\x61twy\n") << "Komputer (łatwy)";
    QTest::newRow("średni") << QByteArray("[General]\nprzeciwnik=\xc5\x9b\x72\x65\x64ni\n") << "Komputer (średni)";
    QTest::newRow("trudny") << QByteArray("[General]\nprzeciwnik=trudny\n") << "Komputer (trudny)";
    QTest::newRow("mistrz") << QByteArray("[General]\nprzeciwnik=mistrz\n") << "Komputer (mistrz)";
}

void TestComputerPlay::settings()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, chosen);
    if (!file.isNull())
        WriteSettings(file);
    Window w;
    w.Menu()->popup({0, 0});
    QStringList checked;
    for (QAction* action : w.Menu()->findChild<QMenu*>("OpponentMenu")->actions())
        if (action->isChecked())
            checked << action->text();
    w.Menu()->hide();
    QCOMPARE(checked, QStringList{chosen});
}

void TestComputerPlay::menuChoiceIsRemembered()
{
    {
        Window w;
        w.Child<QAction>("opponentHard")->trigger();
        QCOMPARE(w.Computer().Opponent(), engine::Level::Hard);
    }
    {
        Window w;
        QCOMPARE(w.Computer().Opponent(), engine::Level::Hard);
        w.Child<QAction>("opponentHuman")->trigger();
    }
    Window w;
    QCOMPARE(w.Computer().Opponent(), TOpponent());
    // Nothing else is stored.
    QCOMPARE(QSettings().allKeys(), QStringList());
}

enum class TUnusable { Fifo, Directory, Oversized };

void TestComputerPlay::unusableSettingsFile_data()
{
    QTest::addColumn<TUnusable>("kind");
    QTest::newRow("a FIFO") << TUnusable::Fifo;
    QTest::newRow("a directory") << TUnusable::Directory;
    QTest::newRow("oversized") << TUnusable::Oversized;
}

// Never opened, so nothing waits on it; the defaults and one line of
// warning instead, also when an opponent is chosen.
void TestComputerPlay::unusableSettingsFile()
{
    QFETCH(TUnusable, kind);
    const QString path = SettingsFile();
    if (kind == TUnusable::Fifo) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == TUnusable::Directory) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // Read, it would choose the master.
        WriteSettings("[General]\nprzeciwnik=mistrz\npad=" + QByteArray(MaxSettingsBytes, 'x') + "\n");
    }
    const QRegularExpression warning("^morvane: the settings file .* is (not a regular file|too large)");
    QTest::ignoreMessage(QtWarningMsg, warning);
    {
        Window w;
        QCOMPARE(w.Computer().Opponent(), TOpponent());
        w.Child<QAction>("opponentHard")->trigger();
        QCOMPARE(w.Computer().Opponent(), engine::Level::Hard);
    }
    if (kind == TUnusable::Oversized) {
        // A fresh file in its place, holding the choice alone.
        QVERIFY(QFileInfo(path).size() < 100);
        QCOMPARE(Window().Computer().Opponent(), engine::Level::Hard);
        return;
    }
    // Left as it was, and still not read.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(Window().Computer().Opponent(), TOpponent());
    QVERIFY(kind == TUnusable::Fifo ? QFile::remove(path) : QDir().rmdir(path));
}

void TestComputerPlay::computerHoldsTheSecondSeat_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("easy") << "opponentEasy";
    QTest::newRow("medium") << "opponentMedium";
    QTest::newRow("hard") << "opponentHard";
    QTest::newRow("master") << "opponentMaster";
}

// The seat shows and tells the computer as the menu names it; the dialog
// edits the person, who comes back with the seat's score.
void TestComputerPlay::computerHoldsTheSecondSeat()
{
    QFETCH(QString, entry);
    Window w;
    QVERIFY(w.ready);
    QAction* chosen = w.Child<QAction>(entry);
    const QString computer = chosen->text();
    const auto seat = [&w] { return w.Child<QGroupBox>("Player2")->title(); };
    chosen->trigger();
    QCOMPARE(seat(), computer);
    {
        TNewG dialog(w.Game(), &w.form);
        QCOMPARE(dialog.findChild<QLineEdit*>("Gr2Name")->text(), QString("Dziewczyna"));
        dialog.findChild<QLineEdit*>("Gr2Name")->setText("Ola");
        QTest::mouseClick(dialog.findChild<QToolButton*>("Rozpocznij"), Qt::LeftButton);
    }
    QCOMPARE(seat(), computer);
    QCOMPARE(w.Mes(), QString("Rozpoczyna: Chłopak"));
    w.Column(4)->OnClick(w.Column(4));
    QCOMPARE(w.Mes(), "Teraz: " + computer);
    QVERIFY(w.AwaitComputer());
    w.Game().Gracz2.Won = 2;
    w.Child<QAction>("opponentHuman")->trigger();
    QCOMPARE(seat(), QString("Ola"));
    QCOMPARE(w.Game().Seat(2), (TGracz{"Ola", 2, "K"}));
    chosen->trigger();
    QCOMPARE(w.Game().Seat(2), (TGracz{computer.toStdString(), 2, "M"}));
    // Remembered, the computer holds the seat from the start.
    Window again;
    QCOMPARE(again.Child<QGroupBox>("Player2")->title(), computer);
}

void TestComputerPlay::gameAgainstEachLevel_data()
{
    QTest::addColumn<engine::Level>("level");
    for (const auto level : {engine::Level::Easy, engine::Level::Medium, engine::Level::Hard, engine::Level::Master})
        QTest::newRow(engine::LevelName(level).data()) << level;
}

// The human clicks the leftmost open column until the game ends.
void TestComputerPlay::gameAgainstEachLevel()
{
    QFETCH(engine::Level, level);
    Window w;
    QVERIFY(w.ready);
    w.Start(Opening, level);
    while (w.Game().Playing()) {
        QCOMPARE(w.Game().CurrentPlayer(), 1);
        const int before = w.Discs();
        int column = 1;
        while (!w.Column(column)->isVisible())
            ++column;
        w.Click(w.Column(column));
        QCOMPARE(w.Discs(), before + 1);
        QVERIFY(w.AwaitComputer());
        QCOMPARE(w.Discs(), before + 1 + (w.Game().Playing() || w.Game().CurrentPlayer() == 2 ? 1 : 0));
    }
    QVERIFY(w.Game().GameOver());
    QVERIFY(w.Game().Gracz1.Won + w.Game().Gracz2.Won <= 1);
}

void TestComputerPlay::computerBeginsAndMovesWhenChosen()
{
    // A computer that begins moves first.
    {
        Window w(2);
        QVERIFY(w.ready);
        w.Start({}, engine::Level::Easy);
        QVERIFY(w.AwaitComputer());
        QCOMPARE(w.Discs(), 1);
        QCOMPARE(w.Game().CurrentPlayer(), 1);
    }
    // Chosen on its turn, it moves at once.
    Window w;
    QVERIFY(w.ready);
    w.Start(std::string(Opening) + "1");
    QCOMPARE(w.Game().CurrentPlayer(), 2);
    w.Child<QAction>("opponentMaster")->trigger();
    QVERIFY(w.AwaitComputer());
    QCOMPARE(w.Discs(), 18);
}

void TestComputerPlay::computersTurnIgnoresColumns()
{
    Window w;
    QVERIFY(w.ready);
    w.Start(Opening, engine::Level::Master);
    w.Click(w.Column(1));
    QVERIFY(w.Computer().ComputersTurn());
    // The computer's disc shows no sooner than its landing timer lets it, so these come first.
    w.Click(w.Column(2));
    w.Key(Qt::Key_3);
    QCOMPARE(w.Discs(), 17);
    QVERIFY(w.AwaitComputer());
    QCOMPARE(w.Discs(), 18);
    QCOMPARE(w.Game().Board().ColHeight(2) + w.Game().Board().ColHeight(3),
             2 + 1 + (w.Game().Moves().back() == 2 || w.Game().Moves().back() == 3 ? 1 : 0));
}

// Whatever ends the computer's turn early, the disc it was working on never lands.
void TestComputerPlay::staleSearchesNeverLand()
{
    Window w;
    QVERIFY(w.ready);
    const std::vector<std::pair<const char*, std::function<void(Window&)>>> interruptions{
        {"next game", [](Window& w) { w.Click(w.Child("NextGame")); }},
        {"take back", [](Window& w) { w.Key(Qt::Key_Z, Qt::ControlModifier); }},
        {"another opponent", [](Window& w) { w.Child<QAction>("opponentHuman")->trigger(); }},
        {"another level", [](Window& w) { w.Child<QAction>("opponentEasy")->trigger(); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        w.Start(Opening, engine::Level::Master);
        w.Click(w.Column(1));
        QVERIFY2(w.Computer().ComputersTurn(), name);
        interrupt(w);
        // Back to a board where the engine answers quickly; the drops come
        // in one go, so the computer looks at the board only after the last.
        if (w.Discs() == 0)
            for (const char column : Opening)
                w.Game().Drop(column - '0');
        const std::vector<int> after = w.Game().Moves();
        // The next disc to land is the answer to the state after the interruption.
        w.Computer().SetOpponent(engine::Level::Master);
        if (!w.Computer().ComputersTurn())
            w.Click(w.Column(7));
        const std::vector<int> human = w.Game().Moves();
        QVERIFY2(w.AwaitComputer(), name);
        QCOMPARE(w.Game().Moves().size(), human.size() + 1);
        QVERIFY2(std::equal(after.begin(), after.end(), w.Game().Moves().begin()), name);
    }
}

void TestComputerPlay::closingWhileThinking()
{
    auto w = std::make_unique<Window>();
    QVERIFY(w->ready);
    w->Start("4", engine::Level::Master);
    w->Click(w->Column(4));
    QVERIFY(w->Computer().ComputersTurn());
    // The early game without a book is a long search; the window closes at once regardless.
    w.reset();
}

void TestComputerPlay::hintShowsTheWinningColumn()
{
    Window w;
    QVERIFY(w.ready);
    w.Start(OneWinningColumn);
    QTest::mouseMove(&w.form, w.Child("Mes")->geometry().center());
    w.Key(Qt::Key_H);
    w.Key(Qt::Key_H);
    QTRY_COMPARE_WITH_TIMEOUT(w.Computer().HintColumn(), 6, EngineWait);
    QCOMPARE(w.ButtonColour(6), HintGreen);
    for (int n : {1, 2, 3, 4, 5, 7})
        QVERIFY2(w.ButtonColour(n) != HintGreen, qPrintable(QString::number(n)));
    // Red under the pointer, green again when it leaves.
    QTest::mouseMove(&w.form, w.Column(6)->geometry().center());
    QTRY_COMPARE(w.ButtonColour(6), Red);
    QTest::mouseMove(&w.form, w.Child("Mes")->geometry().center());
    QTRY_COMPARE(w.ButtonColour(6), HintGreen);
    // Until the next move.
    w.Key(Qt::Key_3);
    QCOMPARE(w.Discs(), 23);
    QCOMPARE(w.Computer().HintColumn(), 0);
    QCOMPARE(w.ButtonColour(6), Grey);
}

void TestComputerPlay::hintRefusedWithoutAGameOrOnTheComputersTurn()
{
    Window w;
    QVERIFY(w.ready);
    w.Key(Qt::Key_H);
    w.Start(OneWinningColumn, engine::Level::Master);
    w.Click(w.Column(1));
    w.Key(Qt::Key_H);
    QVERIFY(w.AwaitComputer());
    // Neither request was taken: no hint shows until one is asked for now.
    QCOMPARE(w.Computer().HintColumn(), 0);
    w.Key(Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(w.Computer().HintColumn() != 0, EngineWait);
}

void TestComputerPlay::takeBackTwoPlayers()
{
    Window w;
    QVERIFY(w.ready);
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    w.Start("435");
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 3}));
    QCOMPARE(w.Mes(), QString("Teraz: Chłopak"));
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Discs(), 0);
    QCOMPARE(w.Mes(), QString("Rozpoczyna: Chłopak"));
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(w.Game().Playing());
    // The board's picture shows the empty cell again.
    const int cell = w.form.DrawingSizes().CellSize;
    auto* img = w.Child<TImagePlus>("Img");
    QCOMPARE(img->Picture().pixelColor(3 * cell + cell / 2 + 4, 5 * cell + cell / 2 + 5), Silver);
    QCOMPARE(w.Game().Gracz1.Won, 0);
}

void TestComputerPlay::takeBackAgainstTheComputer()
{
    Window w;
    QVERIFY(w.ready);
    w.Start(Opening, engine::Level::Master);
    w.Click(w.Column(1));
    QVERIFY(w.AwaitComputer());
    QCOMPARE(w.Discs(), 18);
    w.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Discs(), 16);
    QCOMPARE(w.Game().CurrentPlayer(), 1);
    QCOMPARE(w.Mes(), QString("Teraz: Chłopak"));

    // A computer's first disc alone is not taken back.
    Window second(2);
    QVERIFY(second.ready);
    second.Start({}, engine::Level::Easy);
    QVERIFY(second.AwaitComputer());
    second.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(second.Discs(), 1);
}

QTEST_MAIN(TestComputerPlay)
#include "ComputerPlay_test.moc"
