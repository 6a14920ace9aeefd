#include "charts/chart_picture.hpp"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

// Lays the plot out at the size it is drawn at before the scale: QCustomPlot lays out and draws
// for the logical size, and the painter's transform magnifies everything, fonts included. Pens
// are made non-cosmetic, so that a one-pixel line grows with the text beside it.
void Draw(QCustomPlot& plot, QCPPainter& painter, QSize size, double scale)
{
    if (scale != 1.0) {
        painter.setMode(QCPPainter::pmNonCosmetic);
        painter.scale(scale, scale);
    }
    const int width = std::max(1, static_cast<int>(std::lround(size.width() / scale)));
    const int height = std::max(1, static_cast<int>(std::lround(size.height() / scale)));
    plot.toPainter(&painter, width, height);
}

} // namespace

double PictureScale(QSize size, QSize screen)
{
    if (screen.width() <= 0 || screen.height() <= 0)
        return 1.0;
    return std::min(static_cast<double>(size.width()) / screen.width(),
                    static_cast<double>(size.height()) / screen.height());
}

QImage PlotImage(QCustomPlot& plot, QSize size, double scale)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QCPPainter painter(&image);
        Draw(plot, painter, size, scale);
    }
    // Drawing at another size laid the chart out for that size: lay it out for the screen again.
    plot.replot(QCustomPlot::rpQueuedReplot);
    return image;
}

void PaintPlot(QCustomPlot& plot, QPaintDevice& device, QSize size, double scale)
{
    {
        QCPPainter painter(&device);
        painter.setMode(QCPPainter::pmVectorized);
        Draw(plot, painter, size, scale);
    }
    plot.replot(QCustomPlot::rpQueuedReplot);
}

void PaintPlotInBox(QCustomPlot& plot, QCPPainter& painter, const QRectF& box, double scale)
{
    painter.save();
    painter.setClipRect(box);
    painter.translate(box.topLeft());
    // Cosmetic pens would print as the printer's thinnest hairline: one unit, scaled with the text.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNonCosmetic);
    painter.scale(scale, scale);
    const int width = std::max(1, static_cast<int>(std::lround(box.width() / scale)));
    const int height = std::max(1, static_cast<int>(std::lround(box.height() / scale)));
    plot.toPainter(&painter, width, height);
    painter.restore();
    plot.replot(QCustomPlot::rpQueuedReplot);
}

} // namespace distorsia::app
