#include "ui/motion/Fall.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells per square millisecond: s = g t^2 / 2.
constexpr double Gravity = 2.0 * LongestFallCells / (LongestFallMs * LongestFallMs);

} // namespace

double FallMs(int cells)
{
    return std::sqrt(2.0 * std::max(0, cells) / Gravity);
}

double Fallen(double ms, int cells)
{
    const double t = std::max(0.0, ms);
    return std::min<double>(cells, Gravity * t * t / 2.0);
}
