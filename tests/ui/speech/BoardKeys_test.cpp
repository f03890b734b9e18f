#include "ui/controls/ImagePlus.h"
#include "ui/speech/Announcer.h"
#include "ui/play/ComputerPlay.h"
#include "ui/main/Modul1.h"
#include "ui/play/PlayMenu.h"
#include "ui/main/Selection.h"
#include "PrivateSettings.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <string_view>

namespace {

constexpr int EngineWait = 60000;

// The window with player 1 beginning unless told, shown and active, a screen reader listening.
class Window {
public:
    explicit Window(int beginner = 1) : form([beginner] { return beginner - 1; })
    {
        form.Announcer().Listening = [] { return true; };
        form.Computer().SetSeed(7);
        form.Computer().SetOpponent(std::nullopt);
        form.show();
        form.activateWindow();
        ready = QTest::qWaitForWindowActive(&form);
    }

    TImagePlus* Column(int n) { return form.findChild<TImagePlus*>(QString("D%1").arg(n)); }
    QString Said() { return form.Announcer().Said(); }
    int Discs() { return static_cast<int>(form.Game().Moves().size()); }

    void StartSeries(int tournament)
    {
        form.Game().Tournament = tournament > 0;
        form.Game().TournamentGames = tournament;
        form.Game().StartSeries();
        QCoreApplication::processEvents();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
        // What is said comes once the game's step is done.
        QCoreApplication::processEvents();
    }

    // One character a key: a digit drops into its column, < > ^ $ are Left,
    // Right, Home and End, ! _ v are Enter, Space and Down, b and s read the
    // board and the standing, z takes back, y redoes, n is the next game.
    void Keys(std::string_view keys)
    {
        for (const char key : keys) {
            switch (key) {
            case '<': Key(Qt::Key_Left); break;
            case '>': Key(Qt::Key_Right); break;
            case '^': Key(Qt::Key_Home); break;
            case '$': Key(Qt::Key_End); break;
            case '!': Key(Qt::Key_Return); break;
            case '_': Key(Qt::Key_Space); break;
            case 'v': Key(Qt::Key_Down); break;
            case 'b': Key(Qt::Key_B); break;
            case 's': Key(Qt::Key_S); break;
            case 'z': Key(Qt::Key_Z, Qt::ControlModifier); break;
            case 'y': Key(Qt::Key_Y, Qt::ControlModifier); break;
            case 'n': Key(Qt::Key_R, Qt::ControlModifier); break;
            case 'a': Key(Qt::Key_A); break;
            case 'c': Key(Qt::Key_C, Qt::ControlModifier); break;
            case 'p': Key(Qt::Key_V, Qt::ControlModifier); break;
            case 'V': Key(Qt::Key_V); break;
            case 'N': Key(Qt::Key_N); break;
            default: Key(Qt::Key_0 + (key - '0')); break;
            }
        }
    }

    QImage Shot() { return form.grab().toImage(); }

    TForm1 form;
    bool ready = false;
};

QString Win(const char* who, int column)
{
    return QString("Czwórka, kolumna %1, rzędy 1 do 4. ").arg(column)
           + QString("Wynik, Chłopak %1, Dziewczyna %2.").arg(who == std::string_view("M") ? 1 : 0).arg(who == std::string_view("M") ? 0 : 1);
}

} // namespace

class TestBoardKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boardTakesTheFocusAndTabFindsIt();
    void spoken_data();
    void spoken();
    void selectionLooksExactlyLikeTheHover();
    void pointerAndKeysLeaveOneRedBar();
    void announcementsTakeTheFocusInTurn();
    void keysReachAScreenReaderPressed();
    void forTheEar_data();
    void forTheEar();
    void silentWithoutAScreenReader();
    void computersTurnAndHint();
    void computersSeatIsToldByItsName();
    void pressActionDropsADisc();
    void countdownFieldOpensTheGamesMenu();
    void menuKeepsQtsAccessibility();
    void changesAreTold_data();
    void changesAreTold();
    void chosenOpponentIsConfirmed();
    void heardWordsAreNotReplayed();
    void analysisValuesByKeys();

