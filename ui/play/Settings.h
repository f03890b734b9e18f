#pragma once

#include "engine/engine.h"

#include <optional>

// The second player's seat; none is a person at the same table.
using TOpponent = std::optional<engine::Level>;

// The largest settings file read; ours holds one short line.
inline constexpr long long MaxSettingsBytes = 64 * 1024;

// Reads the remembered opponent; anything missing or unknown is a person.
// A settings file that is not a regular file, or is larger than
// MaxSettingsBytes, is never opened: it counts as damaged, with one line on
// standard error.
TOpponent LoadOpponent();
// An oversized file gives way to a fresh one; one that is not a regular
// file is left alone, and the choice is not remembered.
void SaveOpponent(TOpponent opponent);
