#include "ui/controls/ImagePlus.h"
#include "ui/main/Modul1.h"
#include "ui/motion/Fall.h"
#include "ui/motion/Motion.h"
#include "ui/play/ComputerPlay.h"
#include "ui/play/PlayMenu.h"
#include "PrivateSettings.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QtTest>

#include <string_view>
#include <vector>

namespace {

const QColor Red{255, 0, 0};
const QColor Yellow{255, 255, 0};
const QColor Silver{192, 192, 192};
constexpr int Wait = 10000;
constexpr int EngineWait = 60000;

// 16 discs and no threat on either side: the engine answers quickly from here.
constexpr std::string_view Opening = "3357731461766757";

struct TFrame {
    double ms;
    int top;
};

// The window, player 1 beginning, with discs falling or not.
class Window {
public:
    explicit Window(bool falling) : form([] { return 0; })
    {
        form.Computer().SetSeed(7);
        form.Motion().SetOn(falling);
        form.show();
        form.activateWindow();
        ready = QTest::qWaitForWindowActive(&form);
        QObject::connect(&form.Motion(), &TMotion::Landed, [this](const TLanding& landing) {
            landings.push_back(landing);
        });
        QObject::connect(&form.Motion(), &TMotion::FrameDrawn,
                         [this](double ms, int top) { frames.push_back({ms, top}); });
    }

    template <typename T = QWidget>
    T* Child(const QString& name)
    {
        return form.findChild<T*>(name);
    }

    TGame& Game() { return form.Game(); }
    TMotion& Motion() { return form.Motion(); }
    TImagePlus* Board() { return Child<TImagePlus>("Img"); }
    QString Mes() { return Child<QLabel>("Mes")->text(); }
    int Cell() { return form.DrawingSizes().CellSize; }
    // What the screen shows of the board, in its own pixels.
    QImage Shown() { return Board()->grab().toImage(); }
    // The colour at the middle of a disc in `column` whose cell's top is `top`.
    QColor ShownAt(int column, int top)
    {
        const QImage shown = Shown();
        const QPoint centre((column - 1) * Cell() + (Cell() + 9) / 2, top + (Cell() + 10) / 2);
        return shown.pixelColor(centre * shown.devicePixelRatio());
    }
    QColor CellShown(int column, int row) { return ShownAt(column, (Rows - row) * Cell()); }

    // A series from a prepared position, the discs put in without falling.
    void Start(std::string_view opening = {}, TOpponent opponent = std::nullopt)
    {
        form.Computer().SetOpponent(std::nullopt);
        Game().StartSeries();
        for (const char column : opening)
            Game().Drop(column - '0');
        form.Computer().SetOpponent(opponent);
        landings.clear();
        frames.clear();
    }

    void Click(int column)
    {
        QWidget* button = Child(QString("D%1").arg(column));
        const QPoint pos = button->mapTo(&form, button->rect().center());
        QTest::mouseMove(&form, pos);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, pos);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }

    bool AwaitLandings(std::size_t count)
    {
        return QTest::qWaitFor([&] { return landings.size() >= count && !Motion().Falling(); }, Wait);
    }

    TForm1 form;
    bool ready = false;
    std::vector<TLanding> landings;
    std::vector<TFrame> frames;
};

QString SettingsFile()
{
    return QSettings().fileName();
}

} // namespace

class TestMotion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fallCourse();
    void framesOfAFall_data();
    void framesOfAFall();
    void winShowsWhenTheDiscLands();
    void inputDuringAFall_data();
    void inputDuringAFall();
    void computersGapCountsFromTheLanding();
    void takeBackDuringAFall();
    void refusals_data();
    void refusals();
    void settings_data();
    void settings();
    void menuChoiceIsRemembered();

private:
    TPrivateSettings settings_;
};

void TestMotion::initTestCase()
{
    QVERIFY(settings_.Use("Motion"));
}

void TestMotion::init()
{
    QFile::remove(SettingsFile());
}

// Constant pull: the distance grows with the square of the time, the
// longest fall takes its whole time, shorter ones less.
void TestMotion::fallCourse()
{
    QCOMPARE(FallMs(LongestFallCells), LongestFallMs);
    QVERIFY(LongestFallMs <= 250.0);
    QVERIFY(FallMs(1) < FallMs(2));
    QCOMPARE(Fallen(FallMs(3), 3), 3.0);
    QCOMPARE(Fallen(FallMs(6) * 2, 6), 6.0);
    QCOMPARE(Fallen(-5, 6), 0.0);
    QVERIFY(qAbs(Fallen(100, 6) / Fallen(50, 6) - 4.0) < 1e-9);
}

void TestMotion::framesOfAFall_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<int>("column");
    QTest::newRow("bottom row, column 1") << "" << 1;
    QTest::newRow("third row, column 7") << "7777" << 7;
    QTest::newRow("top row") << "44444" << 4;
}

