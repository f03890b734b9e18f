#pragma once

#include <QObject>

#include <functional>

class QWidget;
class TAnnouncer;
class TColumnSelection;

// The keys on the board, which has the keyboard focus: Left, Right, Home
// and End move the selected column among the open ones, and Enter, Space
// and Down drop a disc into it. Moving the selection says the column.
class TBoardKeys : public QObject {
    Q_OBJECT
public:
    // `drop` drops into a column 1..7, or says why it does not; 0 is none selected.
    TBoardKeys(QWidget& board, TColumnSelection& selection, TAnnouncer& announcer, std::function<void(int)> drop,
               std::function<QString(int)> column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(int key);
    void Selected(int column);

    TColumnSelection& selection_;
    TAnnouncer& announcer_;
    std::function<void(int)> drop_;
    std::function<QString(int)> column_;
};
