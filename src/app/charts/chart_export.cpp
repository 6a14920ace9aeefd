/*
 * Exports a chart as a file. For a picture, the format comes from the file's extension and the
 * size is checked against the allowed bounds. The chart is drawn into an in-memory buffer as PNG,
 * SVG or PDF, and the whole buffer goes to the atomic writer. For data, the chart's series become
 * CSV columns that point at the chart's own vectors, plus dBV level columns in the level view.
 * These are turned into text with the program's decimal separator and written the same way.
 */
#include "charts/chart_export.hpp"

#include "charts/chart_view.hpp"
#include "analysis/db_scale.hpp"
#include "core/atomic_file.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cstdint>
#include <span>

namespace distorsia::app {
namespace {

// PDF sizes are in points, 72 to the inch.
constexpr double PointsPerInch = 72.0;

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

void WriteWhole(const QString& path, std::span<const std::uint8_t> bytes)
{
    // The writer takes the path as UTF-8 bytes.
    WriteFileAtomically(Utf8(path), bytes);
}

} // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path)
{
    // suffix is the part after the last dot, lowercased: "graphe.PNG" gives Png and "a.tar.svg"
    // gives Svg.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return std::nullopt;
}

QByteArray PictureBytes(ChartView& chart, PictureFormat format, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case PictureFormat::Png:
        // The result of save is not checked here; ExportPicture treats an empty result as a write
        // failure.
        chart.ToImage(size).save(&buffer, "PNG");
        break;
    case PictureFormat::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        // The view box matches the size, so one SVG unit is one pixel.
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(VectorPictureDpi);
        generator.setTitle(chart.Title());
        chart.PaintOn(generator, size);
        break;
    }
    case PictureFormat::Pdf: {
        QPdfWriter writer(&buffer);
        writer.setResolution(VectorPictureDpi);
        // Pixels at 96 dpi become points at 72: 800 x 600 pixels give a page of 600 x 450 points.
        const QSizeF points = QSizeF(size) * (PointsPerInch / VectorPictureDpi);
        // ExactMatch keeps the custom page size instead of rounding it to a standard one, and zero
        // margins let the chart fill the page.
        writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(chart.Title());
        writer.setCreator(QStringLiteral("Distorsia"));
        chart.PaintOn(writer, size);
        break;
    }
    }
    return bytes;
}

void ExportPicture(ChartView& chart, const QString& path, QSize size)
{
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format)
        throw DistorsiaError("Format d'image inconnu pour " + Utf8(path) + " : choisir .png, .svg ou .pdf");
    // Both bounds are inclusive: 16 and 8000 pass, while 15 or 8001 throw.
    const auto allowed = [](int side) { return side >= SmallestPictureSide && side <= LargestPictureSide; };
    if (!allowed(size.width()) || !allowed(size.height()))
        throw DistorsiaError("Taille d'image hors des limites : de " + std::to_string(SmallestPictureSide) + " à " +
                             std::to_string(LargestPictureSide) + " pixels de côté");
    const QByteArray bytes = PictureBytes(chart, *format, size);
    // An empty buffer fails before the file is touched, so the old file stays as it was.
    if (bytes.isEmpty())
        throw FileWriteError("Erreur d'écriture du fichier " + Utf8(path));
    WriteWhole(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())));
}

ChartTable ChartColumns(const ChartView& chart)
{
    const Quantity x = chart.XQuantity();
    const Quantity y = chart.YQuantity();
    const std::optional<Quantity> level = chart.LevelView() ? chart.LevelQuantity() : std::nullopt;
    bool sharedX = true;
    // Vectors compare element by element, so one differing x value gives each series its own x
    // column.
    for (int i = 1; i < chart.SeriesCount(); ++i)
        sharedX = sharedX && chart.SeriesX(i) == chart.SeriesX(0);
    ChartTable table;
    std::vector<CsvColumn>& columns = table.columns;
    // Shared x gives columns x, y0, y1; separate x gives x0, y0, x1, y1. A chart without series
    // yields an empty table.
    if (sharedX && chart.SeriesCount() > 0)
        columns.push_back({Utf8(AxisTitle(x)), &chart.SeriesX(0)});
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const QString values = chart.ValuesName(i);
        if (!sharedX)
            columns.push_back({Utf8(AxisTitle({x.name + QLatin1Char(' ') + values, x.unit})), &chart.SeriesX(i)});
        columns.push_back({Utf8(AxisTitle({values, y.unit})), &chart.SeriesY(i)});
        if (level) {
            // emplace_back on a deque keeps references to earlier elements valid, so pointers
            // already stored in columns stay good; a growing vector could move them.
            std::vector<double>& levels = table.levels.emplace_back();
            levels.reserve(chart.SeriesY(i).size());
            for (double v : chart.SeriesY(i))
                levels.push_back(ToDbv(v));
            // One series: its values are named by the vertical quantity, its levels by the level's.
            const QString name = values == y.name ? level->name : level->name + QLatin1Char(' ') + values;
            columns.push_back({Utf8(AxisTitle({name, level->unit})), &levels});
        }
    }
    return table;
}

void ExportData(const ChartView& chart, const QString& path)
{
    const std::string text = CsvText(ChartColumns(chart).columns, DecimalSeparator());
    WriteWhole(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace distorsia::app
