#pragma once
// A chart taken away: its picture as PNG, SVG or PDF at a chosen size, and its traces as CSV.
// Each file is built whole in memory, then written by the program's atomic writer, so that a
// failure leaves no partial file and an existing file is replaced only by a complete one.
#include "core/csv_text.hpp"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace distorsia::app {

class ChartView;

enum class PictureFormat { Png, Svg, Pdf };

// Vector pictures count their size in pixels of this resolution (a CSS pixel), so that a PDF
// page of 1920 x 1080 pixels is 1440 x 810 points and fonts keep their size relative to the
// chart, as on the screen.
inline constexpr int VectorPictureDpi = 96;
// The sizes an export may ask for, in pixels. A PNG is drawn whole in memory, four bytes a
// pixel: 8000 x 8000 takes 256 MB, where 10,000 x 10,000 took 400 MB. 8000 pixels is a poster
// at 300 dpi (A2: 7016 x 4961), and an 8K screen (7680 x 4320).
inline constexpr int SmallestPictureSide = 16;
inline constexpr int LargestPictureSide = 8000;

// The format named by the file's extension (any case); nullopt for any other.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The file's bytes: the chart drawn at `size` pixels.
QByteArray PictureBytes(ChartView& chart, PictureFormat format, QSize size);

// Writes the picture to `path` in the format of its extension. Fails with DistorsiaError for
// an unknown extension or a side outside [SmallestPictureSide, LargestPictureSide], and with
// the writer's FileWriteError when the file cannot be written.
void ExportPicture(ChartView& chart, const QString& path, QSize size);

// The chart's traces as columns: one x column shared by all series when they have the same x
// values, otherwise an x column before each series; titled with their units. In the level view
// each series' values are followed by their levels in dBV as drawn (the floor of
// analysis/db_scale.hpp included), so that the file holds what the chart shows as well as the
// volts. The values stay the chart's own, valid until its next trace; the levels are the table's.
struct ChartTable {
    std::vector<CsvColumn> columns;
    std::deque<std::vector<double>> levels; // a deque: the columns point into it
};
ChartTable ChartColumns(const ChartView& chart);

// Writes the chart's traces to `path` as CSV (see core/csv_text.hpp) under the program's decimal
// separator. Fails with the writer's FileWriteError.
void ExportData(const ChartView& chart, const QString& path);

} // namespace distorsia::app
