#include "ui/controls/ImagePlus.h"
#include "ui/main/Modul1.h"
#include "OpenedDialog.h"

#include <QAccessible>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

const QColor Silver{192, 192, 192};
const QColor Red{255, 0, 0};
const QColor Yellow{255, 255, 0};
const QColor Black{0, 0, 0};
const QColor Grey{121, 121, 121};

// Selects the expected values for the whole program: 1024 by 768 means the full layout, and the
// other size admitted by `initTestCase` means the compact one.
bool FullScreen()
{
    return QGuiApplication::primaryScreen()->geometry().size() == QSize(1024, 768);
}

// The window with player 1 always beginning, shown on screen.
class Window {
public:
    // The function given to the form chooses the beginner; a constant 0 is player 1 in every game,
    // later games of a series included.
    Window() : form([] { return 0; })
    {
        form.show();
        exposed = QTest::qWaitForWindowExposed(&form);
    }

    template <typename T = QWidget>
    T* Child(const QString& name)
    {
        return form.findChild<T*>(name);
    }

    QString Text(const QString& label) { return Child<QLabel>(label)->text(); }
    TImagePlus* Column(int n) { return Child<TImagePlus>(QString("D%1").arg(n)); }
    int Cell() const { return form.DrawingSizes().CellSize; }

    // The tournament settings are put in place before the series starts, because the counter is
    // expected to be right from the first game on.
    void StartSeries(bool tournament = false, int games = 0)
    {
        form.Game().Tournament = tournament;
        form.Game().TournamentGames = games;
        form.Game().StartSeries();
    }

    // Points the pointer at the widget and clicks it the way a user does.
    void Click(QWidget* widget)
    {
        const QPoint pos = widget->mapTo(&form, widget->rect().center());
        QTest::mouseMove(&form, pos);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, pos);
    }

    // Delivers both presses at one point of the window, so the second goes to whatever lies there
    // once the first has been handled.
    void DoubleClick(QWidget* widget)
    {
        const QPoint pos = widget->mapTo(&form, widget->rect().center());
        QTest::mouseMove(&form, pos);
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, pos);
    }

    // Every column must still have a visible button when its turn comes; otherwise the click lands
    // on what is behind it and the players' turns shift.
    void Play(const std::vector<int>& columns)
    {
        for (int column : columns)
            Click(Column(column));
    }

    // The middle of cell (x, y) in window coordinates.
    QPoint CellCentre(int x, int y)
    {
        const int c = Cell();
        // Rows count from the bottom but pixels from the top, so row 1 of six gets k = 5.
        const int k = Rows - y;
        // A disc's box starts 9 pixels from the left and 10 from the top of its cell. For cell (1,
        // 1) of 100 pixels this gives 9 + 45 = 54 and 500 + 10 + 45 = 555 within the board.
        return Child("Img")->pos() + QPoint((x - 1) * c + 9 + (c - 9) / 2, k * c + 10 + (c - 10) / 2);
    }

    // Draws the form and its children into an image; hidden controls are left out, so their
    // pictures have to be read directly.
    QImage Shot() { return form.grab().toImage(); }

    // Counted from the board itself, so a click that dropped nothing or too much shows up.
    int Discs()
    {
        int count = 0;
        for (int x = 1; x <= Columns; ++x)
            count += form.Game().Board().ColHeight(x);
        return count;
    }

    // Lists names from left to right, so it can be compared directly with `AllColumns` or an empty
    // list.
    QStringList VisibleColumns()
    {
        QStringList visible;
        for (int n = 1; n <= Columns; ++n)
            if (Column(n)->isVisible())
                visible << Column(n)->objectName();
        return visible;
    }

    TForm1 form;
    // The result of the wait in the constructor, left for the test to check.
    bool exposed = false;
};

QAccessibleInterface* Accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString AccessibleName(QWidget* widget)
{
    return Accessible(widget)->text(QAccessible::Name);
}

// The objects a screen reader reaches from the window, walking its tree.
QList<QObject*> Reachable(QAccessibleInterface* root)
{
    // Collects in depth-first order, each child before its own descendants; the root itself is not
    // included.
    QList<QObject*> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        found << child->object() << Reachable(child);
    }
    return found;
}

// The words a control shows.
QString ShownText(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    if (auto* button = qobject_cast<QToolButton*>(widget))
        return button->text();
    // Controls of other kinds, such as the pictures and the edit field, show no caption here and
    // need a name of their own in the accessibility test.
    return {};
}

