#include "ui/play/MenuEntryAccessible.h"

#include <QAction>
#include <QMenu>

namespace {

// Marks the menus whose entries are ours; other menus keep Qt's entries.
constexpr char EntriesWithKeys[] = "morvaneEntriesWithKeys";

QMenu* MarkedMenu(const QAction& action)
{
    for (QObject* object : action.associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (menu && menu->property(EntriesWithKeys).toBool())
            return menu;
    }
    return nullptr;
}

QAccessibleInterface* EntryFactory(const QString& className, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || !action)
        return nullptr;
    QMenu* menu = MarkedMenu(*action);
    return menu ? new TMenuEntryAccessible(*menu, *action) : nullptr;
}

} // namespace

TMenuEntryAccessible::TMenuEntryAccessible(QMenu& menu, QAction& action) : menu_(&menu), action_(&action) {}

bool TMenuEntryAccessible::isValid() const
{
    return menu_ && action_;
}

QObject* TMenuEntryAccessible::object() const
{
    return action_;
}

QWindow* TMenuEntryAccessible::window() const
{
    return menu_ ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface* TMenuEntryAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(menu_);
}

QAccessibleInterface* TMenuEntryAccessible::child(int index) const
{
    return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
}

int TMenuEntryAccessible::childCount() const
{
    return action_ && action_->menu() ? 1 : 0;
}

int TMenuEntryAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child == TMenuEntryAccessible::child(0) ? 0 : -1;
}

QAccessibleInterface* TMenuEntryAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* submenu = child(0);
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString TMenuEntryAccessible::text(QAccessible::Text t) const
{
    if (!action_ || action_->isSeparator())
        return {};
    switch (t) {
    case QAccessible::Name:
        return action_->text();
    case QAccessible::Accelerator:
        return Key();
    default:
        return {};
    }
}

QRect TMenuEntryAccessible::rect() const
{
    if (!isValid())
        return {};
    return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TMenuEntryAccessible::role() const
{
    // Qt's menu finds only these among its children.
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State TMenuEntryAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !menu_->isVisible() || !action_->isVisible();
    state.offscreen = state.invisible;
    state.disabled = !action_->isEnabled();
    state.focusable = !action_->isSeparator();
    state.focused = menu_->activeAction() == action_;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    state.hasPopup = childCount() == 1;
    return state;
}

void* TMenuEntryAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TMenuEntryAccessible::actionNames() const
{
    if (!action_ || action_->isSeparator())
        return {};
    return {childCount() == 1 ? showMenuAction() : pressAction()};
}

void TMenuEntryAccessible::doAction(const QString& name)
{
    if (!isValid() || !action_->isEnabled())
        return;
    if (name == pressAction())
        action_->trigger();
    else if (name == showMenuAction())
        menu_->setActiveAction(action_);
}

QStringList TMenuEntryAccessible::keyBindingsForAction(const QString& name) const
{
    if (!actionNames().contains(name) || Key().isEmpty())
        return {};
    return {QString(), QString(), Key()};
}

// Qt's bridge has no role a reader names a menu, so an entry that opens one
// says so where the others say their key.
QString TMenuEntryAccessible::Key() const
{
    return childCount() == 1 ? QStringLiteral("podmenu") : action_->shortcut().toString(QKeySequence::NativeText);
}

void ReadEntriesWithKeys(QMenu& menu)
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(EntryFactory);
    menu.setProperty(EntriesWithKeys, true);
}
