#pragma once

#include "core/game.h"
#include "ui/main/Drawing.h"
#include "ui/study/BarValues.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QWidget;
class TAnalysisWindow;
class TComputerPlay;
class TImagePlus;

// The main window's board as the study shows a reviewed position on it.
struct TStudyBoard {
    TImagePlus& board;
    std::array<TImagePlus*, Columns> bars;
    std::function<TDrawingSizes()> sizes;
    // The main window's words for the board as the game stands.
    std::function<void()> describeLive;
    std::function<void(const QString&)> say;
    // Puts a column's value on its bar.
    TShowBarValue showBar;
};

// The study of the game beside the main window: the analysis window, made
// when first opened, following the game and the column selected on the
// board, and the review of the game's positions, drawn from its moves.
class TStudy : public QObject {
    Q_OBJECT
public:
    // `room` gives, when the window is first opened, the part of the main window it
    // may cover, none when it goes beside it; `keys` work in the analysis window as
    // in the main window.
    TStudy(const TGame& game, TComputerPlay& computer, QWidget& mainWindow, std::function<std::optional<QRect>()> room,
           const QList<QAction*>& keys, TStudyBoard board);
    ~TStudy() override;

    // None until first opened.
    TAnalysisWindow* Window() const { return window_.get(); }
    // Opens the analysis window, or closes it.
    void Toggle();
    void GameChanged();
    // The column selected on the board, 1..7; 0 for none.
    void SetSelectedColumn(int column);

    // What the analysis says of the selected column and of the best
    // columns, for the ear; while the window is closed, how to open it.
    QString SelectedWords() const;
    QString BestWords() const;
    // One disc back, opening the analysis; from the live game, its last disc.
    void StepBack();
    // One disc forward; past the last, back to the game as it stands.
    void StepForward();
    void EndReview();
    // The position after `discs` of the game; the last is the game as it stands.
    void ReviewAt(int discs);
    bool Reviewing() const { return reviewed_.has_value(); }
    // The record up to the reviewed position; none unless reviewing.
    std::optional<std::string> ReviewedRecord() const;
    // A disc dropped while reviewing: told why it does not fall.
    void RefuseDrop();

signals:
    void VisibleChanged(bool visible);
    void ReviewChanged(bool reviewing);

private:
    void Show(int discs);
    // Back to the game as it stands, without a word.
    void LeaveReview();
    void DrawLive();
    void Say(const std::string& text);

    const TGame& game_;
    TComputerPlay& computer_;
    QWidget& main_;
    std::function<std::optional<QRect>()> room_;
    QList<QAction*> keys_;
    TStudyBoard board_;
    int selected_ = 0;
    // The discs of the position reviewed; none for the game as it stands.
    std::optional<int> reviewed_;
    std::unique_ptr<TAnalysisWindow> window_;
};
