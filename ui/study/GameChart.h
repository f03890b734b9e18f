#pragma once

#include "engine/move_class.h"

#include <QWidget>

#include <optional>
#include <vector>

// The game as a line of its positions' exact values for the first player,
// from the empty board to now: up the first player wins, the sooner the
// higher, the middle a draw, down the second player wins. The discs short
// of best play are ringed; a click on a position asks to review it.
class TGameChart : public QWidget {
    Q_OBJECT
public:
    // One position's point: its height as FirstPlayerHeight gives it, none
    // while it is worked out, and the class of the disc that made it.
    struct TPoint {
        std::optional<int> height;
        engine::MoveClass made = engine::MoveClass::Best;
    };

    explicit TGameChart(QWidget* parent = nullptr);

    void SetPoints(std::vector<TPoint> points);
    const std::vector<TPoint>& Points() const { return points_; }
    // The position reviewed, drawn as a line across; none for the game as it stands.
    void SetReviewed(std::optional<int> discs);
    // Where position `discs` is drawn.
    QPoint Place(int discs) const;

signals:
    void ReviewAsked(int discs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int X(int discs) const;
    int Y(int height) const;

    std::vector<TPoint> points_;
    std::optional<int> reviewed_;
};
