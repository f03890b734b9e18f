#include "ui/speech/BoardKeys.h"

#include "ui/speech/Announcer.h"
#include "ui/main/Selection.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

TBoardKeys::TBoardKeys(QWidget& board, TColumnSelection& selection, TAnnouncer& announcer,
                       std::function<void(int)> drop, std::function<QString(int)> column,
                       std::function<void(const QAction&)> refused)
    : QObject(&board), board_(board), selection_(selection), announcer_(announcer), drop_(std::move(drop)),
      column_(std::move(column)), refused_(std::move(refused))
{
    board.setFocusPolicy(Qt::StrongFocus);
    board.installEventFilter(this);
}

bool TBoardKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        announcer_.BoardFocused();
    if (event->type() == QEvent::ShortcutOverride
        && (Shortcut(*static_cast<QKeyEvent*>(event)) || Disabled(*static_cast<QKeyEvent*>(event)))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Key(key->key()))
            return true;
        if (QAction* action = Shortcut(*key)) {
            action->trigger();
            return true;
        }
        if (const QAction* action = Disabled(*key)) {
            refused_(*action);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TBoardKeys::Key(int key)
{
    switch (key) {
    case Qt::Key_Left:
        Selected(selection_.Step(-1));
        return true;
    case Qt::Key_Right:
        Selected(selection_.Step(1));
        return true;
    case Qt::Key_Home:
        Selected(selection_.First());
        return true;
    case Qt::Key_End:
        Selected(selection_.Last());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        drop_(selection_.Selected());
        return true;
    default:
        return false;
    }
}

// The window's enabled action that a key without Ctrl or Alt triggers.
QAction* TBoardKeys::Shortcut(const QKeyEvent& key) const
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : board_.window()->actions())
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return action;
    return nullptr;
}

// The window's disabled action of a key, with or without Ctrl: Qt drops its
// press without a word.
QAction* TBoardKeys::Disabled(const QKeyEvent& key) const
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (QAction* action : board_.window()->actions())
        if (!action->isEnabled() && action->shortcuts().contains(pressed))
            return action;
    return nullptr;
}

void TBoardKeys::Selected(int column)
{
    announcer_.Say(column != 0 ? column_(column) : QString("Brak wolnej kolumny."));
}
