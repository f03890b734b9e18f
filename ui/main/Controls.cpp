#include "ui/main/Controls.h"

#include "ui/main/Drawing.h"

#include <QLabel>
#include <QToolButton>
#include <QWidget>

QFont PixelFont(const QString& family, int pixels, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont WithPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

QFont WithPointSize(QFont font, int points)
{
    font.setPointSize(points);
    return font;
}

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void SetLightOnBlack(QWidget* button)
{
    SetColor(button, QPalette::ButtonText, WhiteColor);
    SetColor(button, QPalette::Button, BlackColor);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint pos, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->move(pos);
    return label;
}

QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                        const QFont& font)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setFont(font);
    button->setGeometry(geometry);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void FitMessage(QLabel* label)
{
    const int room = label->parentWidget()->width() - label->x() - 4;
    label->setWordWrap(false);
    label->adjustSize();
    if (label->width() > room) {
        label->setWordWrap(true);
        label->resize(room, label->heightForWidth(room));
    }
}

void PlaceLabel(QLabel* label, QPoint pos, int pixels)
{
    label->setFont(WithPixelSize(label->font(), pixels));
    label->move(pos);
}
