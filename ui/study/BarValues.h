#pragma once

#include "engine/engine.h"
#include "ui/main/Drawing.h"

#include <QString>

#include <functional>
#include <optional>

inline const QColor WinBlue{30, 90, 220};
inline const QColor DrawLight{230, 230, 230};
inline const QColor LossPurple{90, 30, 110};

// Shows a column's value on its bar, 1..7, with its words for a screen
// reader; none and empty words take them off.
using TShowBarValue = std::function<void(int column, const std::optional<TBarValue>& value, const QString& words)>;

// How many of the mover's own discs until the game ends when it plays this
// column, its own disc now counted; `discs` are on the board now.
int MoverDiscsToEnd(const engine::ColumnValue& value, int discs);
// "+3" a win with the mover's third disc from now, "−5" a loss after its
// fifth, "=" a draw; none for a full column.
std::optional<TBarValue> BarLook(const engine::ColumnValue& value, int discs);
// What a screen reader hears of the bar, the words of the analysis window's line for it.
QString BarWords(const std::optional<engine::ColumnValue>& value, bool best);
