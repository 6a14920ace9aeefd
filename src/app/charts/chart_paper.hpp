#pragma once
// Pages that hold charts among other things (a printed report): one painter on the page device
// for all its pages, with which the rest of each page is drawn too, and on which the charts draw
// themselves as vectors, their text and lines sized for paper rather than taken from the screen.
#include <QRectF>

#include <memory>

class QCPPainter;
class QPagedPaintDevice;
class QPainter;

namespace distorsia::app {

class ChartView;

class ChartPaper {
public:
    // Begins painting on `device`, whose resolution must be VectorPictureDpi (chart_export.hpp):
    // a chart lays its text out by the screen's metrics. Fails with DistorsiaError when the
    // device cannot be painted on (a printer that refuses the job, a file it cannot open).
    explicit ChartPaper(QPagedPaintDevice& device);
    ~ChartPaper(); // ends painting, which finishes the document
    ChartPaper(const ChartPaper&) = delete;
    ChartPaper& operator=(const ChartPaper&) = delete;

    QPainter& Painter();
    // Starts the next page.
    void NewPage();
    // `chart` in `box` (the device's units), its text at `textPoints` points.
    void Draw(const ChartView& chart, const QRectF& box, double textPoints);

private:
    QPagedPaintDevice& device_;
    std::unique_ptr<QCPPainter> painter_;
};

} // namespace distorsia::app
