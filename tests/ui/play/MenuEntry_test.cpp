#include "ui/main/Modul1.h"
#include "ui/play/PlayMenu.h"
#include "PrivateSettings.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QtTest>

#include <vector>

namespace {

// The focus events a reader would get, as (object, child).
std::vector<std::pair<QObject*, int>> focused;

void Record(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus)
        focused.emplace_back(event->object(), event->child());
}

QString Binding(QAccessibleInterface& entry)
{
    QAccessibleActionInterface* actions = entry.actionInterface();
    if (!actions || actions->actionNames().isEmpty())
        return "no action";
    return actions->keyBindingsForAction(actions->actionNames().first()).join(';');
}

} // namespace

class TestMenuEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(settings_.Use("MenuEntry")); }
    void entriesTellTheirKeys_data();
    void entriesTellTheirKeys();
    void closedMenuTellsNothingLater();

private:
    TPrivateSettings settings_;
};

void TestMenuEntry::entriesTellTheirKeys_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("binding");
    QTest::addColumn<int>("children");
    QTest::newRow("a letter") << "hintAction" << "Podpowiedź" << ";;H" << 0;
    QTest::newRow("with Ctrl") << "takeBackAction" << "Cofnij ruch" << ";;Ctrl+Z" << 0;
    QTest::newRow("the first of two keys") << "redoAction" << "Ponów ruch" << ";;Ctrl+Y" << 0;
    QTest::newRow("a function key") << "infoAction" << "Informacje" << ";;F1" << 0;
    QTest::newRow("a check mark") << "analysisAction" << "Analiza" << ";;A" << 0;
    QTest::newRow("a submenu") << "opponentAction" << "Przeciwnik" << ";;podmenu" << 1;
    QTest::newRow("in the submenu, no key") << "opponentEasy" << "Komputer (łatwy)" << "" << 0;
}

// The accelerator, the last part of the binding, is what a reader says after the name.
void TestMenuEntry::entriesTellTheirKeys()
{
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QFETCH(QString, binding);
    QFETCH(int, children);
    TForm1 form([] { return 0; });
    // The submenu's entry belongs to the submenu, outside the window.
    auto* action = entry == "opponentAction" ? form.PlayMenu().Menu()->findChild<QMenu*>("OpponentMenu")->menuAction()
                                             : form.findChild<QAction*>(entry);
    QVERIFY(action);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(action);
    QVERIFY(read && read->isValid());
    QCOMPARE(read->role(), QAccessible::MenuItem);
    QCOMPARE(read->text(QAccessible::Name), name);
    QCOMPARE(Binding(*read), binding);
    QCOMPARE(read->childCount(), children);
    const QStringList parts = binding.split(';');
    QVERIFY2(parts.size() == 1 || parts.size() == 3, qPrintable(binding));
    QVERIFY(!parts.last().contains(QRegularExpression("[:;]")));
    // The parent, Qt's menu, finds the entry among its own.
    QAccessibleInterface* menu = read->parent();
    QVERIFY(menu);
    QCOMPARE(menu->role(), QAccessible::PopupMenu);
    QVERIFY(menu->indexOfChild(read) >= 0);
    QCOMPARE(menu->child(menu->indexOfChild(read)), read);
    if (children == 1)
        QCOMPARE(read->child(0)->text(QAccessible::Name), QString("Przeciwnik"));
}

// The first entry is told once the menu has the keyboard, which the window
// system gives it (the by-ear tests hear it); a menu closed before then tells
// nothing later.
void TestMenuEntry::closedMenuTellsNothingLater()
{
    TForm1 form([] { return 0; });
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    focused.clear();
    QAccessible::installUpdateHandler(Record);
    QMenu* menu = form.PlayMenu().Menu();
    QTest::keyClick(&form, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(menu->isVisible());
    menu->hide();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QAccessible::installUpdateHandler(nullptr);
    QVERIFY(std::none_of(focused.begin(), focused.end(), [menu](const auto& event) { return event.first == menu; }));
}

QTEST_MAIN(TestMenuEntry)
#include "MenuEntry_test.moc"
