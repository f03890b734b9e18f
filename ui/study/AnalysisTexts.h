#pragma once

#include "core/player.h"
#include "engine/engine.h"
#include "engine/move_class.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The analysis window's lines, in Polish. A value not known yet is none.

inline const std::string NoGameText = "Gra się jeszcze nie zaczęła.";
inline const std::string WorkingText = "liczę…";
inline const std::string ComputerThinkingText = "Komputer myśli…";
inline const std::string AnalysisOffText = "Analiza wyłączona, naciśnij A.";
inline const std::string NoColumnText = "Wybierz kolumnę strzałkami.";

// "Ruch 5: Ola, kolor żółty"; `disc` is the player's disc, 1 red or 2 yellow.
std::string MoveLine(int move, const TGracz& player, int disc);
// The mover's result under best play: the value of its best column.
std::string VerdictLine(const TGracz& mover, const std::optional<engine::ColumnValue>& best);
// "wygrana 37. ruchem", with ", najlepsza" for a best column.
std::string ValueWords(const std::optional<engine::ColumnValue>& value, bool best);
// "Kolumna 3: wygrana 37. ruchem", with ", najlepsza" for a best column.
std::string ColumnLine(int column, const std::optional<engine::ColumnValue>& value, bool best);
// The end of the game: the winner, who made the last move, or a draw.
std::string ResultLine(const TGracz& winner, int lastMove, bool draw);
std::string RecordLine(const std::string& record);
// "Najlepsza kolumna 4", "Najlepsze kolumny 3 i 5"; `best` holds 1..7.
std::string BestLine(const std::vector<int>& best);

// "najlepszy", "niedokładność", "błąd", "gruby błąd".
std::string ClassName(engine::MoveClass judged);
// How many discs of each class a player dropped, Best first.
std::string CountsLine(const TGracz& player, const std::array<int, 4>& counts);
// "Ruch 15, Ola: kolumna 2, gruby błąd; wygrywała kolumna 4"; `move` counts from 1.
std::string MistakeLine(int move, const TGracz& player, const engine::JudgedMove& judged);

// "Przegląd: ruch 12 z 31": the position after `shown` of `all` discs.
std::string ReviewLine(int shown, int all);
// The disc just played in a reviewed position: its class and, short of the
// best, the best column; "liczę…" until judged.
std::string PlayedLine(int move, const TGracz& player, int column, const std::optional<engine::JudgedMove>& judged);
inline const std::string ReviewDropText = "Podczas przeglądu krążka nie wrzucisz, Escape wraca do gry";
inline const std::string ReviewEndText = "Koniec przeglądu";
