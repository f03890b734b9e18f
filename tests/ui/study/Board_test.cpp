#include "ui/controls/ImagePlus.h"
#include "ui/main/Modul1.h"
#include "ui/main/Selection.h"
#include "ui/play/ComputerPlay.h"
#include "ui/study/AnalysisWindow.h"
#include "ui/study/BarValues.h"
#include "ui/study/GameChart.h"
#include "OpenedDialog.h"
#include "PrivateSettings.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <string_view>

namespace {

// Answers come from a worker thread; a sanitizer build takes its time.
constexpr int EngineWait = 60000;
// As the analysis tool gives them, red to move after 22 discs: x 0 -24 +25 -42 +23 0.
constexpr std::string_view Mixed = "2117652451146125326155";

class Window {
public:
    Window() : form([] { return 0; })
    {
        form.Computer().SetOpponent(std::nullopt);
        form.show();
        form.activateWindow();
        ready = QTest::qWaitForWindowActive(&form);
    }

    TGame& Game() { return form.Game(); }

    void Start(std::string_view moves)
    {
        Game().StartSeries();
        for (const char column : moves)
            Game().Drop(column - '0');
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }

    TImagePlus* Bar(int column) { return form.findChild<TImagePlus*>(QString("D%1").arg(column)); }
    // What the bar shows, its value's text included.
    QImage Shown(int column) { return Bar(column)->grab().toImage(); }
    // A point of the bar's fill, left of its text and inside a selection's frame.
    QColor Fill(int column)
    {
        const QImage image = Shown(column);
        return image.pixelColor(image.width() / 8 + 1, image.height() / 2);
    }
    QString Words(int column) { return Bar(column)->accessibleDescription(); }

    bool Valued()
    {
        for (int n = 1; n <= 7; ++n)
            if (Bar(n)->isVisible() && Words(n).contains("liczę"))
                return false;
        return Words(1) != "";
    }

    TImagePlus* Board() { return form.findChild<TImagePlus*>("Img"); }
    QLabel* Line(const char* name) { return form.Analysis()->findChild<QLabel*>(name); }
    QAction* Action(const char* name) { return form.findChild<QAction*>(name); }
    QString Text(const char* name) { return form.findChild<QLabel*>(name)->text(); }

    // What the game shows of itself beside the board: it stays as it is while reviewing.
    QStringList Standing()
    {
        return {Text("Mes"), Text("Won1"), Text("Won2"), form.findChild<QLineEdit*>("ToEnd")->text(),
                QString::number(Game().CurrentPlayer()), QString::number(Game().Moves().size())};
    }

    TForm1 form;
    bool ready = false;
};

// The pixels of `shown` that differ from `expected` all lie within `radius` of `centre`.
bool SameBut(const QImage& shown, const QImage& expected, QPoint centre, int radius)
{
    if (shown.size() != expected.size())
        return false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y) &&
                (std::abs(x - centre.x()) > radius || std::abs(y - centre.y()) > radius))
                return false;
    return true;
}

bool HasInk(const QImage& image, const QColor& ink)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ink)
                return true;
    return false;
}

} // namespace

class TestStudyBoard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void barsShowValues();
    void selectionFramedOnAValuedBar();
    void barsAsBeforeOnceClosed();
    void newGameStartsWithGreyBars();
    void discsToEnd_data();
    void discsToEnd();
    void reviewShowsThePastAndChangesNothing_data();
    void reviewShowsThePastAndChangesNothing();
    void reviewedPositionValued();
    void dropWhileReviewingRefused();
    void playFromHere();
    void playFromHereRefusedInATournament();
    void chartOfAGameWithABlunder();

private:
    TPrivateSettings settings_;
};

void TestStudyBoard::initTestCase()
{
    QVERIFY(settings_.Use("StudyBoard"));
}

