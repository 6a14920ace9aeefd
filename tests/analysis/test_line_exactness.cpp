// Guards every predicted line against a small model of the samples of its own, built here from
// the definitions alone (the polynomial of a sum of cosines; the staircase and the straight
// lines that pick the sample k = trunc(i·Tr/Te)) and a plain transform in extended precision:
// a wrong share of a combination, lines that meet added without their phases, a fold at the
// wrong rate, contributions left out because they are small, images of a resample summed from
// the wrong kernel, and the holds that the rounded periods make late averaged or left out.
// No production formula is used to get the reference values.
#include "analysis/apply_lines.hpp"
#include "analysis/bench_input.hpp"
#include "analysis/resample_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace distorsia {
namespace {

constexpr std::size_t N = 65536;
constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;
using Complex = std::complex<long double>;

struct ModelTone {
    double frequency, amplitude, phaseDegrees;
};

struct ExactCase {
    const char* label;
    std::array<double, 7> a; // a0..a6
    std::vector<ModelTone> tones;
    double samplingRate;        // P16
    double resamplingRate = 0;  // P17; 0 for an apply
    SamplingForm form = SamplingForm::Staircase;
};

BenchInput InputOf(const ExactCase& c)
{
    BenchInput input;
    input.coefficients = c.a;
    for (std::size_t j = 0; j < c.tones.size(); ++j) {
        input.tones[j].frequency = c.tones[j].frequency;
        input.tones[j].amplitude = c.tones[j].amplitude;
        input.tones[j].phase = static_cast<double>(std::numbers::pi_v<long double> * c.tones[j].phaseDegrees / 180);
    }
    input.samplingRate = c.samplingRate;
    input.resamplingRate = c.resamplingRate != 0 ? c.resamplingRate : c.samplingRate;
    return input;
}

long double ToneSum(const BenchInput& input, long double t)
{
    long double x = 0;
    for (const Tone& tone : input.tones)
        x += tone.amplitude * std::cos(TwoPi * tone.frequency * t + tone.phase);
    return x;
}

long double Curve(const BenchInput& input, long double x)
{
    long double y = 0;
    for (int k = 6; k >= 0; --k)
        y = y * x + input.coefficients[static_cast<std::size_t>(k)];
    return y;
}

// The samples the spectrum is taken of: the curve applied to the tones at P16, or the tones
// looked at on the grid of P17, held or joined by straight lines between the samples at P16.
std::vector<long double> ModelSamples(const ExactCase& c, const BenchInput& input)
{
    std::vector<long double> x(N);
    if (c.resamplingRate == 0) {
        for (std::size_t i = 0; i < N; ++i)
            x[i] = Curve(input, ToneSum(input, static_cast<long double>(i) / c.samplingRate));
        return x;
    }
    // The periods as the program keeps them: doubles nearest 1/rate.
    const double te = static_cast<double>(1.0L / c.samplingRate);
    const double tr = static_cast<double>(1.0L / c.resamplingRate);
    for (std::size_t i = 0; i < N; ++i) {
        const long double t = static_cast<long double>(i) * tr;
        const long double k = std::trunc(t / te);
        const long double y0 = ToneSum(input, k * te);
        if (c.form == SamplingForm::Staircase) {
            x[i] = y0;
        } else {
            const long double y1 = ToneSum(input, (k + 1) * te);
            x[i] = y0 + (y1 - y0) * ((t - k * te) / te);
        }
    }
    return x;
}

// Radix-2 transform, X[b] = Σ x_i e^(−2πi·b·i/N), scaled by 2/N so that a cosine of amplitude A
// and phase φ on point b reads A·e^(iφ), as a line's amplitude does.
std::vector<Complex> ModelSpectrum(const std::vector<long double>& samples)
{
    std::vector<Complex> a(samples.begin(), samples.end());
    for (std::size_t i = 1, j = 0; i < N; ++i) {
        std::size_t bit = N >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= N; len <<= 1) {
        for (std::size_t i = 0; i < N; i += len) {
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex w = std::polar(1.0L, -TwoPi * static_cast<long double>(k) / static_cast<long double>(len));
                const Complex u = a[i + k];
                const Complex v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    for (Complex& v : a)
        v *= 2.0L / N;
    return a;
}

// The lines as a sum of cosines at the sample times: what a line at 0 Hz or half the rate holds
// is half of what the spectrum reads there.
long double LinesAt(const LinePrediction& prediction, std::size_t i)
{
    long double y = 0;
    for (const SpectralLine& line : prediction.lines) {
        const Complex a(line.amplitude.real(), line.amplitude.imag());
        const long double held = line.doubled ? 0.5L : 1.0L;
        y += held * (a * std::polar(1.0L, TwoPi * line.frequency * static_cast<long double>(i) / prediction.rate)).real();
    }
    return y;
}

constexpr double Tolerance = 1e-9; // V

// After an apply nothing is left out: the lines, as cosines, give back every sample, whether or
// not they fall on points of the spectrum.
TEST(LineExactness, ApplyLinesGiveBackEverySample)
{
    const std::array<double, 7> defaults = {0.1, 0.8, 0.2, 0.05, 0.02, 0.01, 0.005};
    const std::vector<ModelTone> fourTones = {{440, 0.8, 0}, {660, 0.5, 30}, {880, 0.3, 0}, {1320, 0.2, 0}};
    const ExactCase cases[] = {
        // T3(x) = 4x³ − 3x: one tone of 1 V gives 3f1 alone.
        {"Chebyshev T3", {0, -3, 0, 4, 0, 0, 0}, {{1000, 1, 0}}, 44100},
        // T6(x) = 32x⁶ − 48x⁴ + 18x² − 1.
        {"Chebyshev T6", {-1, 0, 18, 0, -48, 0, 32}, {{1000, 1, 0}}, 44100},
        {"square law, two tones", {0, 0, 1, 0, 0, 0, 0}, {{1000, 0.5, 0}, {1300, 0.5, 60}}, 44100},
        {"DC offset and a cube", {0.3, 1, 0, 0.5, 0, 0, 0}, {{500, 0.9, 10}}, 8000},
        {"two-tone third order", {0, 1, 0, 0.3, 0, 0, 0}, {{9000, 0.5, 0}, {10000, 0.5, 0}}, 44100},
        {"coincident products (880 = 2·440)", defaults, fourTones, 44100},
        {"folding above half the rate", {0, 1, 0.4, 0.3, 0, 0, 0}, {{3100, 0.7, 20}, {1700, 0.4, 0}}, 8000},
        {"four tones with a5 and a6", {0, 1, 0, 0, 0, 0.4, 0.3}, fourTones, 48000},
        {"off-bin tones", {0, 1, 0.3, 0.2, 0, 0, 0}, {{1234.567, 0.6, 17}, {2717.3, 0.3, 0}}, 44100},
        {"a quarter of the rate, 30°", {0, 1, 0.5, 0.3, 0, 0, 0}, {{2000, 0.8, 30}}, 8000},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.label);
        const BenchInput input = InputOf(c);
        const LinePrediction prediction = PredictApplyLines(input);
        ASSERT_FALSE(prediction.lines.empty());
        const std::vector<long double> samples = ModelSamples(c, input);
        long double worst = 0;
        for (std::size_t i = 0; i < N; i += 7) // every seventh: all the phases, a seventh of the time
            worst = std::max(worst, std::fabs(samples[i] - LinesAt(prediction, i)));
        EXPECT_LT(worst, Tolerance);
    }
}

// After a resample on P17 = 65,536 Hz every whole-hertz line falls on a point of the spectrum,
// which must read it: the late holds spread between the lines too, so the points between them
// are not looked at.
TEST(LineExactness, ResampleLinesAreTheSpectrumsOwn)
{
    const std::array<double, 7> linear = {0, 1, 0, 0, 0, 0, 0};
    const std::vector<ModelTone> fourTones = {{440, 0.8, 0}, {660, 0.5, 30}, {880, 0.3, 0}, {1320, 0.2, 0}};
    const ExactCase cases[] = {
        {"4,096 Hz held (q = 16)", linear, fourTones, 4096, 65536, SamplingForm::Staircase},
        {"4,096 Hz joined", linear, fourTones, 4096, 65536, SamplingForm::Interpolated},
        {"1,000 Hz held, late holds", linear, fourTones, 1000, 65536, SamplingForm::Staircase},
        {"1,000 Hz joined", linear, fourTones, 1000, 65536, SamplingForm::Interpolated},
        {"8,000 Hz held", linear, fourTones, 8000, 65536, SamplingForm::Staircase},
        {"8,000 Hz joined", linear, fourTones, 8000, 65536, SamplingForm::Interpolated},
        {"44,100 Hz held (q = 16,384)", linear, fourTones, 44100, 65536, SamplingForm::Staircase},
        {"44,100 Hz joined", linear, fourTones, 44100, 65536, SamplingForm::Interpolated},
        {"48,000 Hz held", linear, fourTones, 48000, 65536, SamplingForm::Staircase},
        {"12,345 Hz held, a tone above its half", linear, {{7000, 0.7, 45}, {1111, 0.2, 0}}, 12345, 65536,
         SamplingForm::Staircase},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.label);
        const BenchInput input = InputOf(c);
        const LinePrediction prediction = PredictResampleLines(input, c.form);
        ASSERT_FALSE(prediction.lines.empty());
        const std::vector<Complex> spectrum = ModelSpectrum(ModelSamples(c, input));
        int off = 0;
        for (const SpectralLine& line : prediction.lines) {
            ASSERT_EQ(line.frequency, std::round(line.frequency));
            const Complex exact = spectrum[static_cast<std::size_t>(line.frequency)];
            const Complex predicted(line.amplitude.real(), line.amplitude.imag());
            if (std::abs(predicted - exact) >= Tolerance && ++off <= 3)
                ADD_FAILURE() << line.Name() << " at " << line.frequency << " Hz: " << std::abs(predicted) << " V, "
                              << std::abs(exact) << " V exact";
        }
        EXPECT_EQ(off, 0) << "lines off by 1e-9 V or more";
    }
}

} // namespace
} // namespace distorsia
