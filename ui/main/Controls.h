#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// Small makers of the main window's fonts, labels and buttons.

inline const QColor WhiteColor{255, 255, 255};

QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);
QFont WithPixelSize(QFont font, int pixels);
QFont WithPointSize(QFont font, int points);

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
// White on the black corner, also when raised under the pointer.
void SetLightOnBlack(QWidget* button);

// Sized once the layout, and with it the font, is chosen.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint pos, const QFont& font);
// A flat button that never takes the keyboard.
QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                        const QFont& font);

// A message wider than the room right of it breaks between words.
void FitMessage(QLabel* label);
void PlaceLabel(QLabel* label, QPoint pos, int pixels);