private:
    TPrivateSettings settings_;
};

void TestBoardKeys::initTestCase()
{
    QVERIFY(settings_.Use("BoardKeys"));
}

void TestBoardKeys::boardTakesTheFocusAndTabFindsIt()
{
    Window w;
    QVERIFY(w.ready);
    QWidget* board = w.form.findChild<QWidget*>("Img");
    QCOMPARE(QApplication::focusWidget(), board);
    board->clearFocus();
    QTest::keyClick(w.form.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), board);
}

void TestBoardKeys::spoken_data()
{
    QTest::addColumn<int>("tournament");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("discs");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("said");

    const QString turnHer = " Teraz Dziewczyna.";
    // Moving the selection.
    QTest::newRow("right from none") << 0 << ">" << 0 << 1 << "kolumna 1, pusta";
    QTest::newRow("left from none") << 0 << "<" << 0 << 7 << "kolumna 7, pusta";
    QTest::newRow("end") << 0 << ">>$" << 0 << 7 << "kolumna 7, pusta";
    QTest::newRow("no further than the edge") << 0 << "$>" << 0 << 7 << "kolumna 7, pusta";
    QTest::newRow("one disc") << 0 << "4^>>>" << 1 << 4 << "kolumna 4, 1 dysk, wolna";
    QTest::newRow("three discs") << 0 << "444^>>>" << 3 << 4 << "kolumna 4, 3 dyski, wolna";
    QTest::newRow("five discs") << 0 << "44444$<<<" << 5 << 4 << "kolumna 4, 5 dysków, wolna";
    QTest::newRow("full column passed") << 0 << "444444^>>>" << 6 << 5 << "kolumna 5, pusta";
    QTest::newRow("home past a full first") << 0 << "111111$^" << 6 << 2 << "kolumna 2, pusta";
    // Dropping.
    QTest::newRow("enter") << 0 << ">>>!" << 1 << 3 << "Chłopak, czerwony, kolumna 3, rząd 1." + turnHer;
    QTest::newRow("space, then down") << 0 << ">_v" << 2 << 1 << "Dziewczyna, żółty, kolumna 1, rząd 2. Teraz Chłopak.";
    QTest::newRow("a digit") << 0 << "5" << 1 << 0 << "Chłopak, czerwony, kolumna 5, rząd 1." + turnHer;
    QTest::newRow("enter with nothing selected") << 0 << "!" << 0 << 0 << "Wybierz kolumnę strzałkami.";
    QTest::newRow("full column by its digit") << 0 << "4444444" << 6 << 0 << "Kolumna 4 jest pełna.";
    QTest::newRow("a filled column gives way to the nearest")
        << 0 << "$<<<!!!!!!" << 6 << 3 << "Dziewczyna, żółty, kolumna 4, rząd 6. Teraz Chłopak. Wybrana kolumna 3, pusta.";
    QTest::newRow("before any series") << -1 << ">!" << 0 << 1 << "Rozpocznij nową grę.";
    // The game's end.
    QTest::newRow("his win") << 0 << "1212121" << 7 << 0
                             << "Chłopak, czerwony, kolumna 1, rząd 4. Rozgrywkę wygrał Chłopak! " + Win("M", 1);
    QTest::newRow("her win") << 0 << "12121232" << 8 << 0
                             << "Dziewczyna, żółty, kolumna 2, rząd 4. Rozgrywkę wygrała Dziewczyna! " + Win("K", 2);
    QTest::newRow("a key after the win") << 0 << "1212121>!" << 7 << 1 << "Gra skończona. Rozgrywkę wygrał Chłopak!";
    QTest::newRow("the selection after the win") << 0 << "1212121>" << 7 << 1 << "kolumna 1, 4 dyski, wolna";
    QTest::newRow("draw") << 0 << "643426421252361677317153414534371522655677" << 42 << 0
                          << "Dziewczyna, żółty, kolumna 7, rząd 6. Nikt nie wygrał, REMIS!! "
                             "Wynik, Chłopak 0, Dziewczyna 0.";
    QTest::newRow("no column after a draw") << 0 << "643426421252361677317153414534371522655677>" << 42 << 0
                                            << "Brak wolnej kolumny.";
    QTest::newRow("tournament countdown") << 3 << "1212121" << 7 << 0
                                          << "Chłopak, czerwony, kolumna 1, rząd 4. Rozgrywkę wygrał Chłopak! "
                                                 + Win("M", 1) + " Do końca turnieju zostało 1.";
    QTest::newRow("tournament winner") << 1 << "1212121" << 7 << 0
                                       << "Chłopak, czerwony, kolumna 1, rząd 4. Rozgrywkę wygrał Chłopak! "
                                              + Win("M", 1) + " Turniej wygrał Chłopak!";
    QTest::newRow("next game") << 3 << "1212121n" << 0 << 0 << "Nowa gra. Rozpoczyna Chłopak.";
    QTest::newRow("take back") << 0 << "45z" << 1 << 0 << "Cofnięto, kolumna 5. Teraz Dziewczyna.";
    QTest::newRow("redo") << 0 << "45zy" << 2 << 0 << "Ponowiono, kolumna 5. Teraz Chłopak.";
    QTest::newRow("redo of two") << 0 << "45zzyy" << 2 << 0 << "Ponowiono, kolumna 5. Teraz Chłopak.";
    QTest::newRow("take back of a finished game says why not") << 0 << "1212121z" << 7 << 0
        << "Gra skończona, ruchu nie można cofnąć.";
    // Reading.
    QTest::newRow("board") << 0 << "45b" << 2 << 0
                           << "Kolumna 4, czerwony. Kolumna 5, żółty. Puste kolumny 1, 2, 3, 6 i 7.";
    QTest::newRow("board with the four") << 0 << "1212121b" << 7 << 0
                                         << "Czwórka, kolumna 1, rzędy 1 do 4. Kolumna 1, 4 czerwone. Kolumna 2, 3 żółte. "
                                            "Puste kolumny 3, 4, 5, 6 i 7.";
    QTest::newRow("standing") << 0 << "4s" << 1 << 0 << "Wynik, Chłopak 0, Dziewczyna 0." + turnHer;
    QTest::newRow("standing in a tournament") << 3 << "s" << 0 << 0
        << "Wynik, Chłopak 0, Dziewczyna 0. Rozpoczyna Chłopak. Do końca turnieju zostało 2.";
}

