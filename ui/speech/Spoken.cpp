#include "ui/speech/Spoken.h"

#include "ui/speech/Announcer.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// 1 dysk, 2 dyski, 5 dysków.
QString Discs(int count)
{
    if (count == 1)
        return "1 dysk";
    return QString("%1 %2").arg(count).arg(count >= 2 && count <= 4 ? "dyski" : "dysków");
}

QString Name(const TGame& game, int player)
{
    return QString::fromStdString(game.Seat(player).Name);
}

// Ends with a full stop unless it ends a sentence already.
QString Sentence(const QString& text)
{
    return text.endsWith('.') || text.endsWith('!') ? text : text + ".";
}

QString Countdown(const TGame& game)
{
    return QString("Do końca turnieju zostało: %1.").arg(game.GamesLeft());
}

QString Colours(std::uint8_t disc, int count)
{
    if (count == 1)
        return SpokenColour(disc);
    const bool red = disc == RedDisc;
    if (count <= 4)
        return QString("%1 %2").arg(count).arg(red ? "czerwone" : "żółte");
    return QString("%1 %2").arg(count).arg(red ? "czerwonych" : "żółtych");
}

struct TCell {
    int x;
    int y;
};

// The cells of a four in a line, told by its ends: "kolumna 4, rzędy 1 do 4".
QString Line(const std::vector<TCell>& cells)
{
    const TCell& first = cells.front();
    const TCell& last = cells.back();
    const int dx = last.x - first.x;
    const int dy = last.y - first.y;
    const auto count = static_cast<int>(cells.size()) - 1;
    const bool straight = std::all_of(cells.begin(), cells.end(), [&](const TCell& cell) {
        const auto n = &cell - cells.data();
        return count > 0 && cell.x == first.x + dx * n / count && cell.y == first.y + dy * n / count;
    }) && (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) && std::max(std::abs(dx), std::abs(dy)) == count;
    if (straight && dx == 0)
        return QString("kolumna %1, rzędy %2 do %3").arg(first.x).arg(first.y).arg(last.y);
    if (straight && dy == 0)
        return QString("rząd %1, kolumny %2 do %3").arg(first.y).arg(first.x).arg(last.x);
    if (straight)
        return QString("po skosie od kolumny %1, rzędu %2 do kolumny %3, rzędu %4").arg(first.x).arg(first.y).arg(last.x).arg(last.y);
    QStringList each;
    for (const TCell& cell : cells)
        each << QString("kolumna %1 rząd %2").arg(cell.x).arg(cell.y);
    return each.join(", ");
}

// "Czwórka, kolumna 4, rzędy 1 do 4."; nothing without a four on the board.
QString Four(const TBoard& board)
{
    std::vector<TCell> cells;
    for (int x = 1; x <= Columns; ++x)
        for (int y = 1; y <= board.ColHeight(x); ++y)
            if (board.Cell(x, y) == WinMark)
                cells.push_back({x, y});
    return cells.empty() ? QString() : "Czwórka, " + Line(cells) + ".";
}

} // namespace

QString SpokenColour(std::uint8_t disc)
{
    return QString::fromStdString(ColourName(disc));
}

QString SpokenDisc(const QString& who, std::uint8_t disc, int column, int row)
{
    return QString("%1, %2, kolumna %3, rząd %4").arg(who, SpokenColour(disc)).arg(column).arg(row);
}

QString SpokenColumn(const TBoard& board, int column)
{
    const int height = board.ColHeight(column);
    if (height == 0)
        return QString("kolumna %1, pusta").arg(column);
    return QString("kolumna %1, %2, %3").arg(column).arg(Discs(height), board.ColumnFull(column) ? "pełna" : "wolna");
}

