/*
 * Measures a selection's amplitude spectrum and its harmonic distortion. SelectionSpectrum and
 * AnalyseHarmonics clamp the requested range the same way and read at most MostAnalysedSamples
 * from its start. The spectrum path weights the samples with a Hann window, zero-pads them and
 * runs TransformInPlace, then divides out the weights' sum so that bins read in full-scale units.
 * The harmonic path takes f0 from FindFundamental, reads each multiple with AmplitudeNear, and
 * derives THD_F and THD_R. HarmonicReportText then turns a report into French text.
 */
#include "recording/selection_analysis.hpp"

#include "core/number_forms.hpp"
#include "recording/spectrogram.hpp"
#include "transform/analysis_window.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace distorsia {

SoundSpectrum SelectionSpectrum(const std::vector<float>& samples, std::size_t from, std::size_t count, int rate)
{
    SoundSpectrum spectrum;
    // Clamping `from` first keeps `samples.size() - from` from wrapping. For example, 1,000
    // samples with from 1,200 give from 1,000 and count 0.
    from = std::min(from, samples.size());
    count = std::min({count, samples.size() - from, MostAnalysedSamples});
    // n is the smallest power of two that is at least both 1,024 and count, so 3,000 samples give
    // 4,096 points.
    std::size_t n = 1024;
    while (n < count)
        n *= 2;
    std::vector<float> re(n, 0.0f), im(n, 0.0f);
    double sum = 0;
    // Below two samples nothing is weighted and sum stays 0, so the spectrum returns all-zero
    // amplitudes with binWidth still set.
    if (count >= 2) {
        const std::vector<long double> weights = WindowWeights(AnalysisWindow::Hann, count);
        for (std::size_t i = 0; i < count; ++i) {
            re[i] = static_cast<float>(samples[from + i] * weights[i]);
            sum += static_cast<double>(weights[i]);
        }
    }
    TransformInPlace(re, im);
    // For example, 48,000 Hz over 4,096 points gives 11.71875 Hz per bin.
    spectrum.binWidth = static_cast<double>(rate) / static_cast<double>(n);
    spectrum.amplitudes.resize(n / 2 + 1, 0.0f);
    if (sum <= 0)
        return spectrum;
    for (std::size_t k = 0; k <= n / 2; ++k) {
        // A cosine of amplitude A on an inner bin gives |X| = A·sum/2, which ×2/sum reads as A. At
        // 0 Hz and half the rate the whole A·sum lands in one bin, hence the 0.5.
        const double edge = k == 0 || k == n / 2 ? 0.5 : 1.0;
        spectrum.amplitudes[k] = static_cast<float>(std::hypot(re[k], im[k]) * 2 / sum * edge);
    }
    return spectrum;
}

HarmonicReport AnalyseHarmonics(const std::vector<float>& samples, std::size_t from, std::size_t count, int rate)
{
    HarmonicReport report;
    from = std::min(from, samples.size());
    count = std::min({count, samples.size() - from, MostAnalysedSamples});
    const float* start = samples.data() + from;
    report.fundamental = FindFundamental(start, count, rate);
    if (!report.fundamental.frequency)
        return report;
    const double f0 = *report.fundamental.frequency;
    double squares = 0, fundamental = 0;
    // The loop stops at h10 or at the first multiple at or above half the rate. With f0 3,000 Hz
    // at 44,100 Hz it keeps h1 to h7, because h8 at 24,000 Hz is past 22,050 Hz.
    for (int h = 1; h <= 10 && h * f0 < rate / 2.0; ++h) {
        const double a = AmplitudeNear(start, count, rate, h * f0);
        report.harmonics.push_back({h, h * f0, a});
        if (h == 1)
            fundamental = a;
        else
            squares += a * a;
    }
    // Without a positive h1 or any h2, thdF and thdR stay empty, and HarmonicReportText reads that
    // as "no harmonic below half the rate".
    if (fundamental > 0 && report.harmonics.size() > 1) {
        report.thdF = 100 * std::sqrt(squares) / fundamental;
        // For example, h1 = 1 with squares 0.01 gives THD_F 10 % and THD_R 100·√(0.01/1.01) ≈ 9.95
        // %.
        report.thdR = 100 * std::sqrt(squares / (squares + fundamental * fundamental));
    }
    return report;
}

std::string HarmonicReportText(const HarmonicReport& report)
{
    if (!report.fundamental.frequency)
        return report.fundamental.text;
    // thdR is set together with thdF, and harmonics then holds at least two entries, so the
    // dereferences and back() below are in range.
    if (!report.thdF)
        return "THD : aucun harmonique sous la moitié de la fréquence d'échantillonnage.";
    const int last = report.harmonics.back().number;
    return "THD_F " + DisplayNumber(*report.thdF, 3) + " % · THD_R " + DisplayNumber(*report.thdR, 3) + " % (h2 à h" +
           std::to_string(last) + ")";
}

} // namespace distorsia
