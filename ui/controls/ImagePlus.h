#pragma once

#include "ui/controls/Canvas.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class TImagePlus;
using TNotifyEvent = std::function<void(TImagePlus* sender)>;

// A picture control that tells its owner when the pointer enters or leaves
// it. The picture is drawn through the canvas at the screen's pixel ratio and
// shown as drawn; a repaint only copies it to the screen, unless the window
// has moved to a screen of another ratio, where it is drawn again first.
class TImagePlus : public QWidget {
    Q_OBJECT
public:
    explicit TImagePlus(QWidget* parent);

    // Picture files loaded when the pointer enters or leaves; empty for none.
    QString EnterImage;
    QString LeaveImage;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Creates the picture at the control's current size on first use.
    // Picture() holds the screen's pixels: at a ratio of 2 it is twice as
    // wide and high as the control.
    TCanvas& Canvas();
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The toolkit's enter and leave at the release that ends a drag repeat
    // what the drag has told already: they are told once.
    void ToolkitSays(bool inside);
    void DragSays(bool inside);
    void NotifyPointer(bool inside);
    void Notify(const QString& imageFile, const TNotifyEvent& handler);

    QImage picture_;
    // The picture's size in the window's own pixels.
    QSize pictureSize_;
    // The picture came from a file: it has no drawing to make again.
    bool loaded_ = false;
    // What a drag last told of the pointer here, until the toolkit tells it.
    std::optional<bool> dragSaid_;
    // While a press on this control holds the pointer: the control the
    // pointer was last seen in.
    QPointer<TImagePlus> dragOver_;
    TCanvas canvas_{picture_};
    // The left button went down on this control and has not come up yet.
    bool pressed_ = false;
    // This control took the press that a double click event may follow.
    bool mayDoubleClick_ = false;
    // The release that ends a double click is not a click.
    bool swallowRelease_ = false;
};
