#include "charts/chart_picture.hpp"

#include <qcustomplot.h>

namespace distorsia::app {

QImage PlotImage(QCustomPlot& plot, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QCPPainter painter(&image);
        plot.toPainter(&painter, size.width(), size.height());
    }
    // Drawing at another size laid the chart out for that size: lay it out for the screen again.
    plot.replot(QCustomPlot::rpQueuedReplot);
    return image;
}

void PaintPlot(QCustomPlot& plot, QPaintDevice& device, QSize size)
{
    {
        QCPPainter painter(&device);
        painter.setMode(QCPPainter::pmVectorized);
        plot.toPainter(&painter, size.width(), size.height());
    }
    plot.replot(QCustomPlot::rpQueuedReplot);
}

} // namespace distorsia::app