void TestBoardKeys::spoken()
{
    QFETCH(int, tournament);
    QFETCH(QString, keys);
    QFETCH(int, discs);
    QFETCH(int, selected);
    QFETCH(QString, said);
    Window w;
    QVERIFY(w.ready);
    if (tournament >= 0)
        w.StartSeries(tournament);
    w.Keys(keys.toStdString());
    QCOMPARE(w.Said(), said);
    QCOMPARE(w.Discs(), discs);
    QCOMPARE(w.form.Selection().Selected(), selected);
    // Clean at every punctuation level: only marks a reader names at its
    // highest level alone (, . ! ?) are left, in the words and on the board.
    const QRegularExpression named("[^\\w\\s,.!?]", QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY2(!w.Said().contains(named), qPrintable(w.Said()));
    const QString board = w.form.findChild<QWidget*>("Img")->accessibleDescription();
    QVERIFY2(!board.contains(named), qPrintable(board));
}

void TestBoardKeys::selectionLooksExactlyLikeTheHover()
{
    Window w;
    w.StartSeries(0);
    w.Keys("44");
    const QPoint away = w.form.findChild<QLabel*>("Mes")->geometry().center();
    QTest::mouseMove(&w.form, away);
    const QImage resting = w.Shot();
    QTest::mouseMove(&w.form, w.Column(3)->geometry().center());
    const QImage hovered = w.Shot();
    QTest::mouseMove(&w.form, away);
    QCOMPARE(w.Shot(), resting);
    w.Keys("^>>");
    QCOMPARE(w.Shot(), hovered);
    QVERIFY(w.Shot() != resting);
    // On and back again: the same picture.
    w.Keys(">");
    QCOMPARE(w.form.Selection().Selected(), 4);
    w.Keys("<");
    QCOMPARE(w.Shot(), hovered);
}

void TestBoardKeys::pointerAndKeysLeaveOneRedBar()
{
    Window w;
    w.StartSeries(0);
    const auto reds = [&] {
        QList<int> red;
        for (int n = 1; n <= Columns; ++n)
            if (w.Column(n)->Picture().pixelColor(w.Column(n)->rect().center()) == QColor(255, 0, 0))
                red << n;
        return red;
    };
    QSignalSpy changes(&w.form.Selection(), &TColumnSelection::SelectedColumnChanged);
    w.Keys("^>>");
    QCOMPARE(reds(), QList<int>{3});
    QTest::mouseMove(&w.form, w.Column(5)->geometry().center());
    QCOMPARE(reds(), QList<int>{5});
    // The keys go on from the pointer's column.
    w.Keys(">");
    QCOMPARE(reds(), QList<int>{6});
    // Leaving the column the keys took over keeps their bar.
    QTest::mouseMove(&w.form, w.form.findChild<QLabel*>("Mes")->geometry().center());
    QCOMPARE(reds(), QList<int>{6});
    QTest::mouseMove(&w.form, w.Column(2)->geometry().center());
    QTest::mouseMove(&w.form, w.form.findChild<QLabel*>("Mes")->geometry().center());
    QCOMPARE(reds(), QList<int>{});
    QList<int> told;
    for (const QList<QVariant>& change : changes)
        told << change.at(0).toInt();
    QCOMPARE(told, (QList<int>{1, 2, 3, 5, 6, 2, 0}));
}

void TestBoardKeys::announcementsTakeTheFocusInTurn()
{
    Window w;
    w.StartSeries(0);
    QList<QObject*> saying;
    for (const char key : std::string_view("bbbbbbbb>")) {
        w.Keys(std::string_view(&key, 1));
        saying << w.form.Announcer().Saying();
    }
    // The same words again are another object: a reader speaks a change of focus only.
    QCOMPARE(QSet<QObject*>(saying.begin(), saying.end() - 1).size(), 8);
    QCOMPARE(saying[0], saying[8]);
    // A reader takes objects of the same role, name and extents for one.
    QSet<QString> places;
    for (QObject* voice : saying.mid(0, 8)) {
        const QRect rect = QAccessible::queryAccessibleInterface(voice)->rect();
        QVERIFY(rect.isValid());
        places << QString("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    QCOMPARE(places.size(), 8);
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(saying[8]);
    QCOMPARE(said->text(QAccessible::Name), QString("kolumna 1, pusta"));
    QVERIFY(said->state().focused);
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(saying[7]);
    QVERIFY(!before->state().focused);
    QCOMPARE(before->text(QAccessible::Name), w.form.findChild<QWidget*>("Img")->accessibleDescription());
    // Found in the window, which a reader walking its tree does not show.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w.form);
    QCOMPARE(said->parent()->object(), &w.form);
    const int index = window->indexOfChild(said);
    QVERIFY(index >= window->childCount());
    QCOMPARE(window->child(index)->object(), saying[8]);
    // Not while the window is not the active one.
    w.form.findChild<QWidget*>("Img")->clearFocus();
    QVERIFY(!said->state().focused);
}

// Qt's bridge to a screen reader is an event filter of the application: a
// shortcut's press never passes it, and a reader stops speaking on a press.
void TestBoardKeys::keysReachAScreenReaderPressed()
{
    struct TPresses : QObject {
        QList<int> keys;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && watched->isWidgetType())
                keys << static_cast<QKeyEvent*>(event)->key();
            return false;
        }
    } presses;
    Window w;
    w.StartSeries(0);
    qApp->installEventFilter(&presses);
    w.Keys("bs4");
    QTest::keyClick(w.form.windowHandle(), Qt::Key_4, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&presses);
    QCOMPARE(presses.keys, (QList<int>{Qt::Key_B, Qt::Key_S, Qt::Key_4, Qt::Key_4}));
    QCOMPARE(w.Discs(), 2);
    QVERIFY2(w.Said().startsWith("Dziewczyna, żółty, kolumna 4, rząd 2"), qPrintable(w.Said()));
}

void TestBoardKeys::forTheEar_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("heard");
    QTest::newRow("colon") << "Teraz: Ola." << "Teraz Ola.";
    QTest::newRow("dash") << "Nikt nie wygrał - REMIS!!" << "Nikt nie wygrał, REMIS!!";
    QTest::newRow("semicolon") << "jeden; dwa" << "jeden. dwa";
    QTest::newRow("brackets") << "Komputer (łatwy)" << "Komputer łatwy";
    QTest::newRow("a name's own dash stays") << "Teraz: Ola-Jo." << "Teraz Ola-Jo.";
}

