#include "ui/study/GameChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int Margin = 6;
// Short games are not stretched across the whole width.
constexpr int LeastDiscs = 12;
constexpr int MostHeight = 42;

const QColor BlunderRed{220, 0, 0};
const QColor MistakeOrange{245, 140, 0};

} // namespace

TGameChart::TGameChart(QWidget* parent) : QWidget(parent)
{
    setObjectName("analysisChart");
    setAccessibleName("Wykres gry");
    setFocusPolicy(Qt::NoFocus);
}

void TGameChart::SetPoints(std::vector<TPoint> points)
{
    points_ = std::move(points);
    update();
}

void TGameChart::SetReviewed(std::optional<int> discs)
{
    reviewed_ = discs;
    update();
}

int TGameChart::X(int discs) const
{
    const int span = std::max(LeastDiscs, static_cast<int>(points_.size()) - 1);
    return Margin + discs * (width() - 2 * Margin) / span;
}

// A win however late stands clear of the draw's middle line.
int TGameChart::Y(int height) const
{
    const double half = (this->height() - 2 * Margin) / 2.0;
    const double middle = Margin + half;
    if (height == 0)
        return static_cast<int>(middle);
    const double share = 0.25 + 0.75 * std::abs(height) / MostHeight;
    return static_cast<int>(std::lround(middle - (height > 0 ? 1 : -1) * share * half));
}

QPoint TGameChart::Place(int discs) const
{
    const auto& height = points_[static_cast<std::size_t>(discs)].height;
    return {X(discs), Y(height.value_or(0))};
}

void TGameChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    painter.drawLine(Margin, Y(0), width() - Margin, Y(0));
    if (reviewed_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawLine(X(*reviewed_), 0, X(*reviewed_), height());
    }
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    QPainterPath line;
    bool drawing = false;
    for (std::size_t n = 0; n < points_.size(); ++n) {
        if (!points_[n].height) {
            drawing = false;
            continue;
        }
        const QPoint at = Place(static_cast<int>(n));
        drawing ? line.lineTo(at) : line.moveTo(at);
        drawing = true;
    }
    painter.drawPath(line);
    for (std::size_t n = 0; n < points_.size(); ++n) {
        if (!points_[n].height)
            continue;
        const QPoint at = Place(static_cast<int>(n));
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Text));
        painter.drawEllipse(at, 2, 2);
        const engine::MoveClass made = points_[n].made;
        if (made == engine::MoveClass::Blunder || made == engine::MoveClass::Mistake) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(made == engine::MoveClass::Blunder ? BlunderRed : MistakeOrange, 2));
            painter.drawEllipse(at, 5, 5);
        }
    }
}

// The nearest position left or right of the click.
void TGameChart::mousePressEvent(QMouseEvent* event)
{
    if (points_.empty() || event->button() != Qt::LeftButton)
        return;
    int nearest = 0;
    for (int n = 1; n < static_cast<int>(points_.size()); ++n)
        if (std::abs(X(n) - event->position().x()) < std::abs(X(nearest) - event->position().x()))
            nearest = n;
    emit ReviewAsked(nearest);
}
