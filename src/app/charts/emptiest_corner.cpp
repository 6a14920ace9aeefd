/*
 * For each corner of the unit square, counts the points inside a box of the given size set in that
 * corner, and returns the corner with the fewest; on a tie, the earlier one in preference order
 * wins.
 */
#include "charts/emptiest_corner.hpp"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cstddef>

namespace distorsia::app {

Corner EmptiestCorner(std::span<const QPointF> points, QSizeF box)
{
    // The size is clamped to 1 so each box stays inside the square; at full size the four boxes
    // are the same and the tie gives BottomRight.
    const double w = std::min(box.width(), 1.0);
    const double h = std::min(box.height(), 1.0);
    constexpr std::array corners{Corner::BottomRight, Corner::TopLeft, Corner::BottomLeft, Corner::TopRight};
    const std::array<QRectF, 4> boxes{QRectF(1.0 - w, 1.0 - h, w, h), QRectF(0.0, 0.0, w, h), QRectF(0.0, 1.0 - h, w, h),
                                      QRectF(1.0 - w, 0.0, w, h)};
    std::array<std::size_t, 4> covered{};
    for (const QPointF& p : points)
        for (std::size_t c = 0; c < boxes.size(); ++c)
            if (boxes[c].contains(p))
                ++covered[c];
    const auto emptiest = std::min_element(covered.begin(), covered.end()); // the first of equals
    return corners[static_cast<std::size_t>(emptiest - covered.begin())];
}

} // namespace distorsia::app