void TestMotion::framesOfAFall()
{
    QFETCH(QString, opening);
    QFETCH(int, column);
    Window w(true);
    QVERIFY(w.ready);
    w.Start(opening.toStdString());
    const QString before = w.Mes();
    const int player = w.Game().CurrentPlayer();
    const QColor colour = player == 1 ? Red : Yellow;
    w.Click(column);

    // The game has moved on; the screen shows the disc above its cell.
    const int row = w.Game().Board().ColHeight(column);
    QCOMPARE(w.Game().Moves().size(), static_cast<std::size_t>(opening.size() + 1));
    QVERIFY(w.Motion().Falling());
    QCOMPARE(w.Mes(), before);
    const int landingTop = (Rows - row) * w.Cell();
    QVERIFY(QTest::qWaitFor([&] { return !w.frames.empty() && w.frames.back().top > -w.Cell() / 2; }, Wait)
            || !w.landings.empty());
    if (w.Motion().Falling()) {
        const int top = w.frames.back().top;
        QVERIFY(top < landingTop);
        QCOMPARE(w.ShownAt(column, top), colour);
        if (top + w.Cell() <= landingTop)
            QCOMPARE(w.CellShown(column, row), Silver);
    }
    QVERIFY(w.AwaitLandings(1));

    // Falling from just above the board, ever faster, never past the cell,
    // within the longest fall's time.
    QVERIFY(w.frames.size() >= 2);
    QCOMPARE(w.frames.front().top, -w.Cell());
    for (std::size_t n = 1; n < w.frames.size(); ++n) {
        QVERIFY(w.frames[n].top >= w.frames[n - 1].top);
        QVERIFY(w.frames[n].top <= landingTop);
        QVERIFY(w.frames[n].ms < FallMs(Rows - row + 1));
    }
    // Distance over the square of the time stays the same: gravity.
    const double pull = (landingTop + w.Cell()) / (FallMs(Rows - row + 1) * FallMs(Rows - row + 1));
    for (const TFrame& frame : w.frames)
        QVERIFY(qAbs(frame.top + w.Cell() - pull * frame.ms * frame.ms) <= 1.0);

    // Landed: the move shows, and the board as it is without the motion.
    QCOMPARE(w.landings.size(), std::size_t{1});
    QCOMPARE(w.landings[0].column, column);
    QCOMPARE(w.landings[0].row, row);
    QCOMPARE(w.landings[0].player, player);
    QVERIFY(w.Mes() != before);
    Window still(false);
    QVERIFY(still.ready);
    still.Start(opening.toStdString());
    still.Click(column);
    QVERIFY(still.landings.size() == 1 && still.frames.empty());
    QCOMPARE(w.Board()->Picture(), still.Board()->Picture());
    QCOMPARE(w.Shown(), still.Shown());
    QCOMPARE(w.Mes(), still.Mes());
}

void TestMotion::winShowsWhenTheDiscLands()
{
    Window w(true);
    QVERIFY(w.ready);
    w.Start("121212");
    const QString before = w.Mes();
    w.Click(1);
    QVERIFY(w.Game().GameOver());
    QVERIFY(w.Motion().Falling());
    QCOMPARE(w.Mes(), before);
    QCOMPARE(w.Child<QLabel>("Won1")->text(), QString("0"));
    QVERIFY(w.AwaitLandings(1));
    QCOMPARE(w.landings[0].end, TLanding::TEnd::Win);
    QCOMPARE(w.Child<QLabel>("Won1")->text(), QString("1"));

    Window still(false);
    QVERIFY(still.ready);
    still.Start("121212");
    still.Click(1);
    QCOMPARE(w.Mes(), still.Mes());
    QCOMPARE(w.Board()->Picture(), still.Board()->Picture());
}

void TestMotion::inputDuringAFall_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("discs");
    QTest::newRow("a click on another column") << 0 << 2;
    QTest::newRow("a column key") << int(Qt::Key_5) << 2;
    QTest::newRow("a key that drops nothing") << int(Qt::Key_S) << 1;
}

// The disc lands at once and the input then does what it does, once.
void TestMotion::inputDuringAFall()
{
    QFETCH(int, key);
    QFETCH(int, discs);
    Window w(true);
    QVERIFY(w.ready);
    w.Start();
    w.Click(4);
    QVERIFY(w.Motion().Falling());
    if (key == 0)
        w.Click(5);
    else
        w.Key(key);
    QCOMPARE(w.landings.size(), std::size_t{1});
    QCOMPARE(w.landings[0].column, 4);
    QCOMPARE(w.CellShown(4, 1), Red);
    QCOMPARE(static_cast<int>(w.Game().Moves().size()), discs);
    QVERIFY(w.AwaitLandings(static_cast<std::size_t>(discs)));
    QCOMPARE(static_cast<int>(w.landings.size()), discs);
    QCOMPARE(static_cast<int>(w.Game().Moves().size()), discs);
    if (discs == 2) {
        QCOMPARE(w.landings[1].column, 5);
        QCOMPARE(w.CellShown(5, 1), Yellow);
    }
}