const QStringList AllColumns{"D1", "D2", "D3", "D4", "D5", "D6", "D7"};

// Both rectangles are written out because the compact layout is not simply half of the full one:
// D1 starts at 14 in one and at 11 in the other.
struct Placement {
    const char* name;
    QRect full;
    QRect compact;
};

// Controls of a fixed size; labels take the size of their text.
const std::vector<Placement> FixedControls{
    {"Tlo", {0, 0, 722, 130}, {0, 0, 361, 65}},
    {"Img", {0, 112, 722, 700}, {0, 56, 361, 309}},
    {"D1", {14, 64, 82, 50}, {11, 32, 41, 25}},
    {"D2", {118, 64, 82, 50}, {59, 32, 41, 25}},
    {"D3", {214, 64, 82, 50}, {107, 32, 41, 25}},
    {"D4", {310, 64, 82, 50}, {159, 32, 41, 25}},
    {"D5", {418, 64, 82, 50}, {209, 32, 41, 25}},
    {"D6", {518, 64, 82, 50}, {259, 32, 41, 25}},
    {"D7", {618, 64, 82, 50}, {309, 32, 41, 25}},
    {"SpeedButton2", {736, 677, 273, 53}, {368, 312, 153, 41}},
    {"NextGame", {736, 605, 273, 61}, {368, 264, 153, 41}},
    {"Player1", {736, 16, 257, 146}, {368, 8, 153, 73}},
    {"Player2", {736, 192, 257, 146}, {368, 96, 153, 73}},
    {"ToEnd", {736, 384, 249, 32}, {368, 192, 153, 21}},
};

// Only the top left corners are compared, hence the zero sizes. Positions are relative to the
// label's parent, which is how Label3 and Label2 can both stand at 16, 96.
const std::vector<Placement> Labels{
    {"Mes", {736, 448, 0, 0}, {368, 224, 0, 0}},
    {"Label3", {16, 96, 0, 0}, {8, 48, 0, 0}},
    {"Won1", {160, 96, 0, 0}, {80, 48, 0, 0}},
    {"Label5", {16, 48, 0, 0}, {8, 24, 0, 0}},
    {"Kolor1", {96, 48, 0, 0}, {48, 24, 0, 0}},
    {"Label2", {16, 96, 0, 0}, {8, 48, 0, 0}},
    {"Won2", {160, 96, 0, 0}, {80, 48, 0, 0}},
    {"Label4", {16, 48, 0, 0}, {8, 24, 0, 0}},
    {"Kolor2", {96, 48, 0, 0}, {48, 24, 0, 0}},
};

// The text fits its label and the label fits the window.
bool Unclipped(QLabel* label, QWidget* window)
{
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    // Measures the text at the label's present width with ample height, so a wrapped message
    // reports the height that all its lines need.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), flags, label->text());
    const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
    // The width is compared too, since a word longer than the line does not wrap and sticks out.
    return label->width() >= needed.width() && label->height() >= needed.height() &&
           window->rect().contains(inWindow);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layoutFollowsTheScreen();
    void fonts_data();
    void fonts();
    void startUpState();
    void startUpBoard();
    void columnButtonsAreGreyAndRedUnderThePointer();
    void gamesPlayedByClicksUpToWins();
    void gamePlayedByClicksUpToADraw();
    void tournamentEnds();
    void longMessagesFitTheWindow();
    void doubleClickOnAColumn();
    void buttonHiddenUnderThePointer();
    void buttonsOpenTheDialogs();
    void closing();
    void accessibleNames();
};

void TestMainWindow::initTestCase()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The expected values exist for these two screen sizes alone; on any other the run stops here
    // with a hint.
    QVERIFY2(screen == QSize(1024, 768) || screen == QSize(1280, 1024), "run with a screen configuration file");
}

