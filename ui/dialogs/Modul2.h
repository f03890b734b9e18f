#pragma once

#include <QDialog>

class TGame;

// The new-game dialog: players' names and genders, single games or a
// tournament. Made afresh at each opening.
class TNewG : public QDialog {
    Q_OBJECT
public:
    TNewG(TGame& game, QWidget* parent);

private:
    TGame& game_;
};
