/*
 * Places labels one at a time, in request order, each at the first of six spots around its mark
 * that lies wholly inside `area` and overlaps none of the boxes already placed. An earlier request
 * therefore always wins a contested spot, and a label with no free spot keeps an empty result
 * instead of being forced somewhere.
 */
#include "app/label_layout.hpp"

#include <array>

namespace distorsia::app {

std::vector<std::optional<QRectF>> PlaceLabels(const std::vector<LabelRequest>& requests, const QRectF& area, double gap)
{
    // `placed` has one slot per request, left empty until a spot is found; `taken` holds only
    // boxes actually placed, so a refused label blocks nothing.
    std::vector<std::optional<QRectF>> placed(requests.size());
    std::vector<QRectF> taken;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const QPointF m = requests[i].mark;
        const double w = requests[i].size.width();
        const double h = requests[i].size.height();
        // Above first (the line itself runs down from the mark), right then left; then below;
        // then level with the mark.
        const std::array<QPointF, 6> topLefts = {
            QPointF(m.x() + gap, m.y() - gap - h), QPointF(m.x() - gap - w, m.y() - gap - h),
            QPointF(m.x() + gap, m.y() + gap),     QPointF(m.x() - gap - w, m.y() + gap),
            QPointF(m.x() + gap, m.y() - h / 2),   QPointF(m.x() - gap - w, m.y() - h / 2)};
        for (const QPointF& topLeft : topLefts) {
            const QRectF box(topLeft, requests[i].size);
            if (!area.contains(box))
                continue;
            // Any overlap with a box placed earlier rules this spot out. QRectF::intersects needs
            // a shared area, so boxes that only touch along an edge both stay.
            bool clear = true;
            for (const QRectF& other : taken)
                clear = clear && !box.intersects(other);
            if (clear) {
                taken.push_back(box);
                placed[i] = box;
                break;
            }
        }
    }
    return placed;
}

} // namespace distorsia::app