void TestStudyBoard::barsShowValues()
{
    Window w;
    QVERIFY(w.ready);
    w.Start(Mixed);
    w.Key(Qt::Key_A);
    QTRY_VERIFY_WITH_TIMEOUT(w.Valued(), EngineWait);
    struct Expected {
        int column;
        QColor fill;
        QColor ink;
        QString words;
    };
    const Expected expected[] = {{2, DrawLight, Qt::black, "remis"},
                                 {3, LossPurple, Qt::white, "przegrana 24. ruchem"},
                                 {4, WinBlue, Qt::white, "wygrana 25. ruchem"},
                                 {5, LossPurple, Qt::white, "przegrana 42. ruchem"},
                                 {6, WinBlue, Qt::white, "wygrana 23. ruchem, najlepsza"},
                                 {7, DrawLight, Qt::black, "remis"}};
    for (const Expected& bar : expected) {
        const QString which = QString::number(bar.column);
        QCOMPARE(w.Fill(bar.column), bar.fill);
        QVERIFY2(HasInk(w.Shown(bar.column), bar.ink), qPrintable(which));
        QCOMPARE(w.Words(bar.column), bar.words);
    }
    // Apart from the discs, the pointer, the hint and the grey bar.
    for (const QColor& look : {WinBlue, DrawLight, LossPurple})
        for (const QColor& other : {RedColor, YellowColor, HintGreen, ColumnGrey, SilverColor})
            QVERIFY(look != other);
    QVERIFY(!w.Bar(1)->isVisible());
}

void TestStudyBoard::selectionFramedOnAValuedBar()
{
    Window w;
    QVERIFY(w.ready);
    w.Start(Mixed);
    w.Key(Qt::Key_A);
    QTRY_VERIFY_WITH_TIMEOUT(w.Valued(), EngineWait);
    const QImage resting = w.Shown(4);
    QTest::mouseMove(&w.form, w.Bar(4)->geometry().center());
    QTRY_COMPARE(w.form.Selection().Selected(), 4);
    const QImage framed = w.Shown(4);
    // A red frame around the value's colour; the text stays.
    QCOMPARE(framed.pixelColor(1, framed.height() / 2), RedColor);
    QCOMPARE(w.Fill(4), WinBlue);
    QVERIFY(HasInk(framed, Qt::white));
    // The keys' selection looks the same and gives the pointer's back.
    QTest::mouseMove(&w.form, w.form.findChild<QLabel*>("Mes")->geometry().center());
    QTRY_COMPARE(w.Shown(4), resting);
    w.Key(Qt::Key_Home);
    QCOMPARE(w.form.Selection().Selected(), 2);
    QCOMPARE(w.Shown(2).pixelColor(1, framed.height() / 2), RedColor);
    QCOMPARE(w.Fill(2), DrawLight);
}

void TestStudyBoard::barsAsBeforeOnceClosed()
{
    Window w;
    QVERIFY(w.ready);
    w.Start(Mixed);
    w.Key(Qt::Key_Right);
    w.form.Computer().Hint();
    QTRY_VERIFY_WITH_TIMEOUT(w.form.Computer().HintColumn() != 0, EngineWait);
    std::vector<QImage> before;
    for (int n = 1; n <= 7; ++n)
        before.push_back(w.Shown(n));
    w.Key(Qt::Key_A);
    QTRY_VERIFY_WITH_TIMEOUT(w.Valued(), EngineWait);
    w.Key(Qt::Key_A);
    QTRY_VERIFY(!w.form.Analysis()->isVisible());
    for (int n = 1; n <= 7; ++n) {
        QCOMPARE(w.Shown(n), before[n - 1]);
        QCOMPARE(w.Words(n), QString());
    }
}

