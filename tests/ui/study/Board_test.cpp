#include "ui/controls/ImagePlus.h"
#include "ui/main/Modul1.h"
#include "ui/main/Selection.h"
#include "ui/play/ComputerPlay.h"
#include "ui/study/AnalysisWindow.h"
#include "ui/study/BarValues.h"
#include "PrivateSettings.h"

#include <QAccessible>
#include <QLabel>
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

    TForm1 form;
    bool ready = false;
};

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
    void discsToEnd_data();
    void discsToEnd();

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

QTEST_MAIN(TestStudyBoard)
#include "Board_test.moc"
