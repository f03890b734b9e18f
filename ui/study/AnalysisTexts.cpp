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

std::string ValueWords(const std::optional<engine::ColumnValue>& value, bool best)
{
    if (!value)
        return WorkingText;
    std::string text;
    switch (value->kind) {
    case Kind::Full:
        return "pełna";
    case Kind::Win:
        text = "wygrana " + OnMove(value->endMove);
        break;
    case Kind::Loss:
        text = "przegrana " + OnMove(value->endMove);
        break;
    case Kind::Draw:
        text = "remis";
        break;
    }
    return best ? text + ", najlepsza" : text;
}

std::string ColumnLine(int column, const std::optional<engine::ColumnValue>& value, bool best)
{
    return "Kolumna " + std::to_string(column) + ": " + ValueWords(value, best);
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

std::string BestLine(const std::vector<int>& best)
{
    std::string text = best.size() == 1 ? "Najlepsza kolumna " : "Najlepsze kolumny ";
    for (std::size_t n = 0; n < best.size(); ++n)
        text += (n == 0 ? "" : n + 1 == best.size() ? " i " : ", ") + std::to_string(best[n]);
    return text;
}

std::string ClassName(engine::MoveClass judged)
{
    switch (judged) {
    case engine::MoveClass::Best:
        return "najlepszy";
    case engine::MoveClass::Inaccuracy:
        return "niedokładność";
    case engine::MoveClass::Mistake:
        return "błąd";
    case engine::MoveClass::Blunder:
        break;
    }
    return "gruby błąd";
}

std::string CountsLine(const TGracz& player, const std::array<int, 4>& counts)
{
    std::string text = player.Name + ":";
    for (std::size_t n = 0; n < counts.size(); ++n)
        text += (n == 0 ? " " : ", ") + ClassName(static_cast<engine::MoveClass>(n)) + " " + std::to_string(counts[n]);
    return text;
}

namespace {

// What the best column gave, its subject the column.
std::string BestGave(const engine::JudgedMove& judged)
{
    const bool sameResult = judged.best.kind == judged.played.kind;
    switch (judged.best.kind) {
    case Kind::Win:
        return sameResult ? "szybciej wygrywała" : "wygrywała";
    case Kind::Loss:
        return "później przegrywała";
    case Kind::Draw:
    case Kind::Full:
        break;
    }
    return "remisowała";
}

} // namespace

std::string MistakeLine(int move, const TGracz& player, const engine::JudgedMove& judged)
{
    return "Ruch " + std::to_string(move) + ", " + player.Name + ": kolumna " + std::to_string(judged.column + 1) +
           ", " + ClassName(judged.judged) + "; " + BestGave(judged) + " kolumna " +
           std::to_string(judged.bestColumn + 1);
}

std::string ReviewLine(int shown, int all)
{
    return "Przegląd: ruch " + std::to_string(shown) + " z " + std::to_string(all);
}

std::string PlayedLine(int move, const TGracz& player, int column, const std::optional<engine::JudgedMove>& judged)
{
    if (judged && judged->judged != engine::MoveClass::Best)
        return MistakeLine(move, player, *judged);
    return "Ruch " + std::to_string(move) + ", " + player.Name + ": kolumna " + std::to_string(column) + ", " +
           (judged ? ClassName(judged->judged) : WorkingText);
}