void TestBoardKeys::forTheEar()
{
    QFETCH(QString, shown);
    QFETCH(QString, heard);
    QCOMPARE(ForTheEar(shown), heard);
}

void TestBoardKeys::silentWithoutAScreenReader()
{
    TForm1 form([] { return 0; });
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Game().StartSeries();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Return, Qt::Key_B})
        QTest::keyClick(form.windowHandle(), key);
    QCoreApplication::processEvents();
    QCOMPARE(form.Game().Moves().size(), 1u);
    QCOMPARE(form.Announcer().Said(), QString());
}

void TestBoardKeys::computersTurnAndHint()
{
    Window w;
    w.StartSeries(0);
    w.form.Computer().SetOpponent(engine::Level::Easy);
    w.Keys("4");
    QVERIFY(w.form.Computer().ComputersTurn());
    w.Keys("3!");
    QCOMPARE(w.Said(), QString("Teraz ruch komputera."));
    w.Keys(">");
    QCOMPARE(w.Said(), QString("kolumna 1, pusta"));
    QCOMPARE(w.Discs(), 1);
    QVERIFY(QTest::qWaitFor([&] { return w.Said().startsWith("Komputer"); }, EngineWait));
    QCOMPARE(w.Discs(), 2);
    QVERIFY2(w.Said().startsWith("Komputer, żółty, kolumna ") && w.Said().endsWith(". Teraz Chłopak."),
             qPrintable(w.Said()));
    w.Keys("z");
    QCOMPARE(w.Discs(), 0);
    QVERIFY2(w.Said().startsWith("Cofnięto, kolumna ") && w.Said().endsWith(", kolumna 4. Rozpoczyna Chłopak."),
             qPrintable(w.Said()));
    QTest::keyClick(w.form.windowHandle(), Qt::Key_H);
    QVERIFY(QTest::qWaitFor([&] { return w.form.Computer().HintColumn() != 0; }, EngineWait));
    QCOMPARE(w.Said(), QString("Podpowiedź, kolumna %1.").arg(w.form.Computer().HintColumn()));
    w.form.Computer().SetOpponent(std::nullopt);
}

