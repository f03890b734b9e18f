#include "ui/dialogs/DialogEdit.h"

#include "ui/controls/FieldAccessible.h"

#include <QKeyEvent>

TDialogEdit::TDialogEdit(QWidget* parent) : QLineEdit(parent)
{
    UseFieldAccessibility();
}

void TDialogEdit::focusInEvent(QFocusEvent* event)
{
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(event);
    deselect();
    setCursorPosition(caret);
}

void TDialogEdit::keyPressEvent(QKeyEvent* event)
{
    // AltGr arrives as Ctrl+Alt on some systems and types letters.
    const auto modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
