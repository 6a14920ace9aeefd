#pragma once
// Inside the chart layer only: a chart's series, shared by the view and its readout.
#include "charts/chart_graph_fill.hpp"
#include "charts/quantity.hpp"

#include <QColor>
#include <QString>

#include <vector>

namespace distorsia::app {

struct ChartSeries {
    QCPGraph* graph;
    QString name;
    QColor colour;
    std::vector<double> xs, ys; // as last shown, in the trace's own unit
    GraphRanges ranges;         // of the points as drawn, found while filling the graph
};

// The name of series `index`'s values: its own where the chart has several named series, else
// the vertical quantity's.
QString ValuesName(const std::vector<ChartSeries>& series, std::size_t index, const Quantity& y);

// Whether points in ascending x reach from x's left to its right (or stand on it).
bool Covers(const std::vector<double>& xs, double x);

} // namespace distorsia::app
