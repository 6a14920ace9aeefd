#pragma once
// What a window hands the chart layer to mark lines on a spectrum, and where the chart wrote
// their names: plain values, no drawing.
#include <QRectF>
#include <QString>

namespace distorsia::app {

// A mark at (x, y) named `name`; y in the unit of the chart's traces (volts on the spectrum,
// also in the level view, where the chart shows it in dBV).
struct LineMark {
    double x = 0.0;
    double y = 0.0;
    QString name;
    // The name opened, several lines, shown in its place once the name is clicked and as its
    // tooltip; empty where the name says everything.
    QString detail = {};
};

// A name as the chart wrote it: its box in the control's pixels.
struct PlacedLabel {
    QString name; // the mark's name, or its detail while opened
    QRectF box;
    double x = 0.0; // of the mark
    bool opened = false;
};

} // namespace distorsia::app
