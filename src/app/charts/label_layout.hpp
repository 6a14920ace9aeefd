#pragma once
// Where the names of a chart's marks go so that none hides another: strongest mark first, each
// name in the first of a few places beside its mark that stays inside the plotting area and
// clear of every name placed before it, and of the marks themselves where it can; a name with
// no such place is left out. Pixels only:
// the chart layer turns its marks into pixels first.
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace distorsia::app {

struct LabelRequest {
    QPointF mark; // pixels
    QSizeF size;  // of the name's box, pixels
};

// One entry per request, in the same order (which is the order of priority): the box given to
// the name, or nothing where it found no room. `gap` is the distance in pixels between a mark
// and its name's box; a name covers one of `obstacles` (the marks' drawings, which a gap
// larger than them keeps clear of their own names) only where no other place is left.
std::vector<std::optional<QRectF>> PlaceLabels(const std::vector<LabelRequest>& requests, const QRectF& area, double gap,
                                               const std::vector<QRectF>& obstacles = {});

} // namespace distorsia::app