void TestMainWindow::layoutFollowsTheScreen()
{
    Window w;
    QVERIFY(w.exposed);
    const bool full = FullScreen();
    QCOMPARE(w.form.windowTitle(), QString("Morvane v.0.8"));
    QCOMPARE(bool(w.form.windowFlags() & Qt::FramelessWindowHint), full);
    if (!full) {
        QVERIFY(w.form.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(w.form.windowFlags() & Qt::WindowMaximizeButtonHint));
    }
    // The full layout covers the screen from its corner; the compact one is a window at a fixed
    // place.
    QCOMPARE(w.form.frameGeometry(), full ? QRect(0, 0, 1024, 768) : QRect(231, 105, 540, 390));
    QCOMPARE(w.form.DrawingSizes().CellSize, full ? 100 : 50);
    QCOMPARE(w.form.DrawingSizes().MarkInset, 27);

    for (const Placement& p : FixedControls)
        QCOMPARE(w.Child(p.name)->geometry(), full ? p.full : p.compact);
    for (const Placement& p : Labels) {
        auto* label = w.Child<QLabel>(p.name);
        // The size is left to `Unclipped`, as it depends on the text and the font.
        QCOMPARE(label->pos(), (full ? p.full : p.compact).topLeft());
        QVERIFY2(Unclipped(label, &w.form), p.name);
    }
    // The countdown's caption sits 3 pixels above the field.
    auto* caption = w.Child<QLabel>("ToEndLabel");
    const QRect field = w.Child("ToEnd")->geometry();
    QCOMPARE(caption->x(), field.x());
    // `bottom()` is the last row inside the rectangle, so 1 is added to reach the first row below
    // it. In the full layout 380 + 1 + 3 gives the field's 384.
    QCOMPARE(caption->geometry().bottom() + 1 + 3, field.y());
    QVERIFY(Unclipped(caption, &w.form));

    // The compact window has a title bar with a close button, so these controls show in the full
    // layout alone.
    for (const char* name : {"CloseB", "InfoB", "Shape1"})
        QCOMPARE(w.Child(name)->isVisible(), full);
    if (full) {
        QCOMPARE(w.Child("Shape1")->geometry(), QRect(-105, -105, 181, 149));
        QCOMPARE(w.Child("CloseB")->geometry(), QRect(2, 8, 33, 28));
        QCOMPARE(w.Child("InfoB")->geometry(), QRect(34, 8, 33, 28));
    }
}

void TestMainWindow::fonts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("fullPixels");
    QTest::addColumn<int>("compactPixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("color");

    const QString serif = "Liberation Serif";
    const QString sans = "Liberation Sans";
    // Controls without a colour of their own are compared with the palette of the running
    // application, so the desktop's colours do not matter.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
    const QColor white(255, 255, 255);
    QTest::newRow("SpeedButton2") << "SpeedButton2" << serif << 43 << 24 << true << false << buttonText;
    QTest::newRow("NextGame") << "NextGame" << serif << 43 << 24 << true << false << buttonText;
    QTest::newRow("Mes") << "Mes" << serif << 27 << 13 << false << false << Red;
    QTest::newRow("Player1") << "Player1" << serif << 21 << 11 << false << false << text;
    QTest::newRow("Label3") << "Label3" << serif << 27 << 13 << false << false << text;
    QTest::newRow("Won1") << "Won1" << serif << 27 << 13 << false << false << text;
    QTest::newRow("Kolor1") << "Kolor1" << serif << 27 << 13 << false << false << Red;
    QTest::newRow("Player2") << "Player2" << serif << 21 << 11 << false << false << text;
    QTest::newRow("Label2") << "Label2" << serif << 27 << 13 << false << false << text;
    QTest::newRow("Won2") << "Won2" << serif << 27 << 13 << false << false << text;
    QTest::newRow("Kolor2") << "Kolor2" << serif << 27 << 13 << false << false << Yellow;
    // 8 points at 96 dots per inch in the compact layout.
    QTest::newRow("ToEnd") << "ToEnd" << sans << 21 << 11 << false << false << text;
    // This button and the next are not shown in the compact layout, and their font size is the
    // same in both.
    QTest::newRow("CloseB") << "CloseB" << sans << 43 << 43 << true << false << white;
    QTest::newRow("InfoB") << "InfoB" << serif << 27 << 27 << true << true << white;
}

void TestMainWindow::fonts()
{
    QFETCH(QString, control);
    QFETCH(QString, face);
    QFETCH(int, fullPixels);
    QFETCH(int, compactPixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, color);
    Window w;
    QWidget* widget = w.Child(control);
    // Tells which font was really found, where `font()` would only repeat what was asked for.
    const QFontInfo info(widget->font());
    // The named faces are found through their metric-compatible stand-ins.
    QCOMPARE(info.family(), face);
    QCOMPARE(info.pixelSize(), FullScreen() ? fullPixels : compactPixels);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.italic(), italic);
    // Tool buttons paint their text with another palette role than labels and boxes, so the colour
    // has to be looked up by kind of control.
    const auto role = qobject_cast<QToolButton*>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    // The colour group is named because this window is not shown as active on purpose, and an
    // inactive or disabled group could hold another colour.
    QCOMPARE(widget->palette().color(QPalette::Active, role), color);
}

