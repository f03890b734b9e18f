#pragma once

#include "ui/main/Drawing.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <functional>

class TGame;
class THeldEffects;
class TImagePlus;
class TSettings;

// Where a disc came to rest: column and row 1..7 and 1..6 (from the
// bottom), whose it is, and whether it ended the game.
struct TLanding {
    enum class TEnd { None, Win, Draw };
    int column = 0;
    int row = 0;
    int player = 0;
    TEnd end = TEnd::None;
};

// Drops discs into the game and, when turned on, shows each falling into
// its cell. The game moves on at once; what the window shows of the move
// waits until the disc has landed. A key or a click during a fall lands the
// disc at once and then does what it does, and so does any other change of
// the game (a take-back, a new game).
class TMotion : public QObject {
    Q_OBJECT
public:
    // Whether discs fall is remembered in `settings`; off unless turned on.
    TMotion(const TGame& game, THeldEffects& effects, TImagePlus& board, const TDrawingSizes& sizes,
            TSettings& settings);
    ~TMotion() override;

    bool On() const { return on_; }
    // Remembered for the next run.
    void SetOn(bool on);
    // Runs `drop`, which may drop one disc into the game. A person's drop
    // that drops nothing is refused.
    void Drop(const std::function<void()>& drop, bool byPerson);
    bool Falling() const { return frames_.isActive(); }
    // Ends a fall under way: the disc and the move show at once.
    void Land();

signals:
    // The disc shows in its cell, with the move.
    void Landed(const TLanding& landing);
    void Refused();
    // A frame of a fall: `ms` after the drop, the disc's top edge on the board.
    void FrameDrawn(double ms, int top);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fall();
    void Step();
    void DrawFrame(int top);
    int CellSize() const { return sizes_.CellSize; }
    int StripLeft() const { return (landing_.column - 1) * CellSize(); }

    const TGame& game_;
    THeldEffects& effects_;
    TImagePlus& board_;
    const TDrawingSizes& sizes_;
    TSettings& settings_;
    bool on_;
    TLanding landing_;
    // The cells the disc falls through, from just above the board.
    int cells_ = 0;
    int frameMs_ = 0;
    QTimer frames_;
    QElapsedTimer clock_;
    // The board's picture before the drop, and with the falling disc.
    QImage before_;
    QImage frame_;
};
