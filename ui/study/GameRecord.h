#pragma once

#include "core/game.h"

class QWidget;

// The game's record on the clipboard, as the analysis tool reads it.
void CopyRecord(const TGame& game);
// A new game from the record on the clipboard; a refusal is told in a
// message box over `parent`, and nothing changes. False when refused.
bool PasteRecord(TGame& game, QWidget& parent);
// A new game from a position of the game reviewed, refused as a paste is.
bool PlayFromHere(TGame& game, const std::string& record, QWidget& parent);
