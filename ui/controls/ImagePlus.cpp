#include "ui/controls/ImagePlus.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A screen reader presses a control that takes clicks as a click does.
class TImagePlusAccessible : public QAccessibleWidget {
public:
    explicit TImagePlusAccessible(TImagePlus* control) : QAccessibleWidget(control) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Control().OnClick)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && Control().OnClick && Control().isVisible())
            Control().OnClick(&Control());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TImagePlus& Control() const { return *static_cast<TImagePlus*>(widget()); }
};

QAccessibleInterface* ImagePlusAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TImagePlus::staticMetaObject.className()))
        return nullptr;
    return new TImagePlusAccessible(static_cast<TImagePlus*>(object));
}

QImage BlankPicture(QSize size, double ratio)
{
    QImage picture(DevicePixels(size.width(), ratio), DevicePixels(size.height(), ratio),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    return picture;
}

} // namespace

TImagePlus::TImagePlus(QWidget* parent) : QWidget(parent)
{
    canvas_.OnChange = [this] { update(); };
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(ImagePlusAccessible);
}

TCanvas& TImagePlus::Canvas()
{
    if (picture_.isNull()) {
        pictureSize_ = size();
        picture_ = BlankPicture(pictureSize_, devicePixelRatio());
    }
    return canvas_;
}

void TImagePlus::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    // On a screen of another pixel ratio the drawing is made again at its grid.
    if (!loaded_ && picture_.devicePixelRatio() != devicePixelRatio()) {
        picture_ = BlankPicture(pictureSize_, devicePixelRatio());
        canvas_.Redraw();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TImagePlus::enterEvent(QEnterEvent*)
{
    ToolkitSays(true);
}

void TImagePlus::leaveEvent(QEvent*)
{
    ToolkitSays(false);
}

void TImagePlus::ToolkitSays(bool inside)
{
    const bool toldByDrag = dragSaid_ == inside;
    dragSaid_.reset();
    if (!toldByDrag)
        NotifyPointer(inside);
}

void TImagePlus::DragSays(bool inside)
{
    dragSaid_ = inside;
    NotifyPointer(inside);
}

void TImagePlus::NotifyPointer(bool inside)
{
    if (inside) {
        Notify(EnterImage, OnMouseEnter);
    } else {
        // A double click needs its first press on this control.
        mayDoubleClick_ = false;
        Notify(LeaveImage, OnMouseLeave);
    }
}

// The toolkit sends every move of a drag to the control pressed and tells no
// other control of the pointer until the release. Hover follows the pointer
// all the same: the control it is in is entered, the one left is left.
void TImagePlus::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !pressed_)
        return;
    QWidget* window = this->window();
    auto* under = qobject_cast<TImagePlus*>(window->childAt(mapTo(window, event->position().toPoint())));
    if (under == dragOver_)
        return;
    if (dragOver_)
        dragOver_->DragSays(false);
    if (under)
        under->DragSays(true);
    dragOver_ = under;
}

void TImagePlus::Notify(const QString& imageFile, const TNotifyEvent& handler)
{
    // A file that cannot be read leaves the picture as it is.
    if (!imageFile.isEmpty()) {
        if (QImage loaded(imageFile); !loaded.isNull()) {
            picture_ = loaded.convertToFormat(QImage::Format_RGB32);
            loaded_ = true;
            canvas_.Forget();
            update();
        }
    }
    if (handler)
        handler(this);
}

void TImagePlus::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    dragOver_ = this;
    mayDoubleClick_ = true;
    swallowRelease_ = false;
}

void TImagePlus::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = pressed_ && !swallowRelease_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    dragOver_ = nullptr;
    swallowRelease_ = false;
    if (click && OnClick)
        OnClick(this);
}

// Qt sends press, release, double click, release. A double click event that
// is this control's first (the control that took the first click has gone)
// counts as a plain press.
void TImagePlus::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!mayDoubleClick_) {
        mousePressEvent(event);
        return;
    }
    mayDoubleClick_ = false;
    swallowRelease_ = true;
    if (OnDblClick)
        OnDblClick(this);
}
