#include "charts/label_layout.hpp"

#include <array>

namespace distorsia::app {
namespace {

bool ClearOf(const QRectF& box, const std::vector<QRectF>& others)
{
    for (const QRectF& other : others)
        if (box.intersects(other))
            return false;
    return true;
}

} // namespace

std::vector<std::optional<QRectF>> PlaceLabels(const std::vector<LabelRequest>& requests, const QRectF& area, double gap,
                                               const std::vector<QRectF>& obstacles)
{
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
        // A place clear of the other marks too if there is one; else one that covers a mark
        // but no name, since a strong line unnamed is worse than a ring hidden.
        for (bool avoidMarks : {true, false}) {
            for (const QPointF& topLeft : topLefts) {
                const QRectF box(topLeft, requests[i].size);
                if (area.contains(box) && ClearOf(box, taken) && (!avoidMarks || ClearOf(box, obstacles))) {
                    placed[i] = box;
                    break;
                }
            }
            if (placed[i])
                break;
        }
        if (placed[i])
            taken.push_back(*placed[i]);
    }
    return placed;
}

} // namespace distorsia::app
