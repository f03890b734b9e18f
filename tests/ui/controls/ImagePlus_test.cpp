#include "ui/controls/Canvas.h"
#include "ui/controls/ImagePlus.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

const QColor White{255, 255, 255};
const QColor Black{0, 0, 0};
const QColor Green{0, 200, 0};

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

// The smallest rectangle holding every pixel that is not white.
QRect DrawnBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != White)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool Mirrored(const QImage& image, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor here = image.pixelColor(x, y);
            if (here != image.pixelColor(box.left() + box.right() - x, y) ||
                here != image.pixelColor(x, box.top() + box.bottom() - y))
                return false;
        }
    }
    return true;
}

// The outline is one pixel wide and closed: no brush pixel touches the
// outside, and every outline pixel does.
bool OutlineIsThinAndClosed(const QImage& image, const QRect& box)
{
    const auto outside = [&](int x, int y) {
        return !box.contains(x, y) || image.pixelColor(x, y) == White;
    };
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (outside(x, y))
                continue;
            const bool touchesOutside =
                outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
            if (touchesOutside != (image.pixelColor(x, y) == Black))
                return false;
        }
    }
    return true;
}

// The outline is `width` pixels wide and closed: a pixel of the shape is
// outline exactly when the outside is within `width` steps along its row or
// its column.
bool OutlineHasWidth(const QImage& image, const QRect& box, int width)
{
    const auto outside = [&](int x, int y) {
        return !box.contains(x, y) || image.pixelColor(x, y) == White;
    };
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (outside(x, y))
                continue;
            bool nearOutside = false;
            for (int step = 1; step <= width; ++step)
                nearOutside = nearOutside || outside(x - step, y) || outside(x + step, y)
                    || outside(x, y - step) || outside(x, y + step);
            if (nearOutside != (image.pixelColor(x, y) == Black))
                return false;
        }
    }
    return true;
}

// The pixels a picture's shapes cover, whatever their colours.
QImage Silhouette(const QImage& image)
{
    QImage mask(image.size(), QImage::Format_Mono);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(x, y, image.pixelColor(x, y) == White ? 0 : 1);
    return mask;
}

QImage Blank(int w, int h, double ratio)
{
    QImage image = Blank(w, h);
    image.setDevicePixelRatio(ratio);
    return image;
}

using Shape = std::function<void(TCanvas&, int, int, int, int)>;

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void rectangleCoversLeftTopButNotRightBottom_data();
    void rectangleCoversLeftTopButNotRightBottom();
    void shapesFillTheirBoxExactly_data();
    void shapesFillTheirBoxExactly();
    void roundRectCutsItsCorners();
    void shapesAreCutAtThePicturesEdges_data();
    void shapesAreCutAtThePicturesEdges();
    void shapesAtAFinerGrid_data();
    void shapesAtAFinerGrid();
    void drawnAgainAtAnotherRatio();
};

void TestCanvas::rectangleCoversLeftTopButNotRightBottom_data()
{
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("in order") << QPoint(2, 3) << QPoint(10, 8) << QRect(2, 3, 8, 5);
    QTest::newRow("reversed") << QPoint(10, 8) << QPoint(2, 3) << QRect(2, 3, 8, 5);
    QTest::newRow("crossed") << QPoint(10, 3) << QPoint(2, 8) << QRect(2, 3, 8, 5);
    QTest::newRow("one pixel") << QPoint(4, 4) << QPoint(5, 5) << QRect(4, 4, 1, 1);
    QTest::newRow("no width") << QPoint(4, 2) << QPoint(4, 9) << QRect();
}

void TestCanvas::rectangleCoversLeftTopButNotRightBottom()
{
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(QRect, expected);
    QImage image = Blank(16, 12);
    TCanvas canvas(image);
    canvas.BrushColor = Green;
    canvas.Rectangle(first.x(), first.y(), second.x(), second.y());

    QCOMPARE(DrawnBox(image), expected);
    if (expected.width() > 2) {
        QVERIFY(OutlineIsThinAndClosed(image, expected));
        QCOMPARE(image.pixelColor(expected.center()), Green);
    }
}