void TestMainWindow::startUpState()
{
    Window w;
    QCOMPARE(w.Text("Mes"), QString("Rozpocznij nową grę."));
    QCOMPARE(w.Child<QGroupBox>("Player1")->title(), QString("Chłopak"));
    QCOMPARE(w.Child<QGroupBox>("Player2")->title(), QString("Dziewczyna"));
    // This caption ends in a space and Label2's does not; the comparison is exact, so both are
    // kept as they are.
    QCOMPARE(w.Text("Label3"), QString("Wygranych: "));
    QCOMPARE(w.Text("Label2"), QString("Wygranych:"));
    QCOMPARE(w.Text("Won1"), QString("0"));
    QCOMPARE(w.Text("Won2"), QString("0"));
    QCOMPARE(w.Text("Label5"), QString("Kolor:"));
    QCOMPARE(w.Text("Label4"), QString("Kolor:"));
    QCOMPARE(w.Text("Kolor1"), QString("Czerwony"));
    QCOMPARE(w.Text("Kolor2"), QString("Żółty"));
    QCOMPARE(w.Text("ToEndLabel"), QString("Do końca turnieju zostało:"));
    QCOMPARE(w.Child<QLineEdit>("ToEnd")->text(), QString("0"));
    QVERIFY(w.Child<QLineEdit>("ToEnd")->isReadOnly());
    QCOMPARE(w.Child<QToolButton>("SpeedButton2")->text(), QString("Nowa gra"));
    QCOMPARE(w.Child<QToolButton>("NextGame")->text(), QString("Następna gra"));
    QCOMPARE(w.Child<QToolButton>("CloseB")->text(), QString("×"));
    QCOMPARE(w.Child<QToolButton>("CloseB")->toolTip(), QString("Zamknij grę."));
    QCOMPARE(w.Child<QToolButton>("InfoB")->text(), QString("i"));
    QCOMPARE(w.Child<QToolButton>("InfoB")->toolTip(), QString("Informacje..."));

    QVERIFY(w.Child("SpeedButton2")->isEnabled());
    QVERIFY(!w.Child("NextGame")->isEnabled());
    QVERIFY(!w.Child("ToEnd")->isEnabled());
    // Without a game no column can be chosen, so all seven buttons are hidden.
    QCOMPARE(w.VisibleColumns(), QStringList());
    QVERIFY(!w.form.Game().Playing());
}

void TestMainWindow::startUpBoard()
{
    Window w;
    const QImage shot = w.Shot();
    const int c = w.Cell();
    for (int x = 1; x <= Columns; ++x)
        for (int y = 1; y <= Rows; ++y)
            QCOMPARE(shot.pixelColor(w.CellCentre(x, y)), Silver);
    // Black between and around the cells, and behind the column buttons.
    const QPoint img = w.Child("Img")->pos();
    // The points lie in the left margin, between columns 1 and 2, right of column 7 and below the
    // bottom row. Discs start 9 and 10 pixels into their cells, so offsets of 3 to 5 stay in the
    // gaps.
    for (const QPoint p : {QPoint(4, 4), QPoint(c + 4, c / 2), QPoint(7 * c + 5, c), QPoint(c / 2, 6 * c + 3)})
        QCOMPARE(shot.pixelColor(img + p), Black);
    QCOMPARE(shot.pixelColor(w.Column(4)->geometry().center()), Black);

    // The black corner behind the close and info buttons has a white edge,
    // rounded where the two edges meet; the black of Tlo shows beyond it.
    if (FullScreen()) {
        const QColor white(255, 255, 255);
        QCOMPARE(shot.pixelColor(75, 5), white);
        QCOMPARE(shot.pixelColor(5, 43), white);
        QCOMPARE(shot.pixelColor(60, 30), Black);
        QCOMPARE(shot.pixelColor(75, 43), Black);
        QCOMPARE(shot.pixelColor(76, 5), Black);
    }

    // Each disc fills its box: 91 by 90 pixels, or 41 by 40.
    int width = 0;
    const QPoint centre = w.CellCentre(3, 3);
    // Scans one cell's width across the middle of the disc; the gaps it touches on both sides are
    // black and add nothing.
    for (int x = centre.x() - c / 2; x < centre.x() + c / 2; ++x)
        width += shot.pixelColor(x, centre.y()) != Black ? 1 : 0;
    // Two pixels of the box are black on this row, so 91 leaves 89 and 41 leaves 39.
    QCOMPARE(width, c - 9 - 2);
}

