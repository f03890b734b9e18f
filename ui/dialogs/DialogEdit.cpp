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
    // Qt's line edit ignores Ctrl+Home and Ctrl+End; in one line they mean
    // Home and End, and a reader hears where the caret went.
    const bool select = event->matches(QKeySequence::SelectStartOfDocument)
                     || event->matches(QKeySequence::SelectEndOfDocument);
    if (select || event->matches(QKeySequence::MoveToStartOfDocument)
        || event->matches(QKeySequence::MoveToEndOfDocument)) {
        const bool toStart = event->key() == Qt::Key_Home;
        toStart ? home(select) : end(select);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