void TestMotion::computersGapCountsFromTheLanding()
{
    Window w(true);
    QVERIFY(w.ready);
    w.Start(Opening, engine::Level::Easy);
    QElapsedTimer sinceLanding;
    std::size_t discsAtLanding = 0;
    qint64 gap = -1;
    QObject::connect(&w.Motion(), &TMotion::Landed, [&](const TLanding& landing) {
        if (landing.player == 1) {
            sinceLanding.start();
            discsAtLanding = w.Game().Moves().size();
        }
    });
    // The first frame after the human's landing is the computer's disc.
    QObject::connect(&w.Motion(), &TMotion::FrameDrawn, [&](double, int) {
        if (w.landings.size() == 1 && gap < 0)
            gap = sinceLanding.elapsed();
    });
    w.Click(1);
    QVERIFY(w.Motion().Falling());
    QVERIFY(QTest::qWaitFor([&] { return w.landings.size() == 2 && !w.Motion().Falling(); }, EngineWait));
    QCOMPARE(discsAtLanding, Opening.size() + 1);
    QCOMPARE(w.landings[1].player, 2);
    QVERIFY2(gap >= TComputerPlay::DiscGapMs, qPrintable(QString("%1 ms").arg(gap)));
}

// A take-back lands the falling disc and takes it back; take-back and
// redo do not fall.
void TestMotion::takeBackDuringAFall()
{
    Window w(true);
    QVERIFY(w.ready);
    w.Start("12");
    w.Click(3);
    QVERIFY(w.Motion().Falling());
    w.Child<QAction>("takeBackAction")->trigger();
    QVERIFY(!w.Motion().Falling());
    QCOMPARE(w.Game().Moves().size(), std::size_t{2});
    QCOMPARE(w.CellShown(3, 1), Silver);
    w.Child<QAction>("redoAction")->trigger();
    QVERIFY(!w.Motion().Falling());
    QCOMPARE(w.CellShown(3, 1), Red);
    w.Child<QAction>("takeBackAction")->trigger();

    Window still(false);
    QVERIFY(still.ready);
    still.Start("12");
    QCOMPARE(w.Board()->Picture(), still.Board()->Picture());
    QCOMPARE(w.Mes(), still.Mes());
}

void TestMotion::refusals_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("computer");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("refused");
    QTest::newRow("a disc") << "" << false << int(Qt::Key_4) << 0;
    QTest::newRow("a full column") << "444444" << false << int(Qt::Key_4) << 1;
    QTest::newRow("the computer's turn") << "1" << true << int(Qt::Key_2) << 1;
    QTest::newRow("a finished game") << "1212121" << false << int(Qt::Key_3) << 1;
}

// Input that drops nothing is told, for its sound; the computer's discs never are.
void TestMotion::refusals()
{
    QFETCH(QString, opening);
    QFETCH(bool, computer);
    QFETCH(int, key);
    QFETCH(int, refused);
    Window w(false);
    QVERIFY(w.ready);
    w.Start(opening.toStdString(), computer ? TOpponent(engine::Level::Easy) : std::nullopt);
    int told = 0;
    QObject::connect(&w.Motion(), &TMotion::Refused, [&] { ++told; });
    w.Key(key);
    QCOMPARE(told, refused);
    if (computer)
        QVERIFY(QTest::qWaitFor([&] { return !w.landings.empty(); }, EngineWait));
    QCOMPARE(told, refused);
}

void TestMotion::settings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("on") << QByteArray("[General]\nanimacja=true\n") << true;
    QTest::newRow("off") << QByteArray("[General]\nanimacja=false\n") << false;
    QTest::newRow("a number") << QByteArray("[General]\nanimacja=1\n") << false;
    QTest::newRow("garbage") << QByteArray("\x00\xff[[[=\n\x01\x61nimacja", 16) << false;
}

void TestMotion::settings()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    if (!file.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
        QFile out(SettingsFile());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
    }
    TForm1 form;
    QCOMPARE(form.Motion().On(), on);
    auto* action = form.findChild<QAction*>("animationAction");
    QVERIFY(action && action->isCheckable());
    QCOMPARE(action->isChecked(), on);
    QCOMPARE(action->text(), QString("Animacja"));
}

void TestMotion::menuChoiceIsRemembered()
{
    {
        TForm1 form;
        form.findChild<QAction*>("animationAction")->trigger();
        QVERIFY(form.Motion().On());
    }
    {
        TForm1 form;
        QVERIFY(form.Motion().On());
        form.findChild<QAction*>("animationAction")->trigger();
        QVERIFY(!form.Motion().On());
    }
    TForm1 form;
    QVERIFY(!form.Motion().On());
    // Off is the default, and leaves nothing stored.
    QCOMPARE(QSettings().allKeys(), QStringList());
}

QTEST_MAIN(TestMotion)
#include "Motion_test.moc"
