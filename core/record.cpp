#include "core/record.h"

#include "core/board.h"
#include "core/fours.h"

#include <cstdint>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string RecordText(const std::vector<int>& moves)
{
    std::string text;
    for (const int column : moves)
        text += static_cast<char>('0' + column);
    return text;
}

std::variant<std::vector<int>, TRecordRefusal> ReadRecord(std::string_view text)
{
    const std::string_view digits = Trimmed(text);
    if (digits.empty())
        return TRecordRefusal::Empty;
    for (const char c : digits)
        if (c < '1' || c > '7')
            return TRecordRefusal::NotADigit;
    if (digits.size() > static_cast<std::size_t>(Rows * Columns))
        return TRecordRefusal::TooLong;
    TBoard board;
    std::vector<int> moves;
    std::uint8_t disc = RedDisc;
    for (const char c : digits) {
        const int column = c - '0';
        // A four before the last digit is a finished game as well.
        if (CheckWin(board))
            return TRecordRefusal::Finished;
        if (board.ColumnFull(column))
            return TRecordRefusal::FullColumn;
        board.Drop(column, disc);
        disc = disc == RedDisc ? YellowDisc : RedDisc;
        moves.push_back(column);
    }
    if (CheckWin(board) || board.Full())
        return TRecordRefusal::Finished;
    return moves;
}

std::string RefusalText(TRecordRefusal refusal)
{
    switch (refusal) {
    case TRecordRefusal::Empty:
        return "Schowek nie zawiera zapisu gry.";
    case TRecordRefusal::NotADigit:
        return "Zapis gry może zawierać tylko cyfry od 1 do 7.";
    case TRecordRefusal::TooLong:
        return "Zapis gry ma więcej niż 42 ruchy.";
    case TRecordRefusal::FullColumn:
        return "W zapisie gry krążek trafia do pełnej kolumny.";
    case TRecordRefusal::Finished:
        return "Zapis opisuje grę już zakończoną.";
    case TRecordRefusal::Tournament:
        return "W czasie turnieju nie można wkleić zapisu gry.";
    }
    return {};
}
