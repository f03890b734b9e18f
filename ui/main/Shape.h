#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A filled shape with an outline, drawn over the whole control.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum class TKind { Rectangle, RoundRect };

    TShape(TKind kind, QWidget* parent);

    void SetColors(const QColor& brush, const QColor& pen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void Draw();

    TKind kind_;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    QImage picture_;
};
