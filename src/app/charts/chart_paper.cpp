/*
 * Holds one QCPPainter, begun on the paged device in the constructor and ended in the destructor,
 * which finishes the document. NewPage moves the device on, and Draw hands this same painter to
 * the chart.
 */
#include "charts/chart_paper.hpp"

#include "charts/chart_view.hpp"
#include "core/errors.hpp"

#include <QPagedPaintDevice>

#include <qcustomplot.h>

namespace distorsia::app {

ChartPaper::ChartPaper(QPagedPaintDevice& device) : device_(device), painter_(std::make_unique<QCPPainter>())
{
    // A failed begin throws, so no ChartPaper exists with a painter that is not active.
    if (!painter_->begin(&device))
        throw DistorsiaError("La page n'a pas pu être commencée : l'imprimante ou le fichier refuse le travail");
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
}

ChartPaper::~ChartPaper()
{
    painter_->end();
}

QPainter& ChartPaper::Painter()
{
    return *painter_;
}

void ChartPaper::NewPage()
{
    device_.newPage();
}

void ChartPaper::Draw(const ChartView& chart, const QRectF& box, double textPoints)
{
    chart.PaintOnPaper(*painter_, box, textPoints);
}

} // namespace distorsia::app
