// Guards the analysis windows' arithmetic: weights that are not the Hann or flat-top window
// (shifted by a sample, the symmetric form instead of the periodic one, a sign of the
// alternating terms lost), a coherent gain that is not the weights' mean (a windowed spectrum
// read too high or too low), a kernel that does not match the windowed transform of a lone
// line (the line measure then misjudges every line between two points), a lone off-bin tone
// read beyond the window's known scalloping loss once the gain is corrected, and too short a
// window accepted.
#include "core/errors.hpp"
#include "transform/analysis_window.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace distorsia {
namespace {

constexpr long double PiL = std::numbers::pi_v<long double>;

// The windows written out from their textbook forms, independently of the module.
long double TextbookWeight(AnalysisWindow window, std::size_t n, std::size_t size)
{
    const long double t = 2.0L * PiL * static_cast<long double>(n) / static_cast<long double>(size);
    switch (window) {
    case AnalysisWindow::Hann: {
        const long double s = std::sin(t / 2.0L);
        return s * s; // sin²(πn/N) = 0.5 − 0.5·cos(2πn/N)
    }
    case AnalysisWindow::FlatTop:
        return 0.21557895L - 0.41663158L * std::cos(t) + 0.277263158L * std::cos(2 * t) -
               0.083578947L * std::cos(3 * t) + 0.006947368L * std::cos(4 * t);
    case AnalysisWindow::Rectangular:
        break;
    }
    return 1.0L;
}

// (1/N)·Σ w[n]·e^(2πi·x·n/N), summed term by term in long double.
std::complex<long double> DirectKernelSum(AnalysisWindow window, long double x, std::size_t size)
{
    std::complex<long double> sum = 0;
    for (std::size_t n = 0; n < size; ++n) {
        const long double angle = 2.0L * PiL * x * static_cast<long double>(n) / static_cast<long double>(size);
        sum += TextbookWeight(window, n, size) * std::complex<long double>(std::cos(angle), std::sin(angle));
    }
    return sum / static_cast<long double>(size);
}

struct WindowCase {
    AnalysisWindow window;
    long double gain;     // the coherent gain, as tables of windows give it
    long double first;    // w[0]
    const char* name;
};

const WindowCase Windows[] = {
    {AnalysisWindow::Rectangular, 1.0L, 1.0L, "rectangulaire"},
    {AnalysisWindow::Hann, 0.5L, 0.0L, "Hann"},
    // a0 − a1 + a2 − a3 + a4: the flat-top window dips just below 0 at its ends.
    {AnalysisWindow::FlatTop, 0.21557895L, -0.000421051L, "à sommet plat"},
};

TEST(AnalysisWindow, WeightsAndGainAreTheTextbookOnes)
{
    for (const WindowCase& c : Windows) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowName(c.window), c.name);
        EXPECT_NEAR(static_cast<double>(CoherentGain(c.window)), static_cast<double>(c.gain), 1e-15);
        for (std::size_t size : {std::size_t{2}, std::size_t{1000}, std::size_t{4096}}) {
            SCOPED_TRACE(size);
            const std::vector<long double> w = WindowWeights(c.window, size);
            ASSERT_EQ(w.size(), size);
            EXPECT_NEAR(static_cast<double>(w[0]), static_cast<double>(c.first), 1e-12);
            // Periodic: the peak of 1 in the middle (to the flat-top terms' 3e-9), not at the end.
            EXPECT_NEAR(static_cast<double>(w[size / 2]), 1.0, 1e-8);
            for (std::size_t n : {std::size_t{1}, size / 3, size / 2 + 1, size - 1}) {
                if (n >= size)
                    continue;
                SCOPED_TRACE(n);
                EXPECT_NEAR(static_cast<double>(w[n]), static_cast<double>(TextbookWeight(c.window, n, size)), 1e-15);
            }
            if (size > 2) { // two samples are too few for the cosines to average out
                const long double mean = std::accumulate(w.begin(), w.end(), 0.0L) / static_cast<long double>(size);
                EXPECT_NEAR(static_cast<double>(mean), static_cast<double>(c.gain), 1e-15);
            }
        }
    }
}

