#include "DialogTesting.h"

#include "ui/dialogs/Modul3.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TInfoFrmTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<TInfoFrm> box;

    TInfoFrm& Open()
    {
        box = std::make_unique<TInfoFrm>(parent.get());
        box->show();
        box->activateWindow();
        // The wait lets focus settle before keys are sent or focusWidget is read. QVERIFY can't
        // stand here: on failure it returns without a value, and Open returns a reference.
        [[maybe_unused]] const bool active =
            QTest::qWaitFor([&] { return QApplication::activeWindow() == box.get(); });
        return *box;
    }
    QPushButton& Close() { return Child<QPushButton>(*box, "Button1"); }

private slots:
    void init()
    {
        parent = std::make_unique<QWidget>();
        parent->setGeometry(60, 40, 734, 564);
        parent->show();
        QVERIFY(QTest::qWaitForWindowActive(parent.get()));
    }

    void cleanup()
    {
        // The box goes first: a QWidget deletes its children, so the other order could leave box
        // pointing at a deleted dialog.
        box.reset();
        parent.reset();
    }

    void showsTheAboutTextInNineLines()
    {
        TInfoFrm& info = Open();
        const QStringList lines = Child<QLabel>(info, "Label1").text().split(u'\n');
        QCOMPARE(lines, (QStringList{":: Talvio wygrywa ::", "", "Autor: Zespół Morvane", "",
                                     "WWW: morvane.example.org", "", "Mail: kontakt@morvane.example.org", "",
                                     "GG: 0000000"}));
        QVERIFY(info.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(QApplication::focusWidget(), &Close());
        QVERIFY(IsCentredOn(info, *parent));
    }

    void closingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so each needs
        // its own row.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Alt+Z") << int(Qt::Key_Z) << int(Qt::AltModifier);
    }

    void closingKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TInfoFrm& info = Open();
        // A spy records only what is emitted after it is made, so it has to precede the key.
        QSignalSpy accepted(&info, &QDialog::accepted);
        QTest::keyClick(&Close(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!info.isVisible());
        // One key press must accept the dialog once, not once for the button and again for the
        // dialog.
        QCOMPARE(accepted.size(), 1);
    }

    void escapeDoesNothing()
    {
        TInfoFrm& info = Open();
        // By default QDialog rejects itself on Escape, which would hide the box and emit finished.
        QSignalSpy finished(&info, &QDialog::finished);
        QTest::keyClick(&Close(), Qt::Key_Escape);
        QVERIFY(info.isVisible());
        QCOMPARE(finished.size(), 0);
    }

    void clickCloses()
    {
        TInfoFrm& info = Open();
        QTest::mouseClick(&Close(), Qt::LeftButton);
        QVERIFY(!info.isVisible());
        QCOMPARE(info.result(), int(QDialog::Accepted));
    }

    void aboutTextAndButtonAreAccessible()
    {
        Open();
        for (QWidget* widget : {static_cast<QWidget*>(&Child<QLabel>(*box, "Label1")),
                                static_cast<QWidget*>(&Close())}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible && !accessible->text(QAccessible::Name).isEmpty());
        }
    }

    // The text and the button are read as shown; the bevels only decorate.
    void screenReaderMeetsTheTextAndTheButtonOnly()
    {
        Open();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(box.get());
        QStringList read;
        for (int i = 0; i < window->childCount(); ++i)
            read << window->child(i)->text(QAccessible::Name);
        QCOMPARE(read, QStringList({TInfoFrm::AboutText(), QString("Zamknij")}));
        QCOMPARE(window->role(), QAccessible::Dialog);
        // How it is closed, since Escape does not.
        QCOMPARE(window->text(QAccessible::Description), QString("Enter albo Alt Z zamyka okno."));
        QCOMPARE(window->text(QAccessible::Name), QString("Info..."));
    }
};

QTEST_MAIN(TInfoFrmTest)
#include "infofrm_test.moc"
