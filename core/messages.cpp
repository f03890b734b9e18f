#include "core/messages.h"

#include "core/board.h"

namespace {

std::string Announce(const std::string& lead, const std::string& name)
{
    return lead + CR + name + "!";
}

} // namespace

std::string ColourName(std::uint8_t disc)
{
    return disc == RedDisc ? "czerwony" : "żółty";
}

bool IsFeminine(const std::string& plec)
{
    return plec == "K";
}

std::string StartsText(const std::string& name)
{
    return "Rozpoczyna: " + name;
}

std::string TurnText(const std::string& name)
{
    return "Teraz: " + name;
}

std::string GameWonText(const TGracz& winner)
{
    return Announce(IsFeminine(winner.Plec) ? "Rozgrywkę wygrała: " : "Rozgrywkę wygrał: ",
                    winner.Name);
}

std::string TournamentWonText(const TGracz& winner)
{
    return Announce(IsFeminine(winner.Plec) ? "Turniej wygrała: " : "Turniej wygrał: ",
                    winner.Name);
}

std::string TournamentDrawText()
{
    return std::string("Turniej zakończył się") + CR + "remisem!!";
}
