#pragma once
// What a chart's axes measure, and the titles they give the axes.
#include <QString>

#include <optional>

namespace distorsia::app {

// What an axis measures: "temps" in "s". Its title is "temps (s)".
struct Quantity {
    QString name;
    QString unit;
};

inline QString AxisTitle(const Quantity& quantity)
{
    return quantity.unit.isEmpty() ? quantity.name : quantity.name + QStringLiteral(" (") + quantity.unit + QLatin1Char(')');
}

// What the axes of a chart measure, and whether the vertical one shows the level (dBV) of the
// values.
struct ChartQuantities {
    Quantity x, y;
    std::optional<Quantity> level; // charts without one have no level view
    bool levelView = false;

    bool ShowsLevel() const { return levelView && level.has_value(); }
    // What the vertical axis measures now.
    const Quantity& Vertical() const { return ShowsLevel() ? *level : y; }
    // Where a value of the trace's unit is drawn: itself, or its level in dBV.
    double ShownY(double value) const;
};

} // namespace distorsia::app
