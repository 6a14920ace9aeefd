#pragma once
// Inside the chart layer only: a graph's points written over its own storage, and the ranges
// QCustomPlot's rescaling would find in them gathered on the way, so that a new trace costs one
// pass over its points and fitting the axes reads none of them again.
#include <qcustomplot.h>

#include <optional>
#include <vector>

namespace distorsia::app {

// What QCPDataContainer::keyRange and valueRange find in a graph's points (both axes linear):
// the keys of the first and the last point whose value is a number, and the lowest and highest
// value that is one. Nothing for a graph without such a point.
struct GraphRanges {
    std::optional<QCPRange> key;
    std::optional<QCPRange> value;
};

// How the values are drawn: as they are, or in dBV (see analysis/db_scale.hpp).
enum class ShownValues { AsGiven, Dbv };

// Writes the points (xs[i], ys[i] as shown) into `data`, in place when it already holds as many;
// xs is in ascending order, as a trace's is, and as long as ys.
GraphRanges FillGraph(QCPGraphDataContainer& data, const std::vector<double>& xs, const std::vector<double>& ys,
                      ShownValues shown);

// Sets `axis` as QCPAbstractPlottable::rescaleKeyAxis and rescaleValueAxis set it for a plottable
// whose points span `found`: the axis grows to cover the range already shown with onlyEnlarge,
// and a range of zero width keeps the axis's span, centred on it. Nothing found: unchanged.
void FitAxisTo(QCPAxis& axis, const std::optional<QCPRange>& found, bool onlyEnlarge);

} // namespace distorsia::app
