#include "charts/chart_graph_fill.hpp"

#include "analysis/db_scale.hpp"

#include <cmath>
#include <limits>

namespace distorsia::app {
namespace {

template <class Shown>
GraphRanges Fill(QCPGraphDataContainer& data, const std::vector<double>& xs, const std::vector<double>& ys, Shown shown)
{
    const std::size_t count = xs.size();
    const QCPGraphDataContainer::iterator points = data.begin();
    // The lowest and highest values that are numbers, as QCPDataContainer::valueRange finds
    // them: a NaN compares false and is passed over, and of equal values the first one stays.
    double lower = std::numeric_limits<double>::infinity();
    double upper = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < count; ++i) {
        const double value = shown(ys[i]);
        points[i].key = xs[i];
        points[i].value = value;
        lower = value < lower ? value : lower;
        upper = value > upper ? value : upper;
    }
    // The keys: the first and the last point whose value is a number (QCPDataContainer::keyRange).
    std::size_t first = 0;
    while (first < count && std::isnan(points[first].value))
        ++first;
    if (first == count)
        return {};
    std::size_t last = count - 1;
    while (std::isnan(points[last].value))
        --last;
    return {QCPRange(xs[first], xs[last]), QCPRange(lower, upper)};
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
