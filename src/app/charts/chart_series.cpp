/*
 * Helpers over a chart's series: the name its values go by, and whether ascending x values reach a
 * point.
 */
#include "charts/chart_series.hpp"

namespace distorsia::app {

QString ValuesName(const std::vector<ChartSeries>& series, std::size_t index, const Quantity& y)
{
    const QString& name = series.at(index).name;
    // A lone series, or an unnamed one, takes the vertical quantity's name.
    return series.size() > 1 && !name.isEmpty() ? name : y.name;
}

bool Covers(const std::vector<double>& xs, double x)
{
    // Only the ends are compared, so xs must ascend; empty points cover nothing.
    return !xs.empty() && xs.front() <= x && x <= xs.back();
}

} // namespace distorsia::app