void TestMainWindow::columnButtonsAreGreyAndRedUnderThePointer()
{
    Window w;
    w.StartSeries();
    QCOMPARE(w.VisibleColumns(), AllColumns);

    TImagePlus* d3 = w.Column(3);
    const QRect r = d3->geometry();
    // Takes a new picture on every call, so the same points can be read before and after the
    // pointer moves.
    const auto colours = [&] {
        const QImage shot = w.Shot();
        const int middle = r.top() + r.height() / 2;
        // In order: the centre, the top left corner, the left edge, the first pixel of the bar,
        // its last pixel, the outline on the right and the bottom right corner. For D3 in the full
        // layout the bar runs from 215 to 292.
        return QList<QColor>{shot.pixelColor(r.center()),     shot.pixelColor(r.topLeft()),
                             shot.pixelColor(r.left(), middle), shot.pixelColor(r.left() + 1, middle),
                             shot.pixelColor(r.right() - 3, middle), shot.pixelColor(r.right() - 2, middle),
                             shot.pixelColor(r.right(), r.bottom())};
    };
    // A bar inside a black frame: the rounded bar's outline, then two
    // black columns and rows at the right and bottom.
    const auto expected = [](const QColor& bar) { return QList<QColor>{bar, Black, Black, bar, bar, Black, Black}; };
    QCOMPARE(colours(), expected(Grey));
    QTest::mouseMove(&w.form, r.center());
    QCOMPARE(colours(), expected(Red));
    QTest::mouseMove(&w.form, w.Child("Mes")->geometry().center());
    QCOMPARE(colours(), expected(Grey));
}

void TestMainWindow::gamesPlayedByClicksUpToWins()
{
    Window w;
    w.StartSeries();
    QCOMPARE(w.Text("Mes"), QString("Rozpoczyna: Chłopak"));

    // Three discs each, stacked in columns 1 and 2, so player 1 is one disc short of a four.
    w.Play({1, 2, 1, 2, 1, 2});
    QCOMPARE(w.Text("Mes"), QString("Teraz: Chłopak"));
    QImage shot = w.Shot();
    QCOMPARE(shot.pixelColor(w.CellCentre(1, 3)), Red);
    QCOMPARE(shot.pixelColor(w.CellCentre(2, 3)), Yellow);
    // The cell above the third disc is still empty, which also confirms that rows count from the
    // bottom.
    QCOMPARE(shot.pixelColor(w.CellCentre(1, 4)), Silver);

    w.Play({1});
    QCOMPARE(w.Text("Mes"), QString("Rozgrywkę wygrał: \nChłopak!"));
    QVERIFY(Unclipped(w.Child<QLabel>("Mes"), &w.form));
    QCOMPARE(w.Text("Won1"), QString("1"));
    QCOMPARE(w.Text("Won2"), QString("0"));
    QCOMPARE(w.VisibleColumns(), QStringList());

    // The four gets black dots, 35 or 15 pixels wide, on red discs.
    shot = w.Shot();
    const bool full = FullScreen();
    // Measured from the left edge of column 1: pixels 38 to 72 in the full layout and 23 to 37 in
    // the compact one.
    const int dotFrom = full ? 38 : 23;
    const int dotWidth = full ? 35 : 15;
    for (int y = 1; y <= 4; ++y) {
        const QPoint centre = w.CellCentre(1, y);
        const int cellLeft = w.Child("Img")->x();
        QStringList row;
        // Counts black on this row but leaves out the gap and the disc's outline at both sides,
        // which are black as well.
        int dots = 0;
        for (int x = cellLeft; x < cellLeft + w.Cell(); ++x)
            dots += shot.pixelColor(x, centre.y()) == Black && x > cellLeft + 10 && x < cellLeft + w.Cell() - 2;
        QCOMPARE(dots, dotWidth);
        QCOMPARE(shot.pixelColor(cellLeft + dotFrom, centre.y()), Black);
        // The pixels just outside the dot must be red, so a dot of the right width in the wrong
        // place fails.
        QCOMPARE(shot.pixelColor(cellLeft + dotFrom - 1, centre.y()), Red);
        QCOMPARE(shot.pixelColor(cellLeft + dotFrom + dotWidth, centre.y()), Red);
    }
    QCOMPARE(shot.pixelColor(w.CellCentre(1, 5)), Silver);
    QCOMPARE(shot.pixelColor(w.CellCentre(2, 3)), Yellow);

    w.Click(w.Child("NextGame"));
    QCOMPARE(w.Text("Mes"), QString("Rozpoczyna: Chłopak"));
    QCOMPARE(w.VisibleColumns(), AllColumns);
    // The new game clears the board's picture as well as the board.
    QCOMPARE(w.Shot().pixelColor(w.CellCentre(1, 1)), Silver);

    // Player 2 wins the second game; the message takes her form.
    w.Play({1, 2, 1, 2, 1, 2, 3, 2});
    QCOMPARE(w.Text("Mes"), QString("Rozgrywkę wygrała: \nDziewczyna!"));
    QCOMPARE(w.Text("Won1"), QString("1"));
    QCOMPARE(w.Text("Won2"), QString("1"));
    // The centre of a marked disc is black; this is the top one of the four in column 2. Player 1
    // put the seventh disc in column 3, because column 1 would have won.
    QCOMPARE(w.Shot().pixelColor(w.CellCentre(2, 4)), Black);
    // Outside a tournament a further game is possible after every win, and the countdown stays
    // disabled.
    QVERIFY(w.Child("NextGame")->isEnabled());
    QVERIFY(!w.Child("ToEnd")->isEnabled());
}