TEST(AnalysisWindow, KernelIsTheWindowedTransformOfALoneLine)
{
    const long double offsets[] = {0.0L, 0.25L, 0.5L, 1.0L, 1.5L, 2.75L, -3.4L, 7.0L, 100.5L, 1023.5L};
    for (const WindowCase& c : Windows) {
        SCOPED_TRACE(c.name);
        for (std::size_t size : {std::size_t{1024}, std::size_t{1000}}) {
            for (long double x : offsets) {
                SCOPED_TRACE(std::to_string(static_cast<double>(x)) + " points, " + std::to_string(size) + " samples");
                const std::complex<long double> expected = DirectKernelSum(c.window, x, size) / c.gain;
                const std::complex<long double> got = WindowKernel(c.window, x, size);
                EXPECT_NEAR(static_cast<double>(got.real()), static_cast<double>(expected.real()), 1e-12);
                EXPECT_NEAR(static_cast<double>(got.imag()), static_cast<double>(expected.imag()), 1e-12);
            }
        }
    }
}

TEST(AnalysisWindow, LoneOffPointToneReadsWithinTheScallopingLoss)
{
    // A 0.7 V cosine b points from 0, through the module's weights and a direct transform: the
    // higher of the two points around it, divided by N/2 and the coherent gain, reads the
    // amplitude within the window's known scalloping loss (worst half-way between two points:
    // 3.92 dB rectangular, 1.42 dB Hann, 0.02 dB flat-top).
    const struct {
        AnalysisWindow window;
        double worstLoss; // dB, the largest drop between two points
        double halfwayLoss; // dB, at half a point
    } cases[] = {
        {AnalysisWindow::Rectangular, 3.93, 3.92},
        {AnalysisWindow::Hann, 1.43, 1.42},
        {AnalysisWindow::FlatTop, 0.02, 0.0},
    };
    constexpr std::size_t size = 512;
    constexpr long double amplitude = 0.7L;
    for (const auto& c : cases) {
        SCOPED_TRACE(WindowName(c.window));
        const std::vector<long double> w = WindowWeights(c.window, size);
        for (long double fraction : {0.0L, 0.1L, 0.25L, 0.4L, 0.5L, 0.6L, 0.9L}) {
            const long double b = 100.0L + fraction;
            SCOPED_TRACE(static_cast<double>(b));
            double peak = 0.0;
            for (long double k : {100.0L, 101.0L}) {
                std::complex<long double> sum = 0;
                for (std::size_t n = 0; n < size; ++n) {
                    const long double t = 2.0L * PiL * static_cast<long double>(n) / size;
                    sum += w[n] * amplitude * std::cos(b * t) * std::complex<long double>(std::cos(k * t), -std::sin(k * t));
                }
                peak = std::max(peak, static_cast<double>(std::abs(sum) / (size / 2.0L) / CoherentGain(c.window)));
            }
            const double loss = -20.0 * std::log10(peak / static_cast<double>(amplitude));
            EXPECT_LE(loss, c.worstLoss);
            EXPECT_GE(loss, -0.02); // never read above the amplitude beyond the flat top's ripple
            if (fraction == 0.5L && c.halfwayLoss > 0.0) {
                EXPECT_NEAR(loss, c.halfwayLoss, 0.01);
            }
        }
    }
}

TEST(AnalysisWindow, RefusesFewerThanTwoSamples)
{
    for (const WindowCase& c : Windows) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(WindowWeights(c.window, 1), DistorsiaError);
        EXPECT_THROW(WindowWeights(c.window, 0), DistorsiaError);
        EXPECT_THROW(WindowKernel(c.window, 0.5L, 1), DistorsiaError);
    }
}

} // namespace
} // namespace distorsia
