#pragma once
// Inside the chart layer only: a plot drawn off the screen, at a size of its own, for a file or
// the clipboard; the plot on the screen is laid out for the screen again afterwards.
#include <QImage>
#include <QSize>

class QCustomPlot;
class QCPPainter;
class QPaintDevice;
class QRectF;

namespace distorsia::app {

// How much larger than on the screen a picture of `size` pixels draws its fonts, line widths
// and marks, for a chart of `screen` pixels on the screen: the smaller of the two sides' ratios,
// so that the picture holds the screen's layout, enlarged, and never crowds it on either side.
// 1 for a chart without a size yet.
double PictureScale(QSize size, QSize screen);

// The plot drawn at `size` pixels on a white background, as it looks now (items, key,
// appearance), laid out at `size` / `scale` and magnified by `scale`.
QImage PlotImage(QCustomPlot& plot, QSize size, double scale);

// The same drawn as vectors on a device whose size is `size` (SVG and PDF generators).
void PaintPlot(QCustomPlot& plot, QPaintDevice& device, QSize size, double scale);

// The same drawn as vectors into `box` of a page `painter` already paints (in the device's
// units), laid out at the box's size / `scale` and magnified by `scale`; lines never thinner
// than one unit before the scale. The painter's state is as it was afterwards.
void PaintPlotInBox(QCustomPlot& plot, QCPPainter& painter, const QRectF& box, double scale);

} // namespace distorsia::app