void TestCanvas::shapesFillTheirBoxExactly_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QRect>("box");
    const Shape ellipse = [](TCanvas& c, int x1, int y1, int x2, int y2) { c.Ellipse(x1, y1, x2, y2); };
    const Shape roundRect = [](TCanvas& c, int x1, int y1, int x2, int y2) {
        c.RoundRect(x1, y1, x2, y2, 20, 20);
    };
    // The board's discs in both sizes, the winning dots and the column buttons.
    QTest::newRow("large disc") << ellipse << QRect(9, 10, 91, 90);
    QTest::newRow("small disc") << ellipse << QRect(9, 10, 41, 40);
    QTest::newRow("large dot") << ellipse << QRect(38, 38, 35, 35);
    QTest::newRow("small dot") << ellipse << QRect(23, 23, 15, 15);
    QTest::newRow("large button") << roundRect << QRect(0, 0, 80, 48);
    QTest::newRow("small button") << roundRect << QRect(0, 0, 39, 23);
    QTest::newRow("corners wider than the box") << roundRect << QRect(3, 4, 12, 9);
}

void TestCanvas::shapesFillTheirBoxExactly()
{
    QFETCH(Shape, shape);
    QFETCH(QRect, box);
    QImage image = Blank(110, 110);
    TCanvas canvas(image);
    canvas.BrushColor = Green;
    // Right-bottom corner first: the order of the corners must not matter.
    shape(canvas, box.x() + box.width(), box.y() + box.height(), box.x(), box.y());

    QCOMPARE(DrawnBox(image), box);
    QVERIFY(Mirrored(image, box));
    QVERIFY(OutlineIsThinAndClosed(image, box));
    QCOMPARE(image.pixelColor(box.center()), Green);
}

void TestCanvas::roundRectCutsItsCorners()
{
    QImage image = Blank(80, 48);
    TCanvas canvas(image);
    canvas.BrushColor = Green;
    canvas.RoundRect(0, 0, 80, 48, 20, 20);

    // A quarter of a 20 by 20 ellipse bends the edge away from each corner.
    QCOMPARE(image.pixelColor(0, 0), White);
    QCOMPARE(image.pixelColor(1, 1), White);
    QCOMPARE(image.pixelColor(40, 0), Black);
    QCOMPARE(image.pixelColor(0, 24), Black);
    QCOMPARE(image.pixelColor(10, 1), Green);
    const int firstTopPixel = [&] {
        int x = 0;
        while (image.pixelColor(x, 0) == White)
            ++x;
        return x;
    }();
    QVERIFY(firstTopPixel > 3 && firstTopPixel < 10);
}

void TestCanvas::shapesAreCutAtThePicturesEdges_data()
{
    QTest::addColumn<QRect>("box");
    // Boxes in a 20 by 16 picture.
    QTest::newRow("over the left and top") << QRect(-7, -5, 15, 12);
    QTest::newRow("over the right and bottom") << QRect(12, 9, 15, 12);
    QTest::newRow("over every edge") << QRect(-3, -2, 26, 20);
    QTest::newRow("left of the picture") << QRect(-20, 2, 15, 12);
    QTest::newRow("below the picture") << QRect(2, 16, 15, 12);
}

// A picture shows the part of a shape that falls on it, as a larger picture
// around it shows it, and nothing is written beyond it.
void TestCanvas::shapesAreCutAtThePicturesEdges()
{
    QFETCH(QRect, box);
    const QRect picture(0, 0, 20, 16);
    const int margin = 30;
    for (const Shape& shape : {Shape([](TCanvas& c, int x1, int y1, int x2, int y2) { c.Ellipse(x1, y1, x2, y2); }),
                               Shape([](TCanvas& c, int x1, int y1, int x2, int y2) {
                                   c.RoundRect(x1, y1, x2, y2, 8, 8);
                               })}) {
        QImage large = Blank(picture.width() + 2 * margin, picture.height() + 2 * margin);
        TCanvas around(large);
        around.BrushColor = Green;
        const QRect moved = box.translated(margin, margin);
        shape(around, moved.left(), moved.top(), moved.right() + 1, moved.bottom() + 1);

        QImage small = Blank(picture.width(), picture.height());
        TCanvas cut(small);
        cut.BrushColor = Green;
        int changes = 0;
        cut.OnChange = [&] { ++changes; };
        shape(cut, box.left(), box.top(), box.right() + 1, box.bottom() + 1);

        QCOMPARE(small, large.copy(picture.translated(margin, margin)));
        QCOMPARE(changes, 1);
    }
}