void TestStudyBoard::newGameStartsWithGreyBars()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("");
    w.Key(Qt::Key_A);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Line("analysisColumn7")->text().contains("liczę"), EngineWait);
    for (int n = 1; n <= 7; ++n) {
        QCOMPARE(w.Fill(n), ColumnGrey);
        QCOMPARE(w.Words(n), QString());
    }
    w.Key(Qt::Key_4);
    QTRY_VERIFY_WITH_TIMEOUT(w.Valued(), EngineWait);
}

void TestStudyBoard::discsToEnd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("endMove");
    QTest::addColumn<int>("discs");
    QTest::addColumn<QString>("text");
    using Kind = engine::ColumnValue::Kind;
    QTest::newRow("win with this disc") << int(Kind::Win) << 23 << 22 << "+1";
    QTest::newRow("win with the next") << int(Kind::Win) << 25 << 22 << "+2";
    QTest::newRow("loss after this disc") << int(Kind::Loss) << 24 << 22 << QString(QChar(0x2212)) + "1";
    QTest::newRow("loss at the end") << int(Kind::Loss) << 42 << 22 << QString(QChar(0x2212)) + "10";
    QTest::newRow("win from the empty board") << int(Kind::Win) << 41 << 0 << "+21";
    QTest::newRow("draw") << int(Kind::Draw) << 0 << 30 << "=";
}

void TestStudyBoard::discsToEnd()
{
    QFETCH(int, kind);
    QFETCH(int, endMove);
    QFETCH(int, discs);
    QFETCH(QString, text);
    const auto look = BarLook({static_cast<engine::ColumnValue::Kind>(kind), endMove}, discs);
    QVERIFY(look);
    QCOMPARE(look->text, text);
}

void TestStudyBoard::reviewShowsThePastAndChangesNothing_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("won");
    QTest::newRow("going on") << "4453361" << false;
    QTest::newRow("just won") << "1212121" << true;
}

// Each step back shows the board as it was at that disc, the disc ringed;
// past the last disc forward the game shows again as it stands.
void TestStudyBoard::reviewShowsThePastAndChangesNothing()
{
    QFETCH(QString, record);
    QFETCH(bool, won);
    Window w;
    QVERIFY(w.ready);
    w.Game().StartSeries();
    std::vector<QImage> boards{w.Board()->Picture()};
    for (const QChar column : record) {
        w.Game().Drop(column.digitValue());
        boards.push_back(w.Board()->Picture());
    }
    QCOMPARE(w.Game().GameOver(), won);
    const QStringList standing = w.Standing();
    const QString liveWords = w.Board()->accessibleDescription();
    std::vector<bool> barsShown;
    for (int n = 1; n <= 7; ++n)
        barsShown.push_back(w.Bar(n)->isVisible());
    const int all = static_cast<int>(record.size());
    const int cell = w.form.DrawingSizes().CellSize;
    TBoard heights;
    std::vector<int> rows;
    for (const QChar column : record)
        rows.push_back(heights.Drop(column.digitValue(), RedDisc));
    for (int shown = all - 1; shown >= 0; --shown) {
        w.Key(Qt::Key_PageUp);
        QVERIFY(w.form.Analysis()->isVisible());
        QCOMPARE(w.Line("analysisReview")->text(), QString("Przegląd: ruch %1 z %2").arg(shown).arg(all));
        const QImage board = w.Board()->Picture();
        if (shown == 0) {
            QCOMPARE(board, boards[0]);
        } else {
            const int x = record[shown - 1].digitValue();
            const int k = 6 - rows[static_cast<std::size_t>(shown) - 1];
            const QPoint centre(((x - 1) * cell + 9 + x * cell) / 2, (k * cell + 10 + (k + 1) * cell) / 2);
            QVERIFY2(SameBut(board, boards[static_cast<std::size_t>(shown)], centre, cell / 7 + 1),
                     qPrintable(QString::number(shown)));
            QCOMPARE(board.pixelColor(centre + QPoint(cell / 7 - 1, 0)), BlackColor);
            QCOMPARE(board.pixelColor(centre), board.pixelColor(centre + QPoint(0, cell / 4)));
        }
        QVERIFY2(w.Board()->accessibleDescription().startsWith(QString("Przegląd ruch %1 z %2.").arg(shown).arg(all)),
                 qPrintable(w.Board()->accessibleDescription()));
        for (int n = 1; n <= 7; ++n)
            QVERIFY(!w.Bar(n)->isVisible());
        QCOMPARE(w.Standing(), standing);
        QVERIFY(w.Action("playFromHereAction")->isEnabled());
    }
    // The first position stays.
    w.Key(Qt::Key_PageUp);
    QCOMPARE(w.Line("analysisReview")->text(), QString("Przegląd: ruch 0 z %1").arg(all));
    for (int shown = 1; shown < all; ++shown) {
        w.Key(Qt::Key_PageDown);
        QCOMPARE(w.Line("analysisReview")->text(), QString("Przegląd: ruch %1 z %2").arg(shown).arg(all));
    }
    w.Key(Qt::Key_PageDown);
    QVERIFY(w.Line("analysisReview")->isHidden());
    QCOMPARE(w.Board()->Picture(), boards.back());
    QCOMPARE(w.Board()->accessibleDescription(), liveWords);
    for (int n = 1; n <= 7; ++n)
        QCOMPARE(w.Bar(n)->isVisible(), barsShown[static_cast<std::size_t>(n) - 1]);
    QCOMPARE(w.Standing(), standing);
    QVERIFY(!w.Action("playFromHereAction")->isEnabled());
    // Escape leaves a review at once; closing the analysis too.
    w.Key(Qt::Key_PageUp);
    w.Key(Qt::Key_PageUp);
    w.Key(Qt::Key_Escape);
    QCOMPARE(w.Board()->Picture(), boards.back());
    QVERIFY(w.form.Analysis()->isVisible());
    w.Key(Qt::Key_PageUp);
    w.Key(Qt::Key_A);
    QCOMPARE(w.Board()->Picture(), boards.back());
    QVERIFY(!w.Action("playFromHereAction")->isEnabled());
}

