#pragma once
// Where a note inside a plotting area covers the least of what is drawn there.
#include <QPointF>
#include <QSizeF>

#include <span>

namespace distorsia::app {

// In order of preference: a tie goes to the first.
enum class Corner { BottomRight, TopLeft, BottomLeft, TopRight };

// The corner of the unit square (x to the right, y downward, both from 0 to 1) where a box of
// `box` (in the same fractions) holds the fewest of `points`.
Corner EmptiestCorner(std::span<const QPointF> points, QSizeF box);

} // namespace distorsia::app
