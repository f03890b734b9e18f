#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

// An entry of the game's menu as a screen reader meets it: it tells its key
// as the accelerator of the binding ("mnemonic;sequence;accelerator"), which
// is the part a reader speaks, and an entry that opens a submenu is a menu.
class TMenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TMenuEntryAccessible(QMenu& menu, QAction& action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    QString Key() const;

    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// The entries of this menu are read through TMenuEntryAccessible; call it
// before a reader first asks for them.
void ReadEntriesWithKeys(QMenu& menu);