// The analysis shows the reviewed position's values and the disc that made it.
void TestStudyBoard::reviewedPositionValued()
{
    Window w;
    QVERIFY(w.ready);
    // A blunder by red's 23rd disc in column 3: column 6 won.
    w.Start(std::string(Mixed) + "37");
    for (int step = 0; step < 3; ++step)
        w.Key(Qt::Key_PageUp);
    QCOMPARE(w.Line("analysisReview")->text(), QString("Przegląd: ruch 21 z 24"));
    w.Key(Qt::Key_PageDown);
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisColumn6")->text(), QString("Kolumna 6: wygrana 23. ruchem, najlepsza"),
                              EngineWait);
    QCOMPARE(w.Line("analysisStatus")->text(), QString("Ruch 23: Chłopak, kolor czerwony"));
    w.Key(Qt::Key_PageDown);
    QTRY_COMPARE_WITH_TIMEOUT(w.Line("analysisPlayed")->text(),
                              QString("Ruch 23, Chłopak: kolumna 3, gruby błąd; wygrywała kolumna 6"), EngineWait);
    // The bars show no value while reviewing.
    for (int n = 1; n <= 7; ++n)
        QVERIFY(!w.Bar(n)->isVisible());
}

void TestStudyBoard::dropWhileReviewingRefused()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("4453");
    w.Key(Qt::Key_PageUp);
    const QImage board = w.Board()->Picture();
    const QStringList standing = w.Standing();
    w.Key(Qt::Key_1);
    w.Key(Qt::Key_Enter);
    QCOMPARE(w.Standing(), standing);
    QCOMPARE(w.Board()->Picture(), board);
    QCOMPARE(w.Line("analysisRefusal")->text(), QString("Podczas przeglądu krążka nie wrzucisz, Escape wraca do gry"));
    QVERIFY(w.Line("analysisRefusal")->isVisible());
    w.Key(Qt::Key_Escape);
    w.Key(Qt::Key_1);
    QCOMPARE(w.Game().Moves().size(), std::size_t{5});
    QVERIFY(w.Line("analysisRefusal")->isHidden());
}

