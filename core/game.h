#pragma once

#include "core/board.h"
#include "core/effects.h"
#include "core/fours.h"
#include "core/messages.h"
#include "core/player.h"
#include "core/record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// Yields 0 (player 1 begins) or 1 (player 2 begins).
using FirstPlayerSource = std::function<int()>;

// Equal odds, from a generator reseeded from the clock at every call.
FirstPlayerSource ClockCoin();

inline constexpr std::int32_t MinGames = 1;
inline constexpr std::int32_t MaxGames = 999;

// The game state and the flow of games and series. It changes the main
// window only through its effects.
class TGame {
public:
    explicit TGame(GameEffects& effects, FirstPlayerSource firstPlayer = ClockCoin());

    // The players and the series settings; the new-game dialog writes them
    // before it calls StartSeries.
    TGracz Gracz1;
    TGracz Gracz2;
    bool Tournament = false;
    std::int32_t TournamentGames = 0;

    void InstallDefaultPlayers();

    // Seat 2 held by someone other than the person of Gracz2, such as the
    // computer: the holder's name and gender show and decide the messages,
    // with the seat's discs and score. None gives the seat back to Gracz2,
    // who stays what the new-game dialog edits.
    void SetSeat2Holder(const std::optional<TGracz>& holder);
    // Player 1 or 2 as their seat shows them now.
    TGracz Seat(int number) const;

    void StartSeries();
    void StartGame();
    // A click on a column button: drops the current player's disc into
    // column 1..7 and runs the after-move sequence. Ignored while no game
    // runs or when the column is full.
    void Drop(int column);
    // Takes the last disc of the running game off the board and gives the
    // turn back to its player, with the message the game would show there.
    // Returns false, changing nothing, when no game runs or the board is empty.
    bool TakeBack();
    // Plays again the last disc taken back; any other drop and every new
    // game forget what could be played again. False, changing nothing, when
    // there is none.
    bool Redo();
    bool CanRedo() const { return Playing() && !redo_.empty(); }
    // A new game of the series from the record's position, the beginner
    // drawn as for any game and playing the record's first disc. Before any
    // series and after a tournament it starts a series of single games. In a
    // running tournament, or for a record that is not an unfinished legal
    // game, it changes nothing and says why.
    std::optional<TRecordRefusal> StartFromRecord(std::string_view record);

    const TBoard& Board() const { return board_; }
    const TGracz& Teraz() const { return teraz_; }
    int CurrentPlayer() const { return current_; }
    bool GameOver() const { return gameOver_; }
    bool IsDraw() const { return isDraw_; }
    bool Playing() const { return started_ && !gameOver_; }
    // Games still to play in the tournament after the current one.
    std::int32_t GamesLeft() const { return gamesLeft_; }
    // The player, 1 or 2, who began the current game.
    int Beginner() const { return beginner_; }
    // The columns of the current game's drops, in order.
    const std::vector<int>& Moves() const { return moves_; }
    // The board seen from the beginner, as a search wants it: the 42 cells
    // row 1 first, 0 empty, 1 a disc of the player who began, 2 the other's.
    std::array<std::uint8_t, Rows * Columns> BeginnerView() const;

private:
    void ResetSeries();
    void StartFrom(const std::vector<int>& moves);
    void Play(int column);
    void AfterMove();
    void NextTurn();
    void EndGame();
    void EndTournament();
    void SetCurrent(int player);
    void ShowScores();
    void ShowTurn();

    const TGracz& Player(int number) const { return number == 1 ? Gracz1 : Gracz2; }
    TGracz& Player(int number) { return number == 1 ? Gracz1 : Gracz2; }

    GameEffects& effects_;
    FirstPlayerSource firstPlayer_;

    TBoard board_;
    TGracz teraz_;
    // Turns are kept by player number, so two players of the same name
    // still keep their own discs and scores.
    int current_ = 1;
    int beginner_ = 1;
    std::vector<int> moves_;
    // What take back removed, the next disc to play again last.
    std::vector<int> redo_;
    bool gameOver_ = false;
    bool isDraw_ = false;
    bool started_ = false;
    std::int32_t gamesLeft_ = 0;
    std::optional<TGracz> holder2_;
};
