/*
 * Turns x and y vectors into QCustomPlot graph points and finds the key and value ranges of the
 * points that will be drawn. In the level view each y becomes dBV first. FitAxisTo then sets an
 * axis from such a range, either exactly or only widening the current view. It also keeps a span
 * when all points sit on one value.
 */
#include "app/chart_graph_fill.hpp"

#include "app/db_scale.hpp"

#include <cmath>

namespace distorsia::app {
namespace {

// Writes each point in place, so data must already hold xs.size() points and ys at least as many
// values. A NaN value is stored but left out of both ranges. The key range runs from the first to
// the last drawn key, which is the full extent only when xs ascend.
template <class Shown>
GraphRanges Fill(QCPGraphDataContainer& data, const std::vector<double>& xs, const std::vector<double>& ys, Shown shown)
{
    GraphRanges ranges;
    double lower = 0, upper = 0;
    std::optional<double> firstKey;
    double lastKey = 0;
    auto point = data.begin();
    for (std::size_t i = 0; i < xs.size(); ++i, ++point) {
        const double value = shown(ys[i]);
        point->key = xs[i];
        point->value = value;
        if (std::isnan(value))
            continue;
        // The comparisons of QCPDataContainer::valueRange, in its order.
        if (!firstKey) {
            firstKey = xs[i];
            lower = upper = value;
        } else {
            if (value < lower)
                lower = value;
            if (value > upper)
                upper = value;
        }
        lastKey = xs[i];
    }
    // All values NaN or no points: both ranges stay empty, and FitAxisTo then leaves the axis
    // alone.
    if (firstKey) {
        ranges.key = QCPRange(*firstKey, lastKey);
        ranges.value = QCPRange(lower, upper);
    }
    return ranges;
}

} // namespace

GraphRanges FillGraph(QCPGraphDataContainer& data, const std::vector<double>& xs, const std::vector<double>& ys,
                      ShownValues shown)
{
    const int count = static_cast<int>(xs.size());
    // Another count takes new storage once; the same count (every request but the first) none.
    if (data.size() != count)
        data.set(QVector<QCPGraphData>(count), true);
    if (shown == ShownValues::Dbv)
        return Fill(data, xs, ys, [](double y) { return ToDbv(y); });
    return Fill(data, xs, ys, [](double y) { return y; });
}

void FitAxisTo(QCPAxis& axis, const std::optional<QCPRange>& found, bool onlyEnlarge)
{
    if (!found)
        return;
    QCPRange range = *found;
    // expand merges in the axis's current range, so the view never shrinks: found [2, 5] on an
    // axis at [0, 4] gives [0, 5].
    if (onlyEnlarge)
        range.expand(axis.range());
    if (!QCPRange::validRange(range)) {
        // Constant points: QCustomPlot keeps the span and centres it on them.
        const double centre = (range.lower + range.upper) * 0.5;
        const double halfSpan = axis.range().size() / 2.0;
        range.lower = centre - halfSpan;
        range.upper = centre + halfSpan;
    }
    axis.setRange(range);
}

} // namespace distorsia::app