void TestCanvas::shapesAtAFinerGrid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<double>("ratio");
    // Where the shape lands on the picture's own pixels.
    QTest::addColumn<QRect>("finer");

    QTest::newRow("large disc at 2") << "ellipse" << QRect(9, 10, 91, 90) << 2.0 << QRect(18, 20, 182, 180);
    QTest::newRow("large disc at 1.5") << "ellipse" << QRect(9, 10, 91, 90) << 1.5 << QRect(14, 15, 136, 135);
    QTest::newRow("small dot at 2") << "ellipse" << QRect(23, 23, 15, 15) << 2.0 << QRect(46, 46, 30, 30);
    QTest::newRow("small dot at 1.5") << "ellipse" << QRect(23, 23, 15, 15) << 1.5 << QRect(35, 35, 22, 22);
    QTest::newRow("large button at 2") << "round" << QRect(0, 0, 80, 48) << 2.0 << QRect(0, 0, 160, 96);
    QTest::newRow("small button at 1.5") << "round" << QRect(0, 0, 39, 23) << 1.5 << QRect(0, 0, 59, 35);
    QTest::newRow("rectangle at 1.5") << "rectangle" << QRect(3, 5, 7, 9) << 1.5 << QRect(5, 8, 10, 13);
}

// On a finer grid a shape is the one drawn at a ratio of 1 into the box it
// covers there: its edges step by the grid's pixels, not by the window's.
// Its outline stays one window pixel wide, in whole pixels of the grid.
void TestCanvas::shapesAtAFinerGrid()
{
    QFETCH(QString, kind);
    QFETCH(QRect, box);
    QFETCH(double, ratio);
    QFETCH(QRect, finer);
    const auto draw = [&](TCanvas& canvas, const QRect& r, int corner) {
        canvas.BrushColor = Green;
        if (kind == "ellipse")
            canvas.Ellipse(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        else if (kind == "round")
            canvas.RoundRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), corner, corner);
        else
            canvas.Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    };
    const int side = static_cast<int>(110 * ratio);
    QImage image = Blank(side, side, ratio);
    TCanvas canvas(image);
    draw(canvas, box, 20);

    QCOMPARE(DrawnBox(image), finer);
    QVERIFY(Mirrored(image, finer));
    QVERIFY(OutlineHasWidth(image, finer, static_cast<int>(ratio)));
    QCOMPARE(image.pixelColor(finer.center()), Green);

    QImage atOne = Blank(side, side);
    TCanvas one(atOne);
    draw(one, finer, static_cast<int>(20 * ratio));
    QCOMPARE(Silhouette(image), Silhouette(atOne));
}

// The picture made afresh at another ratio and drawn again shows what the
// same drawing shows when made at that ratio from the start, also after
// shapes drawn over one another and over the whole picture.
void TestCanvas::drawnAgainAtAnotherRatio()
{
    const auto drawing = [](TCanvas& canvas) {
        canvas.BrushColor = Green;
        canvas.Ellipse(2, 2, 30, 30);
        canvas.BrushColor = Black;
        canvas.Rectangle(0, 0, 40, 30);
        for (const QColor& colour : {White, Green, QColor(Qt::red)}) {
            canvas.BrushColor = colour;
            canvas.Ellipse(4, 5, 24, 25);
            canvas.BrushColor = QColor(Qt::yellow);
            canvas.RoundRect(15, 10, 38, 28, 8, 8);
        }
        canvas.BrushColor = Green;
        canvas.Ellipse(24, 25, 4, 5);
    };
    QImage picture = Blank(40, 30);
    TCanvas canvas(picture);
    drawing(canvas);
    for (const double ratio : {2.0, 1.5, 1.0}) {
        picture = Blank(DevicePixels(40, ratio), DevicePixels(30, ratio), ratio);
        canvas.Redraw();

        QImage direct = Blank(DevicePixels(40, ratio), DevicePixels(30, ratio), ratio);
        TCanvas fresh(direct);
        drawing(fresh);
        QCOMPARE(picture, direct);
    }

    canvas.Forget();
    picture = Blank(40, 30);
    canvas.Redraw();
    QCOMPARE(picture, Blank(40, 30));
}

