#pragma once

#include <QObject>

#include <functional>

class QAction;
class QKeyEvent;
class QWidget;
class TAnnouncer;
class TColumnSelection;

// The keys on the board, which has the keyboard focus: Left, Right, Home
// and End move the selected column among the open ones, and Enter, Space
// and Down drop a disc into it. Moving the selection says the column.
// The window's keys without Ctrl or Alt (B, S, H, 1 to 7...) work here as
// key presses rather than as shortcuts: Qt hands a shortcut's press to no
// screen reader, and a reader stops what it is saying only when it hears a
// key pressed. A key whose entry is disabled says why it does nothing.
class TBoardKeys : public QObject {
    Q_OBJECT
public:
    // `drop` drops into a column 1..7, or says why it does not; 0 is none
    // selected. `refused` hears a key whose entry is disabled.
    TBoardKeys(QWidget& board, TColumnSelection& selection, TAnnouncer& announcer, std::function<void(int)> drop,
               std::function<QString(int)> column, std::function<void(const QAction&)> refused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(int key);
    QAction* Shortcut(const QKeyEvent& key) const;
    QAction* Disabled(const QKeyEvent& key) const;
    void Selected(int column);

    QWidget& board_;
    TColumnSelection& selection_;
    TAnnouncer& announcer_;
    std::function<void(int)> drop_;
    std::function<QString(int)> column_;
    std::function<void(const QAction&)> refused_;
};
