#pragma once
// Inside the chart layer only: what the plot's mouse asks of the chart it belongs to. The plot
// (chart_plot.hpp) sees this interface and nothing of the chart view, which implements it.
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

namespace distorsia::app {

class ChartMouse {
public:
    // The wheel: each axis in `axes` scaled by `factor` around the value under `centre`.
    virtual void WheelZoom(Qt::Orientations axes, double factor, QPoint centre) = 0;
    // A left drag moves the ranges: the view is the user's own from now on.
    virtual void Panned() = 0;
    // A right drag's rectangle, in the plot's pixels.
    virtual void RectangleZoom(const QRect& rect) = 0;
    // A double click: every point in view again.
    virtual void WholeViewAsked() = 0;
    // The pointer over pixel column `pixelX`, and the pointer gone while the chart has no focus.
    virtual void PointerAt(int pixelX) = 0;
    virtual void PointerLeft() = 0;
    // A left click that dragged nothing, at `pixel`.
    virtual void Clicked(QPoint pixel) = 0;
    // The tooltip at `pixel`; empty for none.
    virtual QString TipAt(QPoint pixel) const = 0;
    // A left press at `pixel`: whether it took hold of a handle, whose drag the moves and the
    // release below then are (no pan, no readout, no click).
    virtual bool GrabHandle(QPoint pixel) = 0;
    virtual void DragHandleTo(QPoint pixel) = 0;
    virtual void DropHandle() = 0;

protected:
    ~ChartMouse() = default;
};

} // namespace distorsia::app
