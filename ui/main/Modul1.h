#pragma once

#include "core/effects.h"
#include "core/game.h"
#include "ui/controls/Settings.h"
#include "ui/main/Drawing.h"
#include "ui/motion/HeldEffects.h"

#include <QWidget>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TAnnouncer;
class TColumnSelection;
class TAnalysisWindow;
class TStudy;
class TComputerPlay;
class TImagePlus;
class TMotion;
class TSound;
class TPlayMenu;
class TShape;
class TSpokenGame;

// The main window: the board with its column buttons, the players' boxes,
// the messages and the buttons for a new series, the next game, the info
// box and closing. It owns the game and is the game's only view.
class TForm1 : public QWidget, public GameEffects {
    Q_OBJECT
public:
    explicit TForm1(FirstPlayerSource firstPlayer = ClockCoin());
    ~TForm1() override;

    // The window's font, which its controls inherit.
    static QFont TextFont();

    TGame& Game() { return game_; }
    TDrawingSizes DrawingSizes() const { return sizes_; }
    TComputerPlay& Computer() { return *computer_; }
    TPlayMenu& PlayMenu() { return *menu_; }
    // The column that the pointer or the keys select on the board.
    TColumnSelection& Selection() { return *selection_; }
    TAnnouncer& Announcer() { return *announcer_; }
    TMotion& Motion() { return *motion_; }
    TSound& Sound() { return *sound_; }
    // None until first opened.
    TAnalysisWindow* Analysis();

    void SetText(TText which, const std::string& text) override;
    void SetEnabled(TSwitch which, bool enabled) override;
    void ShowColumns(bool visible) override;
    void DrawBoard() override;
    void DrawWinMarks() override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
    void CompactLayout();
    void FormCreate();
    void DescribeBoard();

    void DClick(int column);
    // A person's disc, unless it is the computer's turn.
    void Play(int column);
    // A new game from the position reviewed.
    void PlayFromHere();
    void SpeedButton2Click();
    void NextGameClick();
    void CloseBClick();
    void InfoBClick();
    void CreateRooms();
    // A disc from the keys, into column 1..7 (0: none selected); a key
    // that drops nothing says why.
    void ColumnKey(int column);
    // The keys come back to the board when a dialog closes.
    void TakeKeys();
    void GameChanged();

    // What the game shows waits here while a disc falls.
    THeldEffects effects_{*this};
    TGame game_;
    // Read once, before the rooms that remember their choices in it.
    TSettings settings_;
    TDrawingSizes sizes_ = FullSizes;
    bool compact_ = false;

    TShape* Tlo = nullptr;
    TShape* Shape1 = nullptr;
    TImagePlus* Img = nullptr;
    std::array<TImagePlus*, Columns> D{};
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Mes = nullptr;
    QToolButton* NextGame = nullptr;
    QToolButton* CloseB = nullptr;
    QToolButton* InfoB = nullptr;
    QGroupBox* Player1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Won1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Kolor1 = nullptr;
    QGroupBox* Player2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Won2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Kolor2 = nullptr;
    QLineEdit* ToEnd = nullptr;
    QLabel* ToEndLabel = nullptr;

    // Made after the controls, gone before them and the game.
    std::unique_ptr<TColumnSelection> selection_;
    std::unique_ptr<TComputerPlay> computer_;
    TPlayMenu* menu_ = nullptr;
    TAnnouncer* announcer_ = nullptr;
    TSpokenGame* speech_ = nullptr;
    TMotion* motion_ = nullptr;
    TSound* sound_ = nullptr;
    // Gone before the computer it follows.
    std::unique_ptr<TStudy> study_;
};

// The screen is exactly w by h pixels.
bool IsScreen(int w, int h);