// A window of hover controls with a log of what they were told.
class HoverFixture {
public:
    HoverFixture()
    {
        window.setGeometry(100, 100, 300, 100);
        a = Make("A", {0, 0, 60, 60});
        b = Make("B", {150, 0, 60, 60});
        // Created last, so it lies on top of A's right half.
        top = Make("Top", {30, 0, 60, 60});
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    TImagePlus* Make(const QString& name, const QRect& geometry)
    {
        auto* control = new TImagePlus(&window);
        control->setObjectName(name);
        control->setGeometry(geometry);
        const auto record = [this](const char* what) {
            return [this, what](TImagePlus* sender) { log << QString("%1 %2").arg(what, sender->objectName()); };
        };
        control->OnMouseEnter = record("enter");
        control->OnMouseLeave = record("leave");
        control->OnClick = record("click");
        control->OnDblClick = record("dblclick");
        return control;
    }

    void MoveTo(QPoint pos)
    {
        QTest::mouseMove(&window, pos);
    }

    QStringList TakeLog()
    {
        QStringList taken;
        taken.swap(log);
        return taken;
    }

    QWidget window;
    TImagePlus* a = nullptr;
    TImagePlus* b = nullptr;
    TImagePlus* top = nullptr;
    bool exposed = false;
    QStringList log;
};

class TestImagePlus : public QObject {
    Q_OBJECT
private slots:
    void pictureIsMadeAtTheControlsSizeAndShownAsDrawn();
    void pictureFilesAreLoadedOnEnterAndLeave();
    void pointerIsInTheTopmostVisibleControl();
    void hidingOrShowingUnderTheRestingPointer();
    void clicks();
    void doubleClicks();
    void doubleClickAfterTheFirstClickHidTheControl();
    void hoverFollowsADrag();
};

void TestImagePlus::pictureIsMadeAtTheControlsSizeAndShownAsDrawn()
{
    QWidget window;
    TImagePlus control(&window);
    control.resize(40, 30);
    QVERIFY(control.Picture().isNull());

    TCanvas& canvas = control.Canvas();
    QCOMPARE(control.Picture().size(), QSize(40, 30));
    canvas.BrushColor = Green;
    canvas.Rectangle(0, 0, 40, 30);

    // Later size changes keep the picture that was drawn.
    control.resize(60, 50);
    QCOMPARE(control.Canvas().BrushColor, Green);
    QCOMPARE(control.Picture().size(), QSize(40, 30));
    const QImage shown = control.grab().toImage();
    QCOMPARE(shown.pixelColor(20, 15), Green);
    QCOMPARE(shown.pixelColor(39, 29), Black);
}

void TestImagePlus::pictureFilesAreLoadedOnEnterAndLeave()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("enter.png");
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(file));

    HoverFixture f;
    QVERIFY(f.exposed);
    f.a->Canvas().Rectangle(0, 0, 60, 60);
    const QImage drawn = f.a->Picture();
    f.a->LeaveImage = dir.filePath("missing.png");
    f.a->EnterImage = file;

    f.MoveTo({5, 30});
    QCOMPARE(f.a->Picture().size(), QSize(10, 10));
    QCOMPARE(f.a->Picture().pixelColor(5, 5), QColor(Qt::red));
    // A file that cannot be read leaves the picture; the handler still runs.
    f.MoveTo({120, 30});
    QCOMPARE(f.a->Picture().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(f.TakeLog(), QStringList({"enter A", "leave A"}));

    // Without files, entering and leaving change nothing by themselves.
    f.b->Canvas().Rectangle(0, 0, 60, 60);
    const QImage before = f.b->Picture();
    f.MoveTo({180, 30});
    f.MoveTo({120, 30});
    QCOMPARE(f.b->Picture(), before);
}

