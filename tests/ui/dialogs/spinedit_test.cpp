/*
 * Checks a number field with the range 1 to 999 in three stages: how its text is read, how the
 * arrow keys step it, and what happens to refused keys and on loss of focus. Reading does not
 * clamp, whereas stepping and leaving the field do, so the tables hold values outside the range on
 * purpose.
 */
#include "DialogTesting.h"

#include "ui/dialogs/SpinEdit.h"

#include <QSignalSpy>
#include <QTest>

class TSpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");

        QTest::newRow("number") << "42" << 42;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("plus") << "+9" << 9;
        // Below the minimum of 1 but still a number, so it is returned as it stands; the minimum
        // replaces only text that is no whole number.
        QTest::newRow("minus") << "-99" << -99;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty reads the minimum") << "" << 1;
        QTest::newRow("sign alone reads the minimum") << "+" << 1;
        QTest::newRow("two signs read the minimum") << "+-1" << 1;
        // Takes the separator from the current locale, so the row tests a real decimal wherever it
        // runs.
        QTest::newRow("decimal reads the minimum") << "1" + QString(QLocale().decimalPoint()) + "5" << 1;
    }

    void value()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        TSpinEdit edit(1, 999, nullptr);
        edit.setText(text);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.Value(), value);
    }

    void upAndDownStepWithinTheRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");

        QTest::newRow("up") << "5" << int(Qt::Key_Up) << "6";
        QTest::newRow("down") << "5" << int(Qt::Key_Down) << "4";
        QTest::newRow("up at the maximum") << "999" << int(Qt::Key_Up) << "999";
        QTest::newRow("down at the minimum") << "1" << int(Qt::Key_Down) << "1";
        QTest::newRow("up from zero") << "0" << int(Qt::Key_Up) << "1";
        // One step down from -5 would be -6, which is brought up to the minimum.
        QTest::newRow("down from below the range") << "-5" << int(Qt::Key_Down) << "1";
        // A lone sign reads as 1, and the step up makes it 2.
        QTest::newRow("up from not a number") << "-" << int(Qt::Key_Up) << "2";
    }

    void upAndDownStepWithinTheRange()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QString, after);
        TSpinEdit edit(1, 999, nullptr);
        edit.setText(text);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.text(), after);
    }

    void refusedKeysChangeNothing()
    {
        TSpinEdit edit(1, 999, nullptr);
        edit.setText("12");
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        QSignalSpy refused(&edit, &QLineEdit::inputRejected);
        Type(edit, "a ż");
        QTest::keyClick(&edit, Qt::Key_Space);
        QCOMPARE(edit.text(), "12");
        QCOMPARE(changed.size(), 0);
        // Three characters typed and one space key make four refusals.
        QCOMPARE(refused.size(), 4);
    }

    // Only leaving for another control corrects the number, not the window
    // losing the focus.
    void deactivatingTheWindowKeepsTheText()
    {
        TSpinEdit edit(1, 999, nullptr);
        edit.setText("0");
        // The event is sent directly, so its reason is exact and no real window has to change
        // focus.
        QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&edit, &deactivated);
        QCOMPARE(edit.text(), "0");
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &left);
        QCOMPARE(edit.text(), "1");
    }
};

QTEST_MAIN(TSpinEditTest)
#include "spinedit_test.moc"
