#pragma once

#include "core/player.h"

#include <cstdint>
#include <string>

// Texts of the message label. CR is a single carriage return; the window
// turns it into a line break.
inline constexpr char CR = '\r';

inline const std::string StartNewGameText = "Rozpocznij nową grę.";
inline const std::string DrawText = "Nikt nie wygrał - REMIS!!";

std::string StartsText(const std::string& name);
std::string TurnText(const std::string& name);
std::string GameWonText(const TGracz& winner);
std::string TournamentWonText(const TGracz& winner);
std::string TournamentDrawText();

// "czerwony" or "żółty": the colour of a disc of player 1 or 2, in words.
std::string ColourName(std::uint8_t disc);

// The feminine verb form is used only for Plec exactly "K".
bool IsFeminine(const std::string& plec);