// A new game of the series from the reviewed position, between the same players.
void TestStudyBoard::playFromHere()
{
    Window w;
    QVERIFY(w.ready);
    w.Start("1212121");
    w.Game().StartGame();
    for (const char column : std::string_view("445336"))
        w.Game().Drop(column - '0');
    const int won = w.Game().Gracz1.Won + w.Game().Gracz2.Won;
    w.Key(Qt::Key_PageUp);
    w.Key(Qt::Key_PageUp);
    w.Key(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 4, 5, 3}));
    QVERIFY(w.Game().Playing());
    QVERIFY(w.Line("analysisReview")->isHidden());
    QVERIFY(!w.Action("playFromHereAction")->isEnabled());
    QCOMPARE(w.Game().Gracz1.Won + w.Game().Gracz2.Won, won);
    // Against the computer, it moves when it is its turn.
    w.form.Computer().SetOpponent(engine::Level::Easy);
    w.Key(Qt::Key_PageUp);
    w.Key(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(w.Game().Moves().size(), std::size_t{4}, EngineWait);
    QCOMPARE(w.Game().Moves().front(), 4);
    QCOMPARE(w.Game().Gracz1.Won + w.Game().Gracz2.Won, won);
}

void TestStudyBoard::playFromHereRefusedInATournament()
{
    Window w;
    QVERIFY(w.ready);
    w.Game().Tournament = true;
    w.Game().TournamentGames = 3;
    w.Game().StartSeries();
    for (const char column : std::string_view("4453"))
        w.Game().Drop(column - '0');
    const QStringList standing = w.Standing();
    w.Key(Qt::Key_PageUp);
    QCOMPARE(MessageShown([&] { w.Key(Qt::Key_P, Qt::ControlModifier); }),
             QString("W czasie turnieju nie można zacząć gry od tego miejsca."));
    QCOMPARE(w.Standing(), standing);
    QCOMPARE(w.Game().Moves(), (std::vector<int>{4, 4, 5, 3}));
}

// The chart's heights are the first player's values, the blunder ringed where it fell;
// a click on a point reviews that position.
void TestStudyBoard::chartOfAGameWithABlunder()
{
    Window w;
    QVERIFY(w.ready);
    // Red, first, wins with its 23rd disc in column 6 and plays column 3: yellow then wins with the 24th.
    w.Start(std::string(Mixed) + "3");
    w.Key(Qt::Key_A);
    auto* chart = w.form.Analysis()->findChild<TGameChart*>();
    QVERIFY(chart->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(chart->Points().size() == 24 && chart->Points()[22].height &&
                                 chart->Points()[23].height,
                             EngineWait);
    const auto& points = chart->Points();
    QCOMPARE(*points[22].height, 43 - 23);
    QCOMPARE(*points[23].height, -(43 - 24));
    QCOMPARE(points[23].made, engine::MoveClass::Blunder);
    // Up the first player wins: the point before the blunder stands above the one after.
    QVERIFY(chart->Place(22).y() < chart->Place(23).y());
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->Place(22));
    QCOMPARE(w.Line("analysisReview")->text(), QString("Przegląd: ruch 22 z 23"));
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->Place(23));
    QVERIFY(w.Line("analysisReview")->isHidden());
    // Each point fills in as it is found, the last one too once the game is over.
    w.Game().Drop(3);
    QVERIFY(w.Game().GameOver());
    QTRY_COMPARE(chart->Points().size(), std::size_t{25});
    QCOMPARE(*chart->Points()[24].height, -(43 - 24));
}

QTEST_MAIN(TestStudyBoard)
#include "Board_test.moc"
