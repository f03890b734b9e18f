// The yardstick for the whole-program figures: the least a Qt Widgets
// program does to show one window. It covers the same area as morvane's
// window, so both put the same number of pixels on the screen, and a click
// turns it from blue to yellow, so that the time from a click to the frame
// showing it is measured the same way for both.
//
// With the argument --text it also shows one line of text in the font of
// morvane's big buttons: what any window with text pays for the font system.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), clicked_ ? QColor(255, 255, 0) : QColor(82, 151, 226));
    }

    void mouseReleaseEvent(QMouseEvent*) override
    {
        clicked_ = !clicked_;
        update();
    }

private:
    bool clicked_ = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Window window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.size() == QSize(1024, 768)) {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(screen);
    } else {
        window.resize(540, 390);
    }
    if (app.arguments().contains("--text")) {
        auto* label = new QLabel("Nowa gra", &window);
        QFont font("Times New Roman");
        font.setPixelSize(43);
        font.setBold(true);
        label->setFont(font);
        label->move(736, 677);
    }
    window.show();
    return app.exec();
}