// The computer's disc is the computer's; the turn and the score name the seat.
void TestBoardKeys::computersSeatIsToldByItsName()
{
    Window w;
    w.StartSeries(0);
    w.Keys("4");
    QCOMPARE(w.Said(), QString("Chłopak, czerwony, kolumna 4, rząd 1. Teraz Dziewczyna."));
    w.form.Computer().SetOpponent(engine::Level::Easy);
    QCoreApplication::processEvents();
    QCOMPARE(w.Said(), QString("Teraz Komputer łatwy"));
    QVERIFY(QTest::qWaitFor([&] { return w.Discs() == 2; }, EngineWait));
    QCoreApplication::processEvents();
    QVERIFY2(w.Said().startsWith("Komputer, żółty, kolumna ") && w.Said().endsWith(". Teraz Chłopak."),
             qPrintable(w.Said()));
    w.Keys("s");
    QCOMPARE(w.Said(), QString("Wynik, Chłopak 0, Komputer łatwy 0. Teraz Chłopak."));
    w.form.Computer().SetOpponent(std::nullopt);
    w.Keys("s");
    QCOMPARE(w.Said(), QString("Wynik, Chłopak 0, Dziewczyna 0. Teraz Chłopak."));

    // Taking the seat of a game not yet begun is no new game.
    Window second(2);
    second.StartSeries(0);
    QCOMPARE(second.Said(), QString("Nowa gra. Rozpoczyna Dziewczyna."));
    second.form.Computer().SetOpponent(engine::Level::Easy);
    QCoreApplication::processEvents();
    QCOMPARE(second.Said(), QString("Rozpoczyna Komputer łatwy"));
    QVERIFY(QTest::qWaitFor([&] { return second.Discs() == 1; }, EngineWait));
    second.form.Computer().SetOpponent(std::nullopt);
}

