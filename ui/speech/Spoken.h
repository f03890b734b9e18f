#pragma once

#include "core/game.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class TAnnouncer;

// The words a screen reader says of the board and the game.
QString SpokenColour(std::uint8_t disc);
// "Ola, żółty, kolumna 4, rząd 2"
QString SpokenDisc(const QString& who, std::uint8_t disc, int column, int row);
// "kolumna 3, 2 dyski, wolna"
QString SpokenColumn(const TBoard& board, int column);
// The four first, then each column's runs of one colour from the bottom up
// ("Kolumna 4, czerwony, 2 żółte."), the empty columns last.
QString SpokenBoard(const TBoard& board, int winner);
// "Wynik, Ola 1, Jan 0."
QString SpokenScore(const TGame& game);
// A text of the game as one line.
QString SpokenMessage(const std::string& text);
// "1 ruch", "3 ruchy", "12 ruchów".
QString SpokenMoves(int count);

// Says what the game did once each step of it is done: the disc dropped
// and by whom, whose turn it is, a win with its four, a draw, the score, the
// tournament's countdown and its winner, a take back, a redo, a new game.
class TSpokenGame : public QObject {
    Q_OBJECT
public:
    // `computersTurn` tells whether the next disc is the computer's.
    TSpokenGame(const TGame& game, TAnnouncer& announcer, std::function<bool()> computersTurn);

    // The game changed the window; `message` is what the window shows now.
    // The words come once the game's step is done.
    void Changed(const std::string& message);
    // Runs `takeBack` or `redo`, whose change is told as such.
    void TakeBack(const std::function<void()>& takeBack) { Retrace(TStep::TakeBack, takeBack); }
    void Redo(const std::function<void()>& redo) { Retrace(TStep::Redo, redo); }
    // Another player took seat 2: its new message is told as it is, not as a
    // new game.
    void SeatChanged();
    void Hint(int column);
    // Runs `paste`, whose new game is told as one from the record.
    void Paste(const std::function<void()>& paste) { Retrace(TStep::Paste, paste); }
    // Runs `choose`, the opponent `entry` from the menu, confirmed first.
    void OpponentChosen(const QString& entry, const std::function<void()>& choose);
    void AnalysisShown(bool shown);
    void Copied();
    // A key whose entry is disabled: why it does nothing, by the entry's name.
    void Refused(const QString& entry);
    // The keys' selection gave way from a filled column to `column`: said
    // after the game's words of the disc that filled it.
    void SelectionMoved(int column);
    // Words of the moment that the game does not say itself.
    void Tell(const QString& text);
    // A column key: runs `drop` into column 1..7, or says why the key drops
    // nothing (0: none selected).
    void ColumnKey(int column, const std::function<void(int)>& drop);
    // The B key: the board column by column; the S key: the score and the turn.
    void ReadBoard();
    void ReadStanding();

private:
    struct TSeen {
        std::vector<int> moves;
        int current = 1;
        bool playing = false;
        bool computersTurn = false;
        std::int32_t gamesLeft = 0;
    };

    enum class TStep { Play, TakeBack, Redo, Seat, Paste };

    void Retrace(TStep step, const std::function<void()>& run);
    void Speak();
    QString Dropped() const;
    QString Outcome() const;
    QString Retraced() const;
    TSeen Now() const;

    const TGame& game_;
    TAnnouncer& announcer_;
    std::function<bool()> computersTurn_;
    TSeen seen_;
    std::string message_;
    bool pending_ = false;
    TStep step_ = TStep::Play;
    // The opponent just chosen from the menu, told before the game's words.
    QString chosen_;
    // Where the keys' selection went, told after the game's words.
    QString moved_;
};
