#pragma once

class QObject;
class QWidget;

// Children that only decorate their window (a shape, a bevel) are not
// offered to a screen reader as objects to stop at. A window of the
// program's own class, made directly from QWidget or QDialog, leaves its
// marked children out of its accessible children.

// Called first in such a window's constructor: Qt keeps a window's
// accessible interface from the first time it is asked for.
void LeaveOutDecorations();

void MarkDecoration(QWidget& widget);

// An object of such a window that a screen reader meets only as it takes
// the focus (words said as they happen): not among the window's children,
// yet it knows its place in the window.
void MarkFocusOnly(QObject& object);

bool IsDecoration(const QWidget& widget);