void TestMainWindow::gamePlayedByClicksUpToADraw()
{
    // 42 drops, player 1 first, that never make a four.
    const std::vector<int> moves{6, 4, 3, 4, 2, 6, 4, 2, 1, 2, 5, 2, 3, 6, 1, 6, 7, 7, 3, 1, 7,
                                 1, 5, 3, 4, 1, 4, 5, 3, 4, 3, 7, 1, 5, 2, 2, 6, 5, 5, 6, 7, 7};
    Window w;
    w.StartSeries();
    // Stops one short of the end, after 41 drops: the last disc brings the draw message and not
    // another turn.
    for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
        w.Click(w.Column(moves[i]));
        // Checked after each click, so a failure points at the first move that went astray.
        QCOMPARE(w.Discs(), int(i) + 1);
        // The message names the player who moves next: after the drop at index 0, made by player
        // 1, it is player 2's turn.
        QCOMPARE(w.Text("Mes"), QString(i % 2 == 0 ? "Teraz: Dziewczyna" : "Teraz: Chłopak"));
        // Only the buttons of full columns are gone.
        for (int n = 1; n <= Columns; ++n)
            QCOMPARE(w.Column(n)->isVisible(), w.form.Game().Board().ColHeight(n) < Rows);
    }
    QCOMPARE(w.VisibleColumns(), QStringList({"D7"}));
    w.Click(w.Column(7));

    QCOMPARE(w.Text("Mes"), QString("Nikt nie wygrał - REMIS!!"));
    QVERIFY(Unclipped(w.Child<QLabel>("Mes"), &w.form));
    QCOMPARE(w.Text("Won1"), QString("0"));
    QCOMPARE(w.Text("Won2"), QString("0"));
    QCOMPARE(w.VisibleColumns(), QStringList());
    const QImage shot = w.Shot();
    for (int x = 1; x <= Columns; ++x) {
        for (int y = 1; y <= Rows; ++y) {
            // The colours come from the board's own cells, so the picture is compared with the
            // game state and not with a second list.
            const bool red = w.form.Game().Board().Cell(x, y) == RedDisc;
            QCOMPARE(shot.pixelColor(w.CellCentre(x, y)), red ? Red : Yellow);
        }
    }
}

void TestMainWindow::tournamentEnds()
{
    Window w;
    w.StartSeries(true, 2);
    // Starting a tournament of 2 games shows 1, and the end of the first game takes it to 0.
    QCOMPARE(w.Child<QLineEdit>("ToEnd")->text(), QString("1"));
    QVERIFY(w.Child("ToEnd")->isEnabled());
    QVERIFY(w.Child("ToEndLabel")->isEnabled());

    w.Play({1, 2, 1, 2, 1, 2, 1});
    QCOMPARE(w.Child<QLineEdit>("ToEnd")->text(), QString("0"));
    w.Click(w.Child("NextGame"));
    w.Play({1, 2, 1, 2, 1, 2, 1});
    // The last game announces the winner of the tournament instead of the game, and no next game
    // is offered.
    QCOMPARE(w.Text("Mes"), QString("Turniej wygrał: \nChłopak!"));
    QVERIFY(Unclipped(w.Child<QLabel>("Mes"), &w.form));
    QVERIFY(!w.Child("NextGame")->isEnabled());
    QCOMPARE(w.Text("Won1"), QString("2"));
}