void TestImagePlus::pointerIsInTheTopmostVisibleControl()
{
    HoverFixture f;
    QVERIFY(f.exposed);
    f.MoveTo({5, 30});
    QCOMPARE(f.TakeLog(), QStringList({"enter A"}));
    // Where Top covers A, the pointer is in Top: A is left first.
    f.MoveTo({40, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave A", "enter Top"}));
    f.MoveTo({5, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave Top", "enter A"}));
    f.MoveTo({120, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave A"}));

    // Disabled controls are entered and left all the same.
    f.b->setEnabled(false);
    f.MoveTo({180, 30});
    f.MoveTo({120, 30});
    QCOMPARE(f.TakeLog(), QStringList({"enter B", "leave B"}));
}

void TestImagePlus::hidingOrShowingUnderTheRestingPointer()
{
    HoverFixture f;
    QVERIFY(f.exposed);
    f.MoveTo({40, 30});
    f.TakeLog();

    f.top->hide();
    QCOMPARE(f.TakeLog(), QStringList({"leave Top", "enter A"}));
    f.top->show();
    QCOMPARE(f.TakeLog(), QStringList({"leave A", "enter Top"}));

    // With nothing beneath it, a control hidden and shown again is left once
    // and entered once.
    f.MoveTo({180, 30});
    f.TakeLog();
    f.b->hide();
    QCOMPARE(f.TakeLog(), QStringList({"leave B"}));
    f.b->show();
    QCOMPARE(f.TakeLog(), QStringList({"enter B"}));
}

void TestImagePlus::clicks()
{
    HoverFixture f;
    QVERIFY(f.exposed);
    QWindow* window = f.window.windowHandle();
    f.MoveTo({180, 30});
    f.TakeLog();

    QTest::mouseClick(window, Qt::LeftButton, {}, {180, 30});
    QCOMPARE(f.TakeLog(), QStringList({"click B"}));
    QTest::mouseClick(window, Qt::RightButton, {}, {180, 30});
    QCOMPARE(f.TakeLog(), QStringList());

    // Released outside, it is no click.
    QTest::mousePress(window, Qt::LeftButton, {}, {180, 30});
    QTest::mouseRelease(window, Qt::LeftButton, {}, {250, 30});
    QVERIFY(!f.TakeLog().contains("click B"));

    // A hidden control receives no clicks.
    f.MoveTo({180, 30});
    f.b->hide();
    f.TakeLog();
    QTest::mouseClick(window, Qt::LeftButton, {}, {180, 30});
    QCOMPARE(f.TakeLog(), QStringList());
}

void TestImagePlus::doubleClicks()
{
    HoverFixture f;
    QVERIFY(f.exposed);
    f.MoveTo({180, 30});
    f.TakeLog();

    // The first release is the click, the second press the double click;
    // the release ending it is nothing more.
    QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, {}, {180, 30});
    QCOMPARE(f.TakeLog(), QStringList({"click B", "dblclick B"}));
}

void TestImagePlus::doubleClickAfterTheFirstClickHidTheControl()
{
    HoverFixture f;
    QVERIFY(f.exposed);
    f.top->OnClick = [&](TImagePlus*) {
        f.log << "click Top";
        f.top->hide();
    };
    f.MoveTo({40, 30});
    f.TakeLog();

    // A, now under the pointer, sees the second press of the double click
    // first: for A it is a plain click, not a double click.
    QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, {}, {40, 30});
    QCOMPARE(f.TakeLog(), QStringList({"click Top", "leave Top", "enter A", "click A"}));
}

void TestImagePlus::hoverFollowsADrag()
{
    HoverFixture f;
    QVERIFY(f.exposed);
    QWindow* window = f.window.windowHandle();
    f.MoveTo({180, 30});
    f.TakeLog();

    // With the button held, B keeps the pointer; the others hear of it all
    // the same, and the release over A is no click of either.
    QTest::mousePress(window, Qt::LeftButton, {}, {180, 30});
    QTest::mouseMove(window, {120, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave B"}));
    QTest::mouseMove(window, {5, 30});
    QCOMPARE(f.TakeLog(), QStringList({"enter A"}));
    QTest::mouseMove(window, {40, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave A", "enter Top"}));
    QTest::mouseMove(window, {5, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave Top", "enter A"}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, {5, 30});
    QCOMPARE(f.TakeLog(), QStringList());

    // After the drag hover goes on as before.
    QTest::mouseMove(window, {180, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave A", "enter B"}));
    // Back onto the control pressed, and released there: a click.
    QTest::mousePress(window, Qt::LeftButton, {}, {180, 30});
    QTest::mouseMove(window, {5, 30});
    QTest::mouseMove(window, {185, 30});
    QTest::mouseRelease(window, Qt::LeftButton, {}, {185, 30});
    QCOMPARE(f.TakeLog(), QStringList({"leave B", "enter A", "leave A", "enter B", "click B"}));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestCanvas canvas;
    TestImagePlus imagePlus;
    return QTest::qExec(&canvas, argc, argv) | QTest::qExec(&imagePlus, argc, argv);
}

#include "ImagePlus_test.moc"
