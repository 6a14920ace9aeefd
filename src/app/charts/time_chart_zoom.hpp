#pragma once
// The "Zoom 40 x" button of the main window: the first click zooms the time chart onto a strip
// one fortieth of its width, 250 pixels from its left edge, and titles it "Zoom 40 x"; the next
// click undoes the zoom and gives the chart its own title back. The caption names the next
// click's action. A whole view asked for elsewhere ("Vue complète", a double click) ends the
// zoom too, so that the caption and the title never tell of a zoom no longer shown.
#include <QObject>
#include <QString>

class QPushButton;

namespace distorsia::app {

class ChartView;

inline constexpr int ZoomFactor = 40; // magnification; divisor of the chart width
inline constexpr int ZoomLeft = 250;  // left edge of the strip, in pixels from the chart's left

// The strip zoomed onto, in the chart's pixels (left, top, right, bottom).
struct ZoomStrip {
    int left, top, right, bottom;
};

// For a chart of width x height pixels whose plotting area ends at plotRight: the strip of the
// program (ZoomLeft, 0, ZoomLeft + width / 40, height), moved left just enough to end inside the
// plotting area when the chart is too narrow for it, so that the zoom always shows signal.
ZoomStrip ComputeZoomStrip(int width, int height, int plotLeft, int plotRight);

class TimeChartZoom {
public:
    TimeChartZoom(ChartView& chart, QPushButton& button);
    ~TimeChartZoom();
    TimeChartZoom(const TimeChartZoom&) = delete;
    TimeChartZoom& operator=(const TimeChartZoom&) = delete;

    // Button2Click.
    void Toggle();
    bool ZoomActive() const { return zoomActive_; }

private:
    void FullViewShown();

    ChartView& chart_;
    QPushButton& button_;
    bool zoomFirstUse_ = true;
    QString savedChartTitle_;
    bool zoomActive_ = false;
    QMetaObject::Connection fullView_;
};

} // namespace distorsia::app