void TestMainWindow::longMessagesFitTheWindow()
{
    Window w;
    // Names take up to 10 characters; the widest letter in every one.
    w.form.Game().Gracz1.Name = "WWWWWWWWWW";
    w.form.Game().Gracz2.Name = "ŻŻŻŻŻŻŻŻŻŻ";
    w.StartSeries();
    QCOMPARE(w.Text("Mes"), QString("Rozpoczyna: WWWWWWWWWW"));
    QVERIFY(Unclipped(w.Child<QLabel>("Mes"), &w.form));
    QCOMPARE(w.Child<QGroupBox>("Player2")->title(), QString("ŻŻŻŻŻŻŻŻŻŻ"));
    const auto* box = w.Child<QGroupBox>("Player1");
    // Leaves 16 pixels for the frame beside the title.
    QVERIFY(box->fontMetrics().horizontalAdvance(box->title()) < box->width() - 16);

    w.Play({1});
    QCOMPARE(w.Text("Mes"), QString("Teraz: ŻŻŻŻŻŻŻŻŻŻ"));
    QVERIFY(Unclipped(w.Child<QLabel>("Mes"), &w.form));

    // A short message after a long one shrinks the label back to one line.
    w.form.SetText(TText::Mes, "Teraz: A");
    // One line of text again, so the height set for a wrapped message must not remain.
    QCOMPARE(w.Child("Mes")->height(), w.Child("Mes")->fontMetrics().height());
}

void TestMainWindow::doubleClickOnAColumn()
{
    Window w;
    w.StartSeries();

    // Two discs, one of each colour.
    w.DoubleClick(w.Column(4));
    QCOMPARE(w.form.Game().Board().Cell(4, 1), RedDisc);
    // The second press counts as a move of its own, made by the other player.
    QCOMPARE(w.form.Game().Board().Cell(4, 2), YellowDisc);
    QCOMPARE(w.Discs(), 2);

    // The first disc fills the column: its button goes, the second press drops nothing.
    w.Play({4, 4, 4});
    w.DoubleClick(w.Column(4));
    // Two discs, three more and the one that fills the sixth row make 6; a disc from the second
    // press would have changed the turn as well.
    QCOMPARE(w.Discs(), 6);
    QVERIFY(!w.Column(4)->isVisible());
    QCOMPARE(w.Text("Mes"), QString("Teraz: Chłopak"));

    // The first disc wins: every button goes, the second press drops nothing.
    w.Play({1, 2, 1, 2, 1, 2});
    w.DoubleClick(w.Column(1));
    // Twelve discs were on the board, and the fourth red one in column 1 is the 13th.
    QCOMPARE(w.Discs(), 13);
    QCOMPARE(w.Text("Won1"), QString("1"));
    QCOMPARE(w.VisibleColumns(), QStringList());
}

void TestMainWindow::buttonHiddenUnderThePointer()
{
    Window w;
    w.StartSeries();
    TImagePlus* d1 = w.Column(1);
    const QPoint middle = d1->rect().center();

    // The pointer stays on D1 while its column fills: it goes grey as it goes.
    w.Play({1, 1, 1, 1, 1, 1});
    QVERIFY(!d1->isVisible());
    // Read from the control's picture, because a hidden button does not appear in a shot of the
    // window.
    QCOMPARE(d1->Picture().pixelColor(middle), Grey);

    // Back at the next game, red at once when the pointer is still there...
    w.form.Game().StartGame();
    // The game was started from code, without moving the pointer, so the button comes back
    // underneath it and has to turn red without a new mouse event.
    QVERIFY(d1->isVisible());
    QCOMPARE(w.Shot().pixelColor(d1->geometry().center()), Red);

    // ...and grey when the pointer is elsewhere, as after pressing "Następna gra".
    w.Play({1, 1, 1, 1, 1, 1});
    // This click moves the pointer away from D1 before the button is shown again.
    w.Click(w.Child("NextGame"));
    QCOMPARE(w.Shot().pixelColor(d1->geometry().center()), Grey);

    // A game won with the pointer on a button leaves that button grey.
    w.Play({3, 2, 3, 2, 3, 2, 3});
    QCOMPARE(w.VisibleColumns(), QStringList());
    // The point was taken from D1 but serves here too, as all column buttons have the same size.
    QCOMPARE(w.Column(3)->Picture().pixelColor(middle), Grey);
    w.Click(w.Child("NextGame"));
    QCOMPARE(w.Shot().pixelColor(w.Column(3)->geometry().center()), Grey);
}

