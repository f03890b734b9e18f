#pragma once

#include "core/game.h"
#include "engine/engine.h"
#include "engine/move_class.h"
#include "ui/study/BarValues.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class TGameChart;
class TGameJudge;
class TComputerPlay;
class TEngineWorker;

// A window of its own beside the main window: the move, the player to
// move, the verdict under best play and every column's exact value, filled
// in as the engine finds them; after the end the result and the game's
// record. It reads the game and never changes it; the main window keeps
// the keyboard.
class TAnalysisWindow : public QWidget {
    Q_OBJECT
public:
    // `room`, in the main window's pixels, is where it lies over the main window;
    // with none it goes beside it. `keys` work in this window as in the main
    // window; `showBar` puts the values on the board's bars while the window shows.
    TAnalysisWindow(const TGame& game, TComputerPlay& computer, QWidget& mainWindow, std::optional<QRect> room,
                    const QList<QAction*>& keys, TShowBarValue showBar);
    ~TAnalysisWindow() override;

    // Opens it beside the main window, or closes it.
    void Toggle();
    // A move, a take back, a new game: the work under way is dropped.
    void GameChanged();
    // The column selected on the board, 1..7; 0 for none.
    void SetSelectedColumn(int column);
    // What the window shows of column 1..7, and the verdict with the best
    // columns; after the end, the result.
    std::string ColumnText(int column) const;
    std::string BestText() const;
    // Shows the position after the first `discs` of the game, or with none the game as it is.
    void Review(std::optional<int> discs);
    // What the review line and the disc just played say now.
    std::string ReviewText() const;
    // Why a disc did not fall, until the next change.
    void ShowRefusal(const std::string& why);

signals:
    void VisibleChanged(bool visible);
    // A click on the chart: the position after `discs` of the game.
    void ReviewAsked(int discs);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();
    // The player to move in the position shown.
    TGracz Mover() const;
    // Disc `disc` of the game (from 1) against best play, once judged.
    std::optional<engine::JudgedMove> Judged(int disc) const;
    void ShowPlayed();
    void ShowChart();
    std::optional<engine::ColumnValue> Best() const;
    void ShowValues();
    void ShowOnBars(const std::optional<engine::ColumnValue>& best);
    void ShowThinking();
    void Valued(quint64 ticket, int column, int kind, int endMove);
    void Place();
    void ShowJudgement();
    int ListHeight(int rows) const;
    void Fit();
    // Within the room: what the chart, then the list, give way so that the lines show.
    void FitInRoom(int width);
    int HeightFor(int width) const;
    TEngineWorker& Worker();

    const TGame& game_;
    TComputerPlay& computer_;
    QWidget& main_;
    std::optional<QRect> room_;
    TShowBarValue showBar_;
    QLabel* review_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* verdict_ = nullptr;
    std::array<QLabel*, Columns> columns_{};
    QLabel* played_ = nullptr;
    QLabel* refusal_ = nullptr;
    QLabel* thinking_ = nullptr;
    QLabel* record_ = nullptr;
    TGameChart* chart_ = nullptr;
    // The live position's height on the chart, once its values are in.
    std::optional<int> liveHeight_;
    // After the end: each player's classes and each disc that fell short, a line each.
    QListWidget* judgement_ = nullptr;
    // Index 0 is column 1; none while it is worked out.
    std::array<std::optional<engine::ColumnValue>, Columns> values_{};
    int selected_ = 0;
    std::optional<int> reviewed_;
    // The least width of the window, its margins included.
    int textWidth_ = 0;
    // Values carry the ticket of the position they were asked for.
    quint64 ticket_ = 0;
    std::unique_ptr<TEngineWorker> worker_;
    std::unique_ptr<TGameJudge> judge_;
};
