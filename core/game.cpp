#include "core/game.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

FirstPlayerSource ClockCoin()
{
    return [] {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::mt19937 generator(static_cast<std::mt19937::result_type>(ticks));
        return std::bernoulli_distribution(0.5)(generator) ? 1 : 0;
    };
}

TGame::TGame(GameEffects& effects, FirstPlayerSource firstPlayer)
    : effects_(effects), firstPlayer_(std::move(firstPlayer))
{
}

void TGame::InstallDefaultPlayers()
{
    // Assigning std::string, not literals: GCC 12 at -O3 warns falsely (-Wrestrict) on these.
    Gracz1.Name = std::string("Chłopak");
    Gracz1.Plec = std::string("M");
    Gracz2.Name = std::string("Dziewczyna");
    Gracz2.Plec = std::string("K");
}

void TGame::SetSeat2Holder(const std::optional<TGracz>& holder)
{
    holder2_ = holder;
    effects_.SetText(TText::Player2, Seat(2).Name);
    // Only the turn's message names the seat's player; a finished game's
    // result stays with whoever held the seat then.
    if (Playing() && current_ == 2) {
        SetCurrent(2);
        ShowTurn();
    }
}

TGracz TGame::Seat(int number) const
{
    TGracz player = Player(number);
    if (number == 2 && holder2_) {
        player.Name = holder2_->Name;
        player.Plec = holder2_->Plec;
    }
    return player;
}

void TGame::StartSeries()
{
    ResetSeries();
    StartGame();
}

void TGame::ResetSeries()
{
    // A count outside the range would make a tournament that never ends.
    TournamentGames = std::clamp(TournamentGames, MinGames, MaxGames);

    effects_.SetText(TText::Player1, Seat(1).Name);
    effects_.SetText(TText::Player2, Seat(2).Name);
    Gracz1.Won = 0;
    Gracz2.Won = 0;
    ShowScores();
    effects_.SetEnabled(TSwitch::NextGame, true);
    gamesLeft_ = Tournament ? TournamentGames - 1 : 0;
    effects_.SetText(TText::ToEnd, std::to_string(gamesLeft_));
    effects_.SetEnabled(TSwitch::ToEnd, Tournament);
}

void TGame::StartGame()
{
    StartFrom({});
}

std::optional<TRecordRefusal> TGame::StartFromRecord(std::string_view record)
{
    // A tournament's games begin on an empty board.
    if (Tournament && (Playing() || gamesLeft_ > 0))
        return TRecordRefusal::Tournament;
    const auto read = ReadRecord(record);
    if (const auto* refusal = std::get_if<TRecordRefusal>(&read))
        return *refusal;
    if (!started_ || Tournament) {
        Tournament = false;
        ResetSeries();
    }
    StartFrom(std::get<std::vector<int>>(read));
    return std::nullopt;
}

// The moves are an unfinished legal game, the beginner's disc first.
void TGame::StartFrom(const std::vector<int>& moves)
{
    started_ = true;
    gameOver_ = false;
    isDraw_ = false;
    board_.Clear();
    redo_.clear();
    moves_ = moves;
    beginner_ = firstPlayer_() == 0 ? 1 : 2;
    int player = beginner_;
    for (const int column : moves) {
        board_.Drop(column, static_cast<std::uint8_t>(player));
        player = 3 - player;
    }
    effects_.DrawBoard();
    SetCurrent(player);
    ShowTurn();
}

void TGame::Drop(int column)
{
    if (!Playing() || column < 1 || column > Columns || board_.ColumnFull(column))
        return;
    redo_.clear();
    Play(column);
}

bool TGame::Redo()
{
    if (!CanRedo())
        return false;
    const int column = redo_.back();
    redo_.pop_back();
    Play(column);
    return true;
}

void TGame::Play(int column)
{
    board_.Drop(column, static_cast<std::uint8_t>(current_));
    moves_.push_back(column);
    AfterMove();
}

bool TGame::TakeBack()
{
    if (!Playing() || moves_.empty())
        return false;
    const std::uint8_t disc = board_.Lift(moves_.back());
    redo_.push_back(moves_.back());
    moves_.pop_back();
    effects_.DrawBoard();
    SetCurrent(disc);
    ShowTurn();
    return true;
}

std::array<std::uint8_t, Rows * Columns> TGame::BeginnerView() const
{
    std::array<std::uint8_t, Rows * Columns> cells = board_.Bytes();
    if (beginner_ == 2) {
        for (std::uint8_t& cell : cells)
            cell = cell == Empty ? Empty : static_cast<std::uint8_t>(3 - cell);
    }
    return cells;
}

void TGame::AfterMove()
{
    effects_.DrawBoard();
    if (const auto four = CheckWin(board_)) {
        EndGame();
        MarkWin(board_, *four);
        effects_.DrawWinMarks();
    } else if (board_.Full()) {
        isDraw_ = true;
        EndGame();
    }
    NextTurn();
}

void TGame::NextTurn()
{
    if (gameOver_ || isDraw_)
        return;
    SetCurrent(current_ == 1 ? 2 : 1);
    effects_.SetText(TText::Mes, TurnText(teraz_.Name));
}

void TGame::EndGame()
{
    gameOver_ = true;
    if (isDraw_) {
        effects_.SetText(TText::Mes, DrawText);
    } else {
        effects_.SetText(TText::Mes, GameWonText(teraz_));
        ++Player(current_).Won;
        ShowScores();
    }
    if (Tournament) {
        if (gamesLeft_ > 0) {
            --gamesLeft_;
            effects_.SetText(TText::ToEnd, std::to_string(gamesLeft_));
        } else {
            EndTournament();
        }
    }
    effects_.ShowColumns(false);
}

void TGame::EndTournament()
{
    if (Gracz1.Won > Gracz2.Won)
        effects_.SetText(TText::Mes, TournamentWonText(Seat(1)));
    else if (Gracz2.Won > Gracz1.Won)
        effects_.SetText(TText::Mes, TournamentWonText(Seat(2)));
    else
        effects_.SetText(TText::Mes, TournamentDrawText());
    effects_.SetEnabled(TSwitch::NextGame, false);
}

void TGame::SetCurrent(int player)
{
    current_ = player;
    const TGracz seated = Seat(player);
    teraz_.Name = seated.Name;
    teraz_.Plec = seated.Plec;
}

// Who begins or whose turn it is.
void TGame::ShowTurn()
{
    effects_.SetText(TText::Mes, moves_.empty() ? StartsText(teraz_.Name) : TurnText(teraz_.Name));
}

void TGame::ShowScores()
{
    effects_.SetText(TText::Won1, std::to_string(Gracz1.Won));
    effects_.SetText(TText::Won2, std::to_string(Gracz2.Won));
}
