#pragma once
// Inside the chart layer only: the zoom state of a chart's two axes. The axes scale themselves
// to the points until the user zooms, pans or fits; a zoom by rectangle keeps the ranges it
// started from for the undo. The chart shows the "zoom" mark while Marked() holds and fits the
// axes again while Automatic() does; this unit only moves the ranges and keeps the state.
#include <QPoint>
#include <Qt>

class QCPAxis;

namespace distorsia::app {

class ChartZoom {
public:
    // Both axes outlive the zoom; their pixel mapping must be laid out before the calls that
    // take pixels.
    ChartZoom(QCPAxis& x, QCPAxis& y);

    // The axes follow the points: no zoom in force.
    bool Automatic() const { return automatic_; }
    // The user's zoom, pan or fit may leave part of the traces out of view.
    bool Marked() const { return marked_; }

    // The wheel's zoom: each axis in `axes` scaled by `factor` (below 1 magnifies) around the
    // value under `centre`, in pixels. Marked.
    void ScaleAround(Qt::Orientations axes, double factor, QPoint centre);
    // Each axis takes the values under the rectangle's edges (pixels, y downwards); the ranges
    // before the first such zoom are kept for Undo. The mark is left as it is: the 40 x
    // button's zoom says so in its own title.
    void ToPixelRect(int left, int top, int right, int bottom);
    // The horizontal range given (fit to the lines). Marked.
    void ShowXRange(double lower, double upper);
    // Both ranges given exactly (a lesson's framing), no automatic scaling, the mark as `marked`.
    void ShowRanges(double xLower, double xUpper, double yLower, double yUpper, bool marked);
    // The view is the user's own: no automatic scaling, marked.
    void MarkUser();
    // The kept ranges back, automatic scaling, no mark.
    void Undo();
    // Automatic scaling, no mark, nothing kept: the whole view.
    void Reset();

private:
    QCPAxis& x_;
    QCPAxis& y_;
    bool automatic_ = true;
    bool marked_ = false;
    bool rangesKept_ = false;
    double keptX_[2] = {0, 0};
    double keptY_[2] = {0, 0};
};

} // namespace distorsia::app