void TestBoardKeys::pressActionDropsADisc()
{
    Window w;
    w.StartSeries(0);
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(w.Column(6))->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.form.Game().Board().ColHeight(6), 1);
    QVERIFY(!QAccessible::queryAccessibleInterface(w.form.findChild<QWidget*>("Img"))
                 ->actionInterface()
                 ->actionNames()
                 .contains(QAccessibleActionInterface::pressAction()));
}

void TestBoardKeys::countdownFieldOpensTheGamesMenu()
{
    Window w;
    w.StartSeries(3);
    auto* field = w.form.findChild<QLineEdit*>("ToEnd");
    QVERIFY(field->isEnabled());
    QCOMPARE(field->focusPolicy(), Qt::NoFocus);
    const QPoint pos = field->mapTo(&w.form, field->rect().center());
    QTest::mouseMove(&w.form, pos);
    QTest::mouseClick(w.form.windowHandle(), Qt::RightButton, {}, pos);
    QMenu* menu = w.form.PlayMenu().Menu();
    QVERIFY(menu->isVisible());
    menu->hide();
}

void TestBoardKeys::menuKeepsQtsAccessibility()
{
    Window w;
    QMenu* menu = w.form.PlayMenu().Menu();
    menu->popup({0, 0});
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(read->role(), QAccessible::PopupMenu);
    QCOMPARE(read->childCount(), menu->actions().size());
    QStringList entries;
    for (int n = 0; n < read->childCount(); ++n)
        if (read->child(n)->role() == QAccessible::MenuItem)
            entries << read->child(n)->text(QAccessible::Name);
    QVERIFY2(entries.contains("Podpowiedź") && entries.contains("Przeciwnik"), qPrintable(entries.join(", ")));
    menu->hide();
}

void TestBoardKeys::changesAreTold_data()
{
    QTest::addColumn<int>("tournament");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing to redo") << 0 << "" << "4y" << "Nie ma czego ponowić.";
    QTest::newRow("nothing to take back") << 0 << "" << "z" << "Nie ma czego cofnąć.";
    QTest::newRow("nothing to copy") << 0 << "" << "c" << "Nie ma ruchów do skopiowania.";
    QTest::newRow("copied") << 0 << "" << "4455c" << "Zapis skopiowany, 4 ruchy.";
    QTest::newRow("copied, twelve") << 0 << "" << "123456712345c" << "Zapis skopiowany, 12 ruchów.";
    QTest::newRow("next game after the tournament") << 1 << "" << "1212121n" << "Turniej skończony.";
    QTest::newRow("analysis opened") << 0 << "" << "a" << "Analiza otwarta.";
    QTest::newRow("analysis closed") << 0 << "" << "aa" << "Analiza zamknięta.";
    QTest::newRow("value while the analysis is off") << 0 << "" << "V" << "Analiza wyłączona, naciśnij A.";
    QTest::newRow("best while the analysis is off") << 0 << "" << "N" << "Analiza wyłączona, naciśnij A.";
    QTest::newRow("pasted") << 0 << "44556" << "p" << "Gra z zapisu, 5 ruchów. Teraz Dziewczyna.";
    QTest::newRow("pasted before any series") << -1 << "4" << "p" << "Gra z zapisu, 1 ruch. Teraz Dziewczyna.";
}