QString SpokenBoard(const TBoard& board, int winner)
{
    QStringList said;
    if (const QString four = Four(board); !four.isEmpty())
        said << four;
    QStringList empty;
    for (int x = 1; x <= Columns; ++x) {
        QStringList runs;
        for (int y = 1; y <= board.ColHeight(x);) {
            const auto colour = [&](int row) {
                const std::uint8_t value = board.Cell(x, row);
                return value == WinMark ? static_cast<std::uint8_t>(winner) : value;
            };
            int top = y;
            while (top + 1 <= board.ColHeight(x) && colour(top + 1) == colour(y))
                ++top;
            runs << Colours(colour(y), top - y + 1);
            y = top + 1;
        }
        if (runs.isEmpty())
            empty << QString::number(x);
        else
            said << QString("Kolumna %1, %2.").arg(x).arg(runs.join(", "));
    }
    if (empty.size() == Columns)
        return "Plansza pusta.";
    if (empty.size() == 1)
        said << QString("Kolumna %1 pusta.").arg(empty.front());
    else if (!empty.isEmpty())
        said << QString("Puste kolumny %1 i %2.").arg(empty.mid(0, empty.size() - 1).join(", "), empty.back());
    return said.join(" ");
}

QString SpokenScore(const TGame& game)
{
    return QString("Wynik, %1 %2, %3 %4.").arg(Name(game, 1)).arg(game.Gracz1.Won).arg(Name(game, 2)).arg(game.Gracz2.Won);
}

QString SpokenMessage(const std::string& text)
{
    QString line = QString::fromStdString(text);
    line.replace(QChar(CR), QChar(' '));
    return line.simplified();
}

QString SpokenMoves(int count)
{
    const int tens = count % 100;
    const bool few = count % 10 >= 2 && count % 10 <= 4 && (tens < 12 || tens > 14);
    return QString("%1 %2").arg(count).arg(count == 1 ? "ruch" : few ? "ruchy" : "ruchów");
}

TSpokenGame::TSpokenGame(const TGame& game, TAnnouncer& announcer, std::function<bool()> computersTurn)
    : QObject(&announcer), game_(game), announcer_(announcer), computersTurn_(std::move(computersTurn))
{
}

void TSpokenGame::Changed(const std::string& message)
{
    message_ = message;
    if (!announcer_.Listening() || pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, &TSpokenGame::Speak);
}

TSpokenGame::TSeen TSpokenGame::Now() const
{
    return {game_.Moves(), game_.CurrentPlayer(), game_.Playing(), computersTurn_(), game_.GamesLeft()};
}

void TSpokenGame::Speak()
{
    pending_ = false;
    const std::vector<int>& moves = game_.Moves();
    const bool dropped = seen_.playing && moves.size() == seen_.moves.size() + 1
                         && std::equal(seen_.moves.begin(), seen_.moves.end(), moves.begin());
    QString text;
    if (step_ == TStep::Seat && moves == seen_.moves)
        text = SpokenMessage(message_);
    else if ((step_ == TStep::TakeBack && moves.size() < seen_.moves.size())
        || (step_ == TStep::Redo && moves.size() > seen_.moves.size()))
        text = Retraced();
    else if (dropped)
        text = Dropped() + ". " + Outcome();
    else if (step_ == TStep::Paste && game_.Playing())
        text = QString("Gra z zapisu, %1. ").arg(SpokenMoves(static_cast<int>(moves.size())))
               + Sentence(SpokenMessage(message_));
    else if (game_.Playing() && moves.empty())
        text = "Nowa gra. " + Sentence(SpokenMessage(message_));
    else
        text = SpokenMessage(message_);
    if (!chosen_.isEmpty())
        text = "Przeciwnik " + chosen_ + ". " + text;
    if (!moved_.isEmpty())
        text += " Wybrana " + moved_ + ".";
    chosen_.clear();
    moved_.clear();
    step_ = TStep::Play;
    seen_ = Now();
    announcer_.Say(text);
}

QString TSpokenGame::Dropped() const
{
    const int column = game_.Moves().back();
    const QString who = seen_.computersTurn ? QString("Komputer") : Name(game_, seen_.current);
    return SpokenDisc(who, static_cast<std::uint8_t>(seen_.current), column, game_.Board().ColHeight(column));
}

QString TSpokenGame::Outcome() const
{
    if (!game_.GameOver())
        return Sentence(SpokenMessage(message_));
    QStringList parts;
    if (game_.IsDraw()) {
        parts << SpokenMessage(DrawText);
    } else {
        parts << SpokenMessage(GameWonText(game_.Teraz())) << Four(game_.Board());
    }
    parts << SpokenScore(game_);
    if (game_.Tournament) {
        // The last game of a tournament leaves its result in the message.
        if (seen_.gamesLeft == 0)
            parts << SpokenMessage(message_);
        else
            parts << Countdown(game_);
    }
    return parts.join(" ");
}

