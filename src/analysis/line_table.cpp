/*
 * Turns predicted lines and their measures into table rows and a CSV export. Each row holds the
 * frequency, the origin names, the predicted and measured amplitudes (both halved for a doubled
 * line), the gap in dB, the cursor reading, and the frequency of the dominating line. Rows are
 * ordered by held amplitude, largest first. Measures are paired with lines by index.
 */
#include "analysis/line_table.hpp"

#include "core/csv_text.hpp"
#include "core/number_forms.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace distorsia {
namespace {

// A missing gap leaves the cell empty. The infinite gaps are written as text instead of a number.
std::string GapData(const LineGap& gap, char decimalSeparator)
{
    switch (gap.kind) {
    case LineGap::Kind::None:
        return {};
    case LineGap::Kind::MinusInfinity:
        return "-inf";
    case LineGap::Kind::PlusInfinity:
        return "inf";
    case LineGap::Kind::Finite:
        break;
    }
    return DataNumber(gap.decibels, decimalSeparator);
}

} // namespace

// Zero amplitudes are handled before the logarithm: both zero give 0 dB, a zero prediction gives
// +inf, and a zero measure gives −inf. For example, predicted 0.1 and measured 0.05 give
// 20·log10(0.5) ≈ −6.02 dB.
LineGap GapBetween(double predicted, std::optional<double> measured)
{
    if (!measured)
        return {LineGap::Kind::None, 0.0};
    if (predicted == 0.0 && *measured == 0.0)
        return {LineGap::Kind::Finite, 0.0};
    if (predicted == 0.0)
        return {LineGap::Kind::PlusInfinity, 0.0};
    if (*measured == 0.0)
        return {LineGap::Kind::MinusInfinity, 0.0};
    return {LineGap::Kind::Finite, 20.0 * std::log10(*measured / predicted)};
}

double HeldAmplitude(const SpectralLine& line)
{
    return (line.doubled ? 0.5 : 1.0) * std::abs(line.amplitude);
}

LineRowValues LineRowOf(const SpectralLine& line, const LineMeasure& measure)
{
    LineRowValues row;
    row.frequency = line.frequency;
    const double shown = line.doubled ? 0.5 : 1.0;
    row.predicted = HeldAmplitude(line);
    // The measure is scaled by the same factor as the prediction, so the halving cancels in the
    // gap's ratio. The cursor and the dominating frequency are copied unscaled.
    if (measure.amplitude)
        row.measured = shown * *measure.amplitude;
    row.gap = GapBetween(row.predicted, row.measured);
    row.cursor = measure.cursor;
    row.dominatedBy = measure.dominatedBy;
    return row;
}

std::string OriginText(const SpectralLine& line)
{
    std::string text;
    for (const LineOrigin& origin : line.origins)
        text += (text.empty() ? "" : ", ") + origin.name;
    return text;
}

std::vector<std::size_t> ByAmplitude(const std::vector<SpectralLine>& lines)
{
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort is stable, so lines of equal held amplitude keep their input order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return HeldAmplitude(lines[a]) > HeldAmplitude(lines[b]);
    });
    return order;
}

std::string LineTableCsv(const std::vector<SpectralLine>& lines, const std::vector<LineMeasure>& measures,
                         char decimalSeparator)
{
    std::vector<std::vector<std::string>> rows;
    // Measures are indexed by the line's position before sorting, so they must stay aligned with
    // the lines.
    for (const std::size_t i : ByAmplitude(lines)) {
        const LineRowValues row = LineRowOf(lines[i], measures[i]);
        rows.push_back({DataNumber(row.frequency, decimalSeparator), OriginText(lines[i]),
                        DataNumber(row.predicted, decimalSeparator),
                        row.measured ? DataNumber(*row.measured, decimalSeparator) : std::string(),
                        GapData(row.gap, decimalSeparator),
                        row.cursor ? DataNumber(*row.cursor, decimalSeparator) : std::string(),
                        row.dominatedBy ? DataNumber(*row.dominatedBy, decimalSeparator) : std::string()});
    }
    // The header's seven columns follow the order of the cells pushed for each row above.
    return CsvTable({"fréquence (Hz)", "origine", "prévue (V)", "mesurée (V)", "écart (dB)", "au curseur (V)",
                     "dominée par la fuite de (Hz)"},
                    rows, decimalSeparator);
}

} // namespace distorsia