// What a key did, or why it did nothing, is said in a few words.
void TestBoardKeys::changesAreTold()
{
    QFETCH(int, tournament);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, said);
    Window w;
    QVERIFY(w.ready);
    if (tournament >= 0)
        w.StartSeries(tournament);
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);
    w.Keys(keys.toStdString());
    QCOMPARE(w.Said(), said);
    QVERIFY2(!w.Said().contains(QRegularExpression("[:;…()]")), qPrintable(w.Said()));
}

void TestBoardKeys::chosenOpponentIsConfirmed()
{
    Window w(2);
    w.StartSeries(0);
    QAction* easy = w.form.PlayMenu().findChild<QAction*>("opponentEasy");
    QVERIFY(easy);
    easy->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(w.Said(), QString("Przeciwnik Komputer łatwy. Rozpoczyna Komputer łatwy"));
    QVERIFY(QTest::qWaitFor([&] { return w.Said().startsWith("Komputer, "); }, EngineWait));
    // The same choice again changes nothing but is still confirmed.
    easy->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(w.Said(), QString("Przeciwnik Komputer łatwy."));
    w.form.PlayMenu().findChild<QAction*>("opponentHuman")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(w.Said(), QString("Przeciwnik Drugi gracz."));
    w.form.Computer().SetOpponent(std::nullopt);
}

// A dialog or a menu over the board: words said meanwhile come when the
// board has the keys again, words heard already do not.
void TestBoardKeys::heardWordsAreNotReplayed()
{
    Window w;
    w.StartSeries(0);
    w.Keys("4");
    QObject* saying = w.form.Announcer().Saying();
    QWidget* board = w.form.findChild<QWidget*>("Img");
    board->clearFocus();
    board->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(w.form.Announcer().Saying(), saying);
    board->clearFocus();
    w.form.Game().Drop(5);
    QCoreApplication::processEvents();
    const QString untold = w.Said();
    QVERIFY2(untold.startsWith("Dziewczyna, żółty, kolumna 5"), qPrintable(untold));
    saying = w.form.Announcer().Saying();
    board->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(w.form.Announcer().Saying() != saying);
    QCOMPARE(w.Said(), untold);
}

void TestBoardKeys::analysisValuesByKeys()
{
    Window w;
    w.StartSeries(0);
    w.Keys("444a");
    w.Keys("V");
    QCOMPARE(w.Said(), QString("Wybierz kolumnę strzałkami."));
    w.Keys("^");
    QVERIFY(QTest::qWaitFor([&] {
        w.Keys("V");
        return !w.Said().contains("liczę");
    }, EngineWait));
    QVERIFY2(QRegularExpression("^Kolumna 1 (wygrana|przegrana) \\d+\\. ruchem$|^Kolumna 1 remis$").match(w.Said()).hasMatch(),
             qPrintable(w.Said()));
    QVERIFY(QTest::qWaitFor([&] {
        w.Keys("N");
        return w.Said().contains("Najlepsz");
    }, EngineWait));
    QVERIFY2(QRegularExpression("^Dziewczyna (wygrywa|przegrywa) \\d+\\. ruchem\\. Najlepsz[ae] kolumn[ay] [1-7]").match(w.Said()).hasMatch(),
             qPrintable(w.Said()));
    w.Keys("1212121");
    w.Keys("V");
    QVERIFY2(w.Said().startsWith("Koniec gry"), qPrintable(w.Said()));
    QVERIFY(!w.Said().contains(QRegularExpression("[:;…]")));
}

QTEST_MAIN(TestBoardKeys)
#include "BoardKeys_test.moc"