void TestMainWindow::buttonsOpenTheDialogs()
{
    Window w;
    w.StartSeries();
    w.Play({4, 5});
    // A copy taken before the dialog opens, to compare with the board after it was cancelled.
    const TBoard board = w.form.Game().Board();
    const QString message = w.Text("Mes");

    QCOMPARE(OpenedDialog([&] { w.Click(w.Child("SpeedButton2")); }), QString("TNewG"));
    // Cancelled, the dialog leaves the game running as it was.
    QVERIFY(w.form.Game().Board() == board);
    QCOMPARE(w.Text("Mes"), message);
    QVERIFY(w.form.Game().Playing());

    if (FullScreen())
        QCOMPARE(OpenedDialog([&] { w.Click(w.Child("InfoB")); }), QString("TInfoFrm"));
}

void TestMainWindow::closing()
{
    Window w;
    // The close button, or in the compact layout the title bar, ends the program.
    QTimer::singleShot(0, &w.form, [&] {
        // Queued before the event loop starts, so the window closes from inside it; closing the
        // last window ends the loop with code 0.
        if (FullScreen())
            w.Click(w.Child("CloseB"));
        else
            w.form.close();
    });
    // Keeps the test from waiting forever if closing does not end the loop; the code 1 then fails
    // the comparison.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
}

void TestMainWindow::accessibleNames()
{
    Window w;
    const QList<QObject*> reachable = Reachable(Accessible(&w.form));
    QCOMPARE(AccessibleName(&w.form), QString("Morvane v.0.8"));
    for (const char* decoration : {"Tlo", "Shape1"})
        QVERIFY2(!reachable.contains(w.Child(decoration)), decoration);
    // Only the controls that show no words have names of their own.
    QMap<QString, QString> own{{"Img", "Plansza"},
                               {"CloseB", "Zamknij grę"},
                               {"InfoB", "Informacje"},
                               {"ToEnd", "Do końca turnieju zostało:"}};
    for (int n = 1; n <= Columns; ++n)
        own.insert(QString("D%1").arg(n), QString("Kolumna %1").arg(n));
    for (QWidget* widget : w.form.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.startsWith("qt_") || name == "Tlo" || name == "Shape1")
            continue;
        QVERIFY2(reachable.contains(widget), qPrintable(name));
        QCOMPARE(AccessibleName(widget), own.value(name, ShownText(widget)));
    }
    QCOMPARE(Accessible(w.Child("ToEnd"))->text(QAccessible::Value), QString("0"));
    QCOMPARE(AccessibleName(w.Child("Label3")), QString("Wygranych: "));
    QCOMPARE(AccessibleName(w.Child("Player1")), QString("Chłopak"));

    w.form.Game().Gracz1.Name = "Ala";
    w.StartSeries(true, 3);
    w.Play({4, 4, 2});
    const QString board = w.Child("Img")->accessibleDescription();
    QVERIFY2(board.contains("Kolumna 4, czerwony, żółty."), qPrintable(board));
    QVERIFY2(board.contains("Kolumna 2, czerwony."), qPrintable(board));
    QVERIFY2(board.contains("Puste kolumny 1, 3,"), qPrintable(board));
    QCOMPARE(AccessibleName(w.Child("Mes")), QString("Teraz: Dziewczyna"));
    QCOMPARE(AccessibleName(w.Child("Player1")), QString("Ala"));
    QCOMPARE(Accessible(w.Child("ToEnd"))->text(QAccessible::Value), QString("2"));

    w.Play({4, 2, 4, 2, 4});
    QCOMPARE(AccessibleName(w.Child("Mes")), w.Text("Mes"));
    QVERIFY2(w.Text("Mes").startsWith("Rozgrywkę wygrał"), qPrintable(w.Text("Mes")));
    QCOMPARE(AccessibleName(w.Child("Won2")), QString("1"));
    QCOMPARE(Accessible(w.Child("ToEnd"))->text(QAccessible::Value), QString("1"));
    QCOMPARE(AccessibleName(w.Child("Won1")), QString("0"));
}

QTEST_MAIN(TestMainWindow)
#include "Modul1_test.moc"
