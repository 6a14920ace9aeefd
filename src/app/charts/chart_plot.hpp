#pragma once
// Inside the chart layer only: the QCustomPlot a ChartView draws with, taught the chart's mouse
// rules, and the items of its overlay. No window includes this header.
#include "charts/chart_mouse.hpp"

#include <QPoint>

#include <optional>
#include <qcustomplot.h>

namespace distorsia::app {

// The layer of the readout and the zoom mark (QCustomPlot keeps "overlay" for its own use).
inline constexpr const char* OverlayLayer = "readout";

// The overlay of the chart: the readout, its mark, the zoom mark and the highlight of a line, on
// a buffered layer of their own so that following the mouse redraws them alone, not the traces
// beneath.
class ChartItems {
public:
    explicit ChartItems(QCustomPlot* plot);

    // Created first, so that the readout's texts are drawn over it.
    QCPItemStraightLine* highlightBand;
    QCPItemTracer* highlightRing;
    QCPItemText* readout;
    QCPItemTracer* peakMark;
    QCPItemStraightLine* cursorLine;
    QCPItemText* zoomMark;
};

// QCustomPlot with the chart's own mouse rules: the wheel zooms (Ctrl: horizontal axis only,
// Shift: vertical only), a left drag pans, a right drag zooms to its rectangle, a double click
// shows the whole view, and the readout follows the mouse; what each gesture does is the
// chart's (ChartMouse). It lays itself out only when it draws; the zoom needs the pixel mapping
// first, hence LayOutNow.
class ChartPlot : public QCustomPlot {
public:
    // A child of `owner`, the chart control that takes the focus and the keys for it.
    ChartPlot(QWidget& owner, ChartMouse& mouse);

    void LayOutNow();
    // The layout again for the viewport set now (a picture's while one is drawn).
    void LayOutAgain() { updateLayout(); }
    // The overlay alone once the chart has its paint buffers; the whole chart before that, or
    // nothing more while a replot of the whole chart is queued.
    void ReplotOverlay();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget& owner_;
    ChartMouse& mouse_;
    QRubberBand* rubberBand_ = nullptr;
    QPoint rubberOrigin_;
    std::optional<QPoint> pressedAt_; // a left press not yet released, for a click
    bool draggingHandle_ = false;
};

} // namespace distorsia::app
