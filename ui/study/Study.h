#pragma once

#include "core/game.h"
#include "ui/study/BarValues.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QWidget;
class TAnalysisWindow;
class TComputerPlay;

// The study of the game beside the main window: the analysis window, made
// when first opened, following the game and the column selected on the board.
class TStudy : public QObject {
    Q_OBJECT
public:
    // `compact` tells the window's layout when it is first opened; `keys`
    // work in the analysis window as in the main window; `showBar` puts a
    // column's value on its bar.
    TStudy(const TGame& game, TComputerPlay& computer, QWidget& mainWindow, std::function<bool()> compact,
           const QList<QAction*>& keys, TShowBarValue showBar);
    ~TStudy() override;

    // None until first opened.
    TAnalysisWindow* Window() const { return window_.get(); }
    // Opens the analysis window, or closes it.
    void Toggle();
    void GameChanged();
    // The column selected on the board, 1..7; 0 for none.
    void SetSelectedColumn(int column);

signals:
    void VisibleChanged(bool visible);

private:
    const TGame& game_;
    TComputerPlay& computer_;
    QWidget& main_;
    std::function<bool()> compact_;
    QList<QAction*> keys_;
    TShowBarValue showBar_;
    int selected_ = 0;
    std::unique_ptr<TAnalysisWindow> window_;
};