void TSpokenGame::Retrace(TStep step, const std::function<void()>& run)
{
    step_ = step;
    run();
    // Nothing changed.
    if (!pending_)
        step_ = TStep::Play;
}

void TSpokenGame::SeatChanged()
{
    if (pending_)
        step_ = TStep::Seat;
}

void TSpokenGame::OpponentChosen(const QString& entry, const std::function<void()>& choose)
{
    chosen_ = entry;
    choose();
    // The same opponent again changes nothing of the game.
    if (!pending_) {
        chosen_.clear();
        announcer_.Say("Przeciwnik " + entry + ".");
    }
}

void TSpokenGame::AnalysisShown(bool shown)
{
    announcer_.Say(shown ? "Analiza otwarta." : "Analiza zamknięta.");
}

void TSpokenGame::Copied()
{
    announcer_.Say(QString("Zapis skopiowany, %1.").arg(SpokenMoves(static_cast<int>(game_.Moves().size()))));
}

void TSpokenGame::Refused(const QString& entry)
{
    QString text;
    if (entry == "redoAction")
        text = "Nie ma czego ponowić.";
    else if (entry == "takeBackAction")
        text = game_.GameOver() ? "Gra skończona, ruchu nie można cofnąć." : "Nie ma czego cofnąć.";
    else if (entry == "copyRecordAction")
        text = "Nie ma ruchów do skopiowania.";
    else if (entry == "hintAction")
        text = game_.Playing() ? "Teraz ruch komputera." : "Podpowiedź tylko w trakcie gry.";
    else if (entry == "nextGameAction")
        text = game_.Tournament && game_.GameOver() && game_.GamesLeft() == 0 ? "Turniej skończony."
               : game_.Playing()                                                ? "Gra jeszcze trwa."
                                                                                : SpokenMessage(message_);
    if (!text.isEmpty())
        announcer_.Say(text);
}

void TSpokenGame::SelectionMoved(int column)
{
    if (column != 0 && announcer_.Listening())
        moved_ = SpokenColumn(game_.Board(), column);
}

void TSpokenGame::Tell(const QString& text)
{
    announcer_.Say(text);
}

void TSpokenGame::Hint(int column)
{
    announcer_.Say(QString("Podpowiedź, kolumna %1.").arg(column));
}

void TSpokenGame::ColumnKey(int column, const std::function<void(int)>& drop)
{
    if (!game_.Playing())
        announcer_.Say((game_.GameOver() ? "Gra skończona. " : "") + SpokenMessage(message_));
    else if (computersTurn_())
        announcer_.Say("Teraz ruch komputera.");
    else if (column == 0)
        announcer_.Say("Wybierz kolumnę strzałkami.");
    else if (game_.Board().ColumnFull(column))
        announcer_.Say(QString("Kolumna %1 jest pełna.").arg(column));
    else
        drop(column);
}

void TSpokenGame::ReadBoard()
{
    announcer_.Say(SpokenBoard(game_.Board(), game_.CurrentPlayer()));
}

void TSpokenGame::ReadStanding()
{
    QString text = SpokenScore(game_) + " " + Sentence(SpokenMessage(message_));
    if (game_.Tournament)
        text += " " + Countdown(game_);
    announcer_.Say(text);
}

QString TSpokenGame::Retraced() const
{
    const std::vector<int>& moves = game_.Moves();
    QStringList columns;
    if (step_ == TStep::Redo) {
        for (std::size_t n = seen_.moves.size(); n < moves.size(); ++n)
            columns << QString("kolumna %1").arg(moves[n]);
        return QString("Ponowiono, %1. %2").arg(columns.join(", "), Outcome());
    }
    for (std::size_t n = seen_.moves.size(); n-- > moves.size();)
        columns << QString("kolumna %1").arg(seen_.moves[n]);
    return QString("Cofnięto, %1. %2").arg(columns.join(", "), Sentence(SpokenMessage(message_)));
}
