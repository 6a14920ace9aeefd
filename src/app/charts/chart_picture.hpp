#pragma once
// Inside the chart layer only: a plot drawn off the screen, at a size of its own, for a file or
// the clipboard; the plot on the screen is laid out for the screen again afterwards.
#include <QImage>
#include <QSize>

class QCustomPlot;
class QPaintDevice;

namespace distorsia::app {

// The plot drawn at `size` pixels on a white background, as it looks now (items, key, appearance).
QImage PlotImage(QCustomPlot& plot, QSize size);

// The same drawn as vectors on a device whose size is `size` (SVG and PDF generators).
void PaintPlot(QCustomPlot& plot, QPaintDevice& device, QSize size);

} // namespace distorsia::app
