#pragma once
// The rows of the line table as plain values: each line's frequency, its predicted and measured
// amplitudes and the gap between them, with the gap's edge cases decided here once. The table's
// texts (analysis_text.hpp) and its CSV below only write these values, so that both say the
// same thing of the same line.
//
// The CSV writes each number in the data form (core/number_forms.hpp) and, for the gap, an
// empty cell where there is no measure, "-inf" where only the measure is 0 and "inf" where only
// the prediction is: words Python's float() and pandas read as the infinities, and that a
// spreadsheet keeps as visible text, where an empty cell would read as "no measure".
#include "analysis/line_measure.hpp"
#include "analysis/spectral_line.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace distorsia {

// 20·log10(measured / predicted) in dB, or why there is no finite one.
struct LineGap {
    enum class Kind {
        None,          // no measure
        MinusInfinity, // measured 0 where something was predicted
        PlusInfinity,  // something measured where 0 was predicted
        Finite,        // both above 0, or both 0 (0 dB: the prediction holds)
    };
    Kind kind = Kind::None;
    double decibels = 0.0; // Finite only
};
LineGap GapBetween(double predicted, std::optional<double> measured);

struct LineRowValues {
    double frequency = 0.0;         // Hz
    // V: what the line holds, |amplitude| of the line, half of it at 0 Hz and half the rate
    // where the spectrum shows it doubled (see SpectralLine::doubled); the measure alike.
    double predicted = 0.0;
    std::optional<double> measured; // absent where the spectrum does not reach the line
    LineGap gap;
    // V: what the chart's cursor reads on the line's peak, as the chart draws it (not halved
    // where the line is doubled); absent where the spectrum does not reach the line.
    std::optional<double> cursor;
    std::optional<double> dominatedBy; // Hz: the stronger line whose leakage dominates the measure
};
LineRowValues LineRowOf(const SpectralLine& line, const LineMeasure& measure);
// What the line holds: |amplitude|, halved where the spectrum shows it doubled.
double HeldAmplitude(const SpectralLine& line);

// Every name of the line, joined by ", ": "f1+f2, 3f1 replié par fe = 8 192 Hz depuis 13 200 Hz".
// The CSV keeps them all, for whoever sorts them further; the table shows the dominant one.
std::string OriginText(const SpectralLine& line);

// The table's row order: the lines by what they hold, strongest first.
std::vector<std::size_t> ByAmplitude(const std::vector<SpectralLine>& lines);

// The table as CSV (see csv_text.hpp), in its row order: frequency, origin, predicted, measured,
// gap, what the cursor reads and the line whose leakage dominates the measure (an empty cell
// where none does), under `decimalSeparator`. `measures` holds one measure per line, in the same order.
std::string LineTableCsv(const std::vector<SpectralLine>& lines, const std::vector<LineMeasure>& measures,
                         char decimalSeparator);

} // namespace distorsia
