#pragma once

#include "engine/engine.h"
#include "ui/controls/Settings.h"

#include <optional>

// The second player's seat; none is a person at the same table.
using TOpponent = std::optional<engine::Level>;

// The remembered opponent; anything missing or unknown is a person.
TOpponent LoadOpponent(const TSettings& settings);
void SaveOpponent(TSettings& settings, TOpponent opponent);
