// The pictures of the main window at the screen's pixel ratio: run once for
// each ratio, which the test takes from QT_SCALE_FACTOR.
#include "core/board.h"
#include "ui/controls/ImagePlus.h"
#include "ui/main/Drawing.h"
#include "ui/main/Modul1.h"
#include "ui/main/Shape.h"

#include <QScreen>
#include <QtTest>

#include <functional>

namespace {

double ScaleFactor()
{
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    return set ? factor : 1.0;
}

QImage Plain(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

// The same picture drawn at a ratio of 1, the way the window draws it there.
QImage AtRatioOne(QSize size, const QColor& background, const std::function<void(TCanvas&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    TCanvas canvas(image);
    draw(canvas);
    return image;
}

bool Uniform(const QImage& image, int x, int y)
{
    const QRect inside = image.rect();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (inside.contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) != image.pixel(x, y))
                return false;
    return true;
}

// The shapes lie where they lie at a ratio of 1: every window pixel away
// from an edge has the colour it has there. Returns the window pixels that
// do not.
QStringList Misplaced(const QImage& picture, const QImage& atOne)
{
    QStringList misplaced;
    const double ratio = picture.devicePixelRatio();
    for (int y = 0; y < atOne.height(); ++y) {
        for (int x = 0; x < atOne.width(); ++x) {
            const int fx = static_cast<int>((x + 0.5) * ratio);
            const int fy = static_cast<int>((y + 0.5) * ratio);
            if (Uniform(atOne, x, y) && picture.pixel(fx, fy) != atOne.pixel(x, y))
                misplaced << QString("%1,%2").arg(x).arg(y);
        }
    }
    return misplaced;
}

// The picture is the one of a ratio of 1 blown up pixel by pixel.
bool BlownUp(const QImage& picture, const QImage& atOne)
{
    return Plain(picture) == atOne.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The control's picture at the screen's ratio holds the shapes of its
// picture at a ratio of 1, computed at the finer grid, and the window shows
// it pixel for pixel where Qt places the control.
void CheckDrawn(const TImagePlus& control, const QImage& atOne, QWidget& window)
{
    const double ratio = window.devicePixelRatio();
    const QImage& picture = control.Picture();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.size(),
             QSize(DevicePixels(control.width(), ratio), DevicePixels(control.height(), ratio)));
    QCOMPARE(Misplaced(picture, atOne), QStringList());
    QCOMPARE(BlownUp(picture, atOne), ratio == 1.0);

    const QImage shot = Plain(window.grab().toImage());
    const QPoint at = control.mapTo(&window, QPoint(0, 0));
    const QPoint origin(qRound(at.x() * ratio), qRound(at.y() * ratio));
    const QRect shown = QRect(origin, picture.size()) & shot.rect();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shot.copy(shown), Plain(picture).copy(shown.translated(-shown.topLeft())));
}

} // namespace

class TestScale : public QObject {
    Q_OBJECT
private slots:
    void boardAndButtonsAtTheScreensRatio();
    void drawnAgainOnAScreenOfAnotherRatio();
};

void TestScale::boardAndButtonsAtTheScreensRatio()
{
    TForm1 form([] { return 0; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const double ratio = ScaleFactor();
    QCOMPARE(form.devicePixelRatio(), ratio);
    const TDrawingSizes sizes = form.DrawingSizes();
    form.Game().StartSeries();

    auto* button = form.findChild<TImagePlus*>("D3");
    const QImage grey = AtRatioOne(button->size(), BlackColor, [&](TCanvas& canvas) {
        canvas.BrushColor = ColumnGrey;
        canvas.RoundRect(0, 0, button->width() - 2, button->height() - 2, 20, 20);
    });
    CheckDrawn(*button, grey, form);
    if (QTest::currentTestFailed())
        return;

    // Player 1 wins in column 1: discs of both colours and the winning dots.
    for (const int column : {1, 2, 1, 2, 1, 2, 1})
        form.Game().Drop(column);
    auto* img = form.findChild<TImagePlus*>("Img");
    // The discs were drawn before the four was marked.
    TBoard discs = form.Game().Board();
    for (int y = 1; y <= 4; ++y)
        discs.Set(1, y, RedDisc);
    const QImage board = AtRatioOne(img->size(), BlackColor, [&](TCanvas& canvas) {
        DrawCells(canvas, discs, sizes.CellSize);
        ::DrawWinMarks(canvas, form.Game().Board(), sizes);
    });
    CheckDrawn(*img, board, form);
    if (QTest::currentTestFailed())
        return;

    // The shapes that decorate the window as well.
    TShape shape(TShape::TKind::RoundRect, &form);
    shape.setGeometry(10, 10, 80, 48);
    shape.SetColors(YellowColor, BlackColor);
    const QImage shown = shape.grab().toImage();
    // Beyond the rounded corners the window shows through.
    const QImage rounded = AtRatioOne(shape.size(), shown.pixelColor(0, 0), [](TCanvas& canvas) {
        canvas.BrushColor = YellowColor;
        canvas.RoundRect(0, 0, 80, 48, 12, 12);
    });
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(Misplaced(shown, rounded), QStringList());
    QCOMPARE(BlownUp(shown, rounded), ratio == 1.0);
}

// Run with two screens of ratios 1 and 2: the picture follows its window.
void TestScale::drawnAgainOnAScreenOfAnotherRatio()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
    QCOMPARE(screens[1]->devicePixelRatio(), 2.0);

    QWidget window;
    window.setGeometry(QRect(screens[0]->geometry().topLeft() + QPoint(20, 20), QSize(200, 120)));
    TImagePlus control(&window);
    control.setGeometry(10, 10, 82, 50);
    PaintColumnButton(RedColor, control);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage atOne = Plain(control.Picture());

    window.move(screens[1]->geometry().topLeft() + QPoint(20, 20));
    // The window repaints itself there.
    QTRY_COMPARE(control.Picture().devicePixelRatio(), 2.0);
    QCOMPARE(Misplaced(control.Picture(), atOne), QStringList());
    QVERIFY(!BlownUp(control.Picture(), atOne));

    // Drawn on there, it draws at the new ratio.
    PaintColumnButton(ColumnGrey, control);
    QCOMPARE(control.Picture().devicePixelRatio(), 2.0);
    QCOMPARE(control.Picture().pixelColor(2 * 41, 2 * 25), ColumnGrey);
}

QTEST_MAIN(TestScale)
#include "scale_test.moc"
