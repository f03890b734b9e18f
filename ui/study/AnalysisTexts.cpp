#include "ui/study/AnalysisTexts.h"

#include "core/messages.h"

namespace {

using Kind = engine::ColumnValue::Kind;

std::string OnMove(int move)
{
    return std::to_string(move) + ". ruchem";
}

} // namespace

std::string MoveLine(int move, const TGracz& player, int disc)
{
    return "Ruch " + std::to_string(move) + ": " + player.Name + ", kolor " + ColourName(static_cast<std::uint8_t>(disc));
}

std::string VerdictLine(const TGracz& mover, const std::optional<engine::ColumnValue>& best)
{
    if (!best)
        return "Wynik: " + WorkingText;
    switch (best->kind) {
    case Kind::Win:
        return mover.Name + " wygrywa " + OnMove(best->endMove);
    case Kind::Loss:
        return mover.Name + " przegrywa " + OnMove(best->endMove);
    case Kind::Draw:
    case Kind::Full:
        break;
    }
    return "Remis";
}

std::string ColumnLine(int column, const std::optional<engine::ColumnValue>& value, bool best)
{
    std::string text = "Kolumna " + std::to_string(column) + ": ";
    if (!value)
        return text + WorkingText;
    switch (value->kind) {
    case Kind::Full:
        return text + "pełna";
    case Kind::Win:
        text += "wygrana " + OnMove(value->endMove);
        break;
    case Kind::Loss:
        text += "przegrana " + OnMove(value->endMove);
        break;
    case Kind::Draw:
        text += "remis";
        break;
    }
    return best ? text + ", najlepsza" : text;
}

std::string ResultLine(const TGracz& winner, int lastMove, bool draw)
{
    if (draw)
        return "Koniec gry: remis";
    return "Koniec gry: " + winner.Name + (IsFeminine(winner.Plec) ? " wygrała " : " wygrał ") + OnMove(lastMove);
}

std::string RecordLine(const std::string& record)
{
    return "Zapis gry: " + (record.empty() ? std::string("brak ruchów") : record);
}
