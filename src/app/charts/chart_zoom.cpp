/*
 * Moves the two axes' ranges and keeps the zoom state the chart reads. ScaleAround and ShowXRange
 * mark the view as the user's; ToPixelRect saves the ranges once so Undo can put them back; Reset
 * forgets them without moving the axes.
 */
#include "charts/chart_zoom.hpp"

#include <qcustomplot.h>

namespace distorsia::app {

ChartZoom::ChartZoom(QCPAxis& x, QCPAxis& y) : x_(x), y_(y) {}

void ChartZoom::ScaleAround(Qt::Orientations axes, double factor, QPoint centre)
{
    if (axes.testFlag(Qt::Horizontal))
        x_.scaleRange(factor, x_.pixelToCoord(centre.x()));
    if (axes.testFlag(Qt::Vertical))
        y_.scaleRange(factor, y_.pixelToCoord(centre.y()));
    MarkUser();
}

void ChartZoom::ToPixelRect(int left, int top, int right, int bottom)
{
    // Only the first rectangle zoom saves the ranges, so after several such zooms Undo still
    // returns to the view from before all of them.
    if (!rangesKept_) {
        keptX_[0] = x_.range().lower;
        keptX_[1] = x_.range().upper;
        keptY_[0] = y_.range().lower;
        keptY_[1] = y_.range().upper;
        rangesKept_ = true;
    }
    automatic_ = false;
    x_.setRange(x_.pixelToCoord(left), x_.pixelToCoord(right));
    // Pixel y grows downward, so the bottom edge gives the lower value.
    y_.setRange(y_.pixelToCoord(bottom), y_.pixelToCoord(top));
}

void ChartZoom::ShowXRange(double lower, double upper)
{
    x_.setRange(lower, upper);
    MarkUser();
}

void ChartZoom::ShowRanges(double xLower, double xUpper, double yLower, double yUpper, bool marked)
{
    x_.setRange(xLower, xUpper);
    y_.setRange(yLower, yUpper);
    automatic_ = false;
    marked_ = marked;
}

void ChartZoom::MarkUser()
{
    automatic_ = false;
    marked_ = true;
}

void ChartZoom::Undo()
{
    // With nothing saved the axes stay where they are, and the automatic flag leaves the refit to
    // the chart.
    if (rangesKept_) {
        x_.setRange(keptX_[0], keptX_[1]);
        y_.setRange(keptY_[0], keptY_[1]);
        rangesKept_ = false;
    }
    automatic_ = true;
    marked_ = false;
}

void ChartZoom::Reset()
{
    rangesKept_ = false;
    automatic_ = true;
    marked_ = false;
}

} // namespace distorsia::app
