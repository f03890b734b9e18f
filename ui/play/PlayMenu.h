#pragma once

#include "ui/play/ComputerPlay.h"

#include <QMenu>
#include <QObject>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QWidget;

// What the menu's entries and the keys do in the window.
struct TPlayCommands {
    std::function<void()> hint;
    std::function<void()> takeBack;
    std::function<void()> redo;
    std::function<void()> analysis;
    std::function<void()> copyRecord;
    std::function<void()> pasteRecord;
    // Page Up, Page Down and Escape step through the game's positions and
    // leave them; from one, a new game.
    std::function<void()> reviewBack;
    std::function<void()> reviewForward;
    std::function<void()> reviewEnd;
    std::function<void()> playFromHere;
    std::function<void()> newGame;
    std::function<void()> nextGame;
    std::function<void()> info;
    std::function<void()> close;
    // Column 1..7, from the keys 1 to 7.
    std::function<void(int)> column;
    // B and S: the board, and the score and the turn, read aloud.
    std::function<void()> readBoard;
    std::function<void()> readStanding;
    // V and N: the selected column's value and the best columns, told.
    std::function<void()> readValue;
    std::function<void()> readBest;
    // An opponent chosen, with its entry's text.
    std::function<void(TOpponent, const QString&)> opponent;
};

// The main window's context menu and its keys.
class TPlayMenu : public QObject {
    Q_OBJECT
public:
    TPlayMenu(QWidget& window, TComputerPlay& computer, TPlayCommands commands);

    // Opens the menu at a point of the screen.
    void Popup(const QPoint& globalPos);
    // Opens the menu for the keyboard, over the window.
    void PopupFromKeys();

    QMenu* Menu() const { return menu_.get(); }
    // "Następna gra" follows its button, in the menu and as a key.
    void SetNextGameEnabled(bool enabled);
    // Entries that would do nothing now are disabled, their keys with them.
    void Sync();
    void SetAnalysisChecked(bool checked);
    // "Graj od tego miejsca" and Escape work only while a position is reviewed.
    void SetReviewing(bool reviewing);
    // The entries that work in the analysis window too.
    QList<QAction*> AnalysisKeys() const;
    void SetTextSize(int pixels);
    // An entry with a check mark, in a group of its own before "Informacje".
    QAction* AddSetting(const QString& name, const QString& text, bool on, const std::function<void(bool)>& set);

private:
    QAction* AddCommand(const QString& name, const QString& text, const QKeySequence& key,
                        const std::function<void()>& run);
    void AddOpponents();
    void AddKeys();
    QAction* AddKey(const char* name, const QKeySequence& key, const std::function<void()>& run);
    // The opponent's entries show the opponent of the moment.
    void SyncOpponents();
    void TellFirstEntry();

    QWidget& window_;
    TComputerPlay& computer_;
    TPlayCommands commands_;
    // A window of its own, not a control of the main window; the actions,
    // children of this object, outlive it.
    std::unique_ptr<QMenu> menu_;
    QAction* nextGame_ = nullptr;
    QAction* hint_ = nullptr;
    QAction* takeBack_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* analysis_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* playFromHere_ = nullptr;
    QAction* recordsEnd_ = nullptr;
    QAction* reviewBack_ = nullptr;
    QAction* reviewForward_ = nullptr;
    QAction* reviewEnd_ = nullptr;
    QAction* settings_ = nullptr;
    std::array<QAction*, 5> opponents_{};
};
