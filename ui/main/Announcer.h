#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Tells a screen reader what happens on the board, as it happens. Qt has no
// announcements; a screen reader speaks every change of the description of
// the object that has the focus. The board keeps its own name and
// description (its discs), so the words come from an object of their own
// that takes the focus over from the board whenever the board has it. It is
// not among the board's accessible children: a reader walking the window
// meets the board once.
class TAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget& board);

    // Nothing happens while no screen reader listens.
    void Say(const QString& text);
    // The board has taken the keyboard focus.
    void BoardFocused();

    QWidget& Board() const { return board_; }
    const QString& Said() const { return said_; }

private:
    void Notify(int event);

    QWidget& board_;
    QString said_;
};
