#include "ui/dialogs/Modul2.h"

#include "core/game.h"

TNewG::TNewG(TGame& game, QWidget* parent) : QDialog(parent), game_(game)
{
}
