#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QWidget;

// Words for the ear: the marks a screen reader names at its usual
// punctuation level (a colon, a semicolon, a dash, brackets) give way to
// pauses or go; the words shown keep them.
QString ForTheEar(QString text);

// One thing said: the object whose name a screen reader speaks.
class TAnnouncement : public QObject {
    Q_OBJECT
public:
    TAnnouncement(QWidget& board, int place, QObject* parent);

    QWidget& Board() const { return board_; }
    // Its place in the ring, which sets it apart from the others.
    int Place() const { return place_; }
    QString Text;
    bool Current = false;

private:
    QWidget& board_;
    int place_;
};

// Tells a screen reader what happens on the board, as it happens. Qt 6.4
// has no announcements, and tells a change of a name or a description
// without the new words, so a reader says nothing of it; what it does speak
// is the name of each object that takes the focus. The words come as such
// objects of their own, several in turn: a reader stays silent when the
// focus moves to where it already is, and it passes over focus events that a
// later one has overtaken, so the next words must not come from the last
// object it spoke. A reader takes objects of the same role, name and extents
// for one, so each has extents of its own: the same words twice are said twice. They take the focus over from the board while the board
// has the keyboard; otherwise the last words wait for the board's focus to
// come back. A reader walking the window's tree does not meet them.
class TAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget& board);

    // Whether a screen reader listens; a test may stand in for one.
    std::function<bool()> Listening = &QAccessible::isActive;

    // Nothing happens while no screen reader listens.
    void Say(const QString& text);
    // The board has taken the keyboard focus: the last words again if a menu
    // or a dialog kept them from the reader, nothing if they were heard.
    void BoardFocused();

    // The words said last, and the object that says them.
    const QString& Said() const { return Current().Text; }
    QObject* Saying() const { return voices_[current_]; }

private:
    const TAnnouncement& Current() const { return *voices_[current_]; }
    void Tell();

    QWidget& board_;
    std::array<TAnnouncement*, 8> voices_{};
    std::size_t current_ = 0;
    bool told_ = false;
};
