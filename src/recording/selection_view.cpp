/*
 * Prepares what the window shows of a selection before and after the curve, both divided by x max
 * so that they compare. SelectionSamples turns seconds into a sample span kept within the sound,
 * and OutlineOverXMax scales a min-max envelope. ViewSelection clamps the span to the shorter of
 * the input and output buffers and copies the analysed part of each through OverXMax. It then runs
 * SelectionSpectrum and AnalyseHarmonics on both, picks which harmonics to mark, and writes the
 * summary text.
 */
#include "recording/selection_view.hpp"

#include "core/number_forms.hpp"

#include <algorithm>
#include <cmath>

namespace distorsia {
namespace {

// The analysed part of `volts`, divided by x max.
std::vector<float> OverXMax(const std::vector<float>& volts, double xMax, SampleSpan span)
{
    // The caller must keep span.from + span.count within `volts`; ViewSelection clamps the span
    // before calling.
    const std::size_t count = std::min(span.count, MostAnalysedSamples);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(volts[span.from + i] / xMax);
    return out;
}

} // namespace

SampleSpan SelectionSamples(double start, double length, int rate, std::size_t total)
{
    // A negative time reads as 0, and a time at or past the end reads as total. At 48,000 Hz, 0.5
    // s gives sample 24,000.
    const auto at = [rate, total](double seconds) {
        const double n = std::floor(std::max(0.0, seconds) * rate);
        return n >= static_cast<double>(total) ? total : static_cast<std::size_t>(n);
    };
    const std::size_t from = at(start);
    // The length is converted on its own and then cut to what follows `from`. With total 10,000,
    // from 9,000 and a length of 5,000 samples, count is 1,000.
    return {from, std::min(at(length), total - from)};
}

std::vector<EnvelopeColumn> OutlineOverXMax(const std::vector<float>& volts, double xMax, std::size_t columns)
{
    std::vector<EnvelopeColumn> outline = MinMaxEnvelope(volts, 0, volts.size(), columns);
    for (EnvelopeColumn& c : outline) {
        c.low = static_cast<float>(c.low / xMax);
        c.high = static_cast<float>(c.high / xMax);
    }
    return outline;
}

SelectionView ViewSelection(const CurveOutput& processed, double xMax, int rate, SampleSpan span)
{
    // Using the shorter buffer keeps the indexing in OverXMax within both input and volts.
    const std::size_t total = std::min(processed.input.size(), processed.volts.size());
    span.from = std::min(span.from, total);
    span.count = std::min(span.count, total - span.from);
    const std::vector<float> before = OverXMax(processed.input, xMax, span);
    const std::vector<float> after = OverXMax(processed.volts, xMax, span);
    SelectionView view;
    view.before = SelectionSpectrum(before, 0, before.size(), rate);
    view.after = SelectionSpectrum(after, 0, after.size(), rate);
    view.beforeReport = AnalyseHarmonics(before, 0, before.size(), rate);
    view.afterReport = AnalyseHarmonics(after, 0, after.size(), rate);
    // The before report names the harmonics when it has a fundamental; otherwise the after report
    // does, whose harmonics are empty when it has none either.
    const HarmonicReport& named = view.beforeReport.fundamental.frequency ? view.beforeReport : view.afterReport;
    view.marked = named.harmonics;
    // With f0 1,000 Hz at 44,100 Hz, highest is 10,500 Hz, which clears h10 by half a harmonic; a
    // high f0 is capped at half the rate.
    view.highest = named.fundamental.frequency ? std::min(rate / 2.0, 10.5 * *named.fundamental.frequency) : rate / 2.0;
    // The text always opens with the input's fundamental text, which explains its absence when
    // there is none. THD is appended only when the input has a fundamental.
    view.text = view.beforeReport.fundamental.text;
    if (view.beforeReport.fundamental.frequency)
        view.text += " Avant la courbe : " + HarmonicReportText(view.beforeReport) + " ; après : " +
                     HarmonicReportText(view.afterReport) + ".";
    if (processed.beyond > 0)
        view.text += " " + DisplayFixed(static_cast<double>(processed.beyond), 0) + " échantillons sortent de ±x max.";
    return view;
}

} // namespace distorsia
