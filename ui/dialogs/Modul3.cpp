#include "ui/dialogs/Modul3.h"

TInfoFrm::TInfoFrm(QWidget* parent) : QDialog(parent)
{
}
