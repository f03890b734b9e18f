#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// The named child of a dialog; a missing one is a broken test, not a
// failing one.
template <class T>
T& Child(const QObject& root, const char* name)
{
    T* child = root.findChild<T*>(QString::fromLatin1(name));
    if (!child) {
        std::fprintf(stderr, "no child %s\n", name);
        std::abort();
    }
    return *child;
}

// Types text as key presses, one per code point, Polish letters and emoji
// included (QTest's own helper passes Latin-1 only).
inline void Type(QWidget& widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

inline void Paste(QWidget& widget, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
}

// Empties a field the way a user does: select all, then delete.
inline void Erase(QWidget& widget)
{
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Backspace);
}

inline QPoint Centre(const QWidget& widget)
{
    return widget.rect().center();
}

// Centred over the window, but for the rounding of odd sizes.
inline bool IsCentredOn(const QWidget& dialog, const QWidget& window)
{
    const QPoint offset = dialog.frameGeometry().center() - window.frameGeometry().center();
    return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
}
