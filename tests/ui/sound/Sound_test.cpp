#include "ui/main/Modul1.h"
#include "ui/play/PlayMenu.h"
#include "ui/sound/Sound.h"
#include "PrivateSettings.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(settings_.Use("Sound")); }
    void init() { QFile::remove(QSettings().fileName()); }
    void settings_data();
    void settings();
    void choicesReadAsCheckable();
    void menuChoiceIsRemembered();

private:
    TPrivateSettings settings_;
};

void TestSound::settings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("on") << QByteArray("[General]\ndzwiek=true\n") << true;
    QTest::newRow("off") << QByteArray("[General]\ndzwiek=false\n") << false;
    QTest::newRow("a word") << QByteArray("[General]\ndzwiek=tak\n") << false;
    QTest::newRow("garbage") << QByteArray("\x00\xff[[[=\n\x01\x64zwiek", 14) << false;
}

void TestSound::settings()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    if (!file.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(QSettings().fileName()).path()));
        QFile out(QSettings().fileName());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
    }
    TForm1 form;
    QCOMPARE(form.Sound().On(), on);
    auto* action = form.findChild<QAction*>("soundAction");
    QVERIFY(action && action->isCheckable());
    QCOMPARE(action->isChecked(), on);
    QCOMPARE(action->text(), QString("Dźwięk"));
}

// A screen reader meets both choices in the game's menu as checkable entries.
void TestSound::choicesReadAsCheckable()
{
    TForm1 form;
    form.findChild<QAction*>("soundAction")->trigger();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form.PlayMenu().Menu());
    QVERIFY(menu);
    QStringList checkable;
    for (int n = 0; n < menu->childCount(); ++n) {
        const QAccessibleInterface* entry = menu->child(n);
        if (entry->state().checkable)
            checkable << entry->text(QAccessible::Name) + (entry->state().checked ? " on" : " off");
    }
    QVERIFY2(checkable.contains("Animacja off") && checkable.contains("Dźwięk on"), qPrintable(checkable.join(", ")));
}

// Here the sound library is not beside the test: the game plays on in silence.
void TestSound::menuChoiceIsRemembered()
{
    {
        TForm1 form;
        form.findChild<QAction*>("soundAction")->trigger();
        QVERIFY(form.Sound().On());
        form.Game().StartSeries();
        form.Game().Drop(4);
    }
    {
        TForm1 form;
        QVERIFY(form.Sound().On());
        form.findChild<QAction*>("soundAction")->trigger();
        QVERIFY(!form.Sound().On());
    }
    TForm1 form;
    QVERIFY(!form.Sound().On());
    QCOMPARE(QSettings().allKeys(), QStringList());
}

QTEST_MAIN(TestSound)
#include "Sound_test.moc"
