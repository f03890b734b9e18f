#include "ui/dialogs/Scale.h"

#include <QtTest>

class TestOnScreen : public QObject {
    Q_OBJECT
private slots:
    void keptOnScreen_data();
    void keptOnScreen();
};

void TestOnScreen::keptOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("place");

    // The compact window's place on a 1280x1024 screen, in the screen's own pixels and scaled.
    const QRect compact(231, 105, 540, 390);
    QTest::newRow("factor 1 stands") << compact << QRect(0, 0, 640, 512) << 1.0 << QPoint(231, 105);
    QTest::newRow("fits as asked") << compact << QRect(0, 0, 853, 682) << 1.5 << QPoint(231, 105);
    QTest::newRow("moved in from the right and bottom") << compact << QRect(0, 0, 640, 512) << 2.0 << QPoint(100, 105);
    QTest::newRow("too large: its corner at the screen's") << compact << QRect(0, 0, 512, 384) << 2.0 << QPoint(0, 0);
    QTest::newRow("too wide only") << QRect(300, 10, 600, 100) << QRect(0, 0, 512, 384) << 2.0 << QPoint(0, 10);
    QTest::newRow("above and left of the screen") << QRect(-50, -20, 100, 100) << QRect(0, 0, 512, 384) << 2.0
                                                  << QPoint(0, 0);
    QTest::newRow("a screen not at the origin") << QRect(900, 900, 200, 100) << QRect(640, 0, 640, 512) << 2.0
                                                << QPoint(900, 412);
}

void TestOnScreen::keptOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, screen);
    QFETCH(double, factor);
    QFETCH(QPoint, place);
    QCOMPARE(KeptOnScreen(frame, screen, factor), place);
}

QTEST_MAIN(TestOnScreen)
#include "onscreen_test.moc"
