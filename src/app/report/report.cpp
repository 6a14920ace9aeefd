#include "report/report.hpp"

#include "report/report_pages.hpp"
#include "charts/chart_export.hpp"
#include "core/atomic_file.hpp"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <cstdint>

namespace distorsia::app {
namespace {

// Room for a binder's holes and a printer's unprintable edge alike.
constexpr double MarginMillimetres = 15.0;

QPageLayout ReportPageLayout()
{
    const QMarginsF margins(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

} // namespace

ReportDocument ReportPdf(const ReportSources& sources)
{
    ReportDocument document;
    QBuffer buffer(&document.pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // The charts lay out their text by the screen's metrics (see ChartPaper); the page is
        // vectors whatever the resolution.
        writer.setResolution(VectorPictureDpi);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(QString::fromUtf8("Compte rendu Distorsia"));
        writer.setCreator(QStringLiteral("Distorsia"));
        document.pages = PaintReport(sources, writer);
    }
    return document;
}

int WriteReport(const ReportSources& sources, const QString& path)
{
    const ReportDocument document = ReportPdf(sources);
    WriteFileAtomically(path.toUtf8().toStdString(),
                        {reinterpret_cast<const std::uint8_t*>(document.pdf.constData()),
                         static_cast<std::size_t>(document.pdf.size())});
    return document.pages;
}

void PrepareReportPrinter(QPrinter& printer)
{
    printer.setFullPage(false);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(QString::fromUtf8("Compte rendu Distorsia"));
}

int PrintReport(const ReportSources& sources, QPrinter& printer)
{
    // After the dialog, which may have changed the paper but knows nothing of the charts' metrics.
    printer.setResolution(VectorPictureDpi);
    return PaintReport(sources, printer);
}

} // namespace distorsia::app
