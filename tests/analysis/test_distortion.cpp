// Guards the distortion figures against closed forms: THD relative to the fundamental and to the
// total for a0 + x + a2·x², the mixed products for x + a2·x² of two tones, the two-tone IMD by
// the modulation method (square and cube on a 60 / 7 000 Hz pair in 4:1) and by the
// difference-frequency method (square and cube on a close pair of equal tones), each against
// its sidebands or products worked by hand; a method given for tones it does not prescribe, or
// refused without saying which rule the tones break; products at 0 Hz or harmonics
// counted as intermodulation; the constant counted at all; a measured figure given where the
// spectrum cannot separate what meets on one line; "0 %" turned into an infinite number of
// decibels; a predicted THD that changed with the tone's phase where harmonics fold onto 0 Hz,
// half the rate and the fundamental (a tone at a quarter of the rate); and a figure given where it does not apply (no tone, a tone at 0 Hz, several tones
// for THD, one for IMD, no fundamental, a resample) without its French reason.
#include "analysis/apply_lines.hpp"
#include "analysis/bench_input.hpp"
#include "analysis/distortion.hpp"
#include "analysis/line_measure.hpp"
#include "analysis/resample_lines.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace distorsia {
namespace {

using testing::ProgramRun;

DistortionReport ApplyAndReport(ProgramRun& run)
{
    const Trace& spectrum = run.Apply();
    const BenchInput input = BenchInputFrom(run.Values());
    const LinePrediction prediction = PredictApplyLines(input);
    return ComputeDistortion(input, prediction, MeasureLines(prediction.lines, spectrum));
}

void ExpectRatio(const DistortionFigure& figure, double ratio, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(figure.percent) << figure.reason;
    ASSERT_TRUE(figure.decibels) << figure.reason;
    EXPECT_NEAR(*figure.percent, 100.0 * ratio, 1e-9);
    EXPECT_NEAR(*figure.decibels, 20.0 * std::log10(ratio), 1e-9);
    EXPECT_TRUE(figure.reason.empty());
}

void ExpectNotApplicable(const DistortionFigure& figure, const std::string& reasonPart, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_FALSE(figure.percent);
    EXPECT_FALSE(figure.decibels);
    EXPECT_NE(figure.reason.find(reasonPart), std::string::npos) << figure.reason;
}

TEST(Distortion, HarmonicDistortionOfASquareLawAgainstItsClosedForm)
{
    // a0 + x + a2·x² of A·cos: fundamental A, second harmonic |a2|·A²/2, and a constant that
    // no figure may count. THD_F = |a2|·A/2, THD_R = THD_F / √(1 + THD_F²).
    const struct {
        const char* a0;
        const char* a2;
        const char* amplitude;
        double a2Value, amplitudeValue;
    } cases[] = {
        {"0", "0,1", "1", 0.1, 1.0},
        {"0,5", "-0,232071", "0,8", -0.232071, 0.8},
        {"-2", "3", "0,5", 3.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("a2 = ") + c.a2 + ", A = " + c.amplitude);
        ProgramRun run(ProgramRun::Polynomial({{0, c.a0}, {1, "1"}, {2, c.a2}},
                                              {{16, "65536"}, {8, "1000"}, {10, c.amplitude}}),
                       {9});
        const DistortionReport report = ApplyAndReport(run);
        const double fundamental = std::fabs(c.a2Value) * c.amplitudeValue / 2;
        const double total = fundamental / std::sqrt(1 + fundamental * fundamental);
        for (const DistortionFigures* figures : {&report.predicted, &report.measured}) {
            ExpectRatio(figures->thdFundamental, fundamental, "THD relative to the fundamental");
            ExpectRatio(figures->thdTotal, total, "THD relative to the total");
            for (const DistortionFigure* imd : {&figures->modulation, &figures->differenceSecond, &figures->mixedProducts})
                ExpectNotApplicable(*imd, "une seule fréquence", "IMD");
        }
    }
}

// The harmonics of P(A·cos θ) by a discrete Fourier sum over more points than twice the degree,
// which is exact for a polynomial: A_n for n = 0..6.
std::array<long double, 7> HarmonicSizes(const std::array<long double, 7>& a, long double amplitude)
{
    constexpr int Points = 64;
    const long double pi = std::acos(-1.0L);
    std::array<long double, 7> sizes{};
    for (int n = 0; n <= 6; ++n) {
        long double re = 0, im = 0;
        for (int k = 0; k < Points; ++k) {
            const long double theta = 2 * pi * k / Points;
            const long double x = amplitude * std::cos(theta);
            long double y = 0;
            for (int d = 6; d >= 0; --d)
                y = y * x + a[static_cast<std::size_t>(d)];
            re += y * std::cos(n * theta);
            im += y * std::sin(n * theta);
        }
        sizes[static_cast<std::size_t>(n)] = (n == 0 ? 1 : 2) * std::hypot(re, im) / Points;
    }
    return sizes;
}

TEST(Distortion, HarmonicDistortionDoesNotDependOnThePhaseWhereHarmonicsFold)
{
    // A tone at a quarter of the rate: 2f and 6f land on half the rate, 4f on 0 Hz, 3f and 5f on
    // the fundamental. THD is the root-sum-square of the harmonics 2 to 6, whatever the phase.
    const std::array<long double, 7> a{-0.0258938L, 0.782425L, -0.232071L, -0.0336117L,
                                       0.0238823L,  0.00208194L, -0.00124271L};
    const std::array<long double, 7> sizes = HarmonicSizes(a, 0.8L);
    long double harmonics = 0;
    for (int n = 2; n <= 6; ++n)
        harmonics += sizes[static_cast<std::size_t>(n)] * sizes[static_cast<std::size_t>(n)];
    const double fundamental = static_cast<double>(std::sqrt(harmonics) / sizes[1]);
    const double total = static_cast<double>(std::sqrt(harmonics / (sizes[1] * sizes[1] + harmonics)));
    for (const char* phase : {"0", "30", "45", "90", "-137"}) {
        SCOPED_TRACE(std::string("phase ") + phase + "°");
        ProgramRun run(ProgramRun::Polynomial({{0, "-0,0258938"}, {1, "0,782425"}, {2, "-0,232071"}, {3, "-0,0336117"},
                                               {4, "0,0238823"}, {5, "0,00208194"}, {6, "-0,00124271"}},
                                              {{16, "44100"}, {8, "11025"}, {10, "0,8"}, {12, phase}}),
                       {9});
        const DistortionReport report = ApplyAndReport(run);
        ExpectRatio(report.predicted.thdFundamental, fundamental, "THD relative to the fundamental");
        ExpectRatio(report.predicted.thdTotal, total, "THD relative to the total");
    }
}

TEST(Distortion, MixedProductsOfASquareLawAgainstItsClosedForm)
{
    // x + a2·x² of A1·cos(2π·1,000 t) + A2·cos(2π·1,500 t): products at 500 and 2,500 Hz of
    // |a2|·A1·A2 each; the harmonics at 2,000 and 3,000 Hz and the constant are no part of it.
    // IMD = |a2|·A1·A2·√2 / √(A1² + A2²).
    ProgramRun run(ProgramRun::Polynomial({{1, "1"}, {2, "0,3"}},
                                          {{16, "65536"}, {8, "1000"}, {9, "1500"}, {10, "0,8"}, {11, "0,5"}}),
                   {14, 15});
    const DistortionReport report = ApplyAndReport(run);
    const double imd = 0.3 * 0.8 * 0.5 * std::sqrt(2.0) / std::sqrt(0.8 * 0.8 + 0.5 * 0.5);
    for (const DistortionFigures* figures : {&report.predicted, &report.measured}) {
        ExpectRatio(figures->mixedProducts, imd, "mixed products");
        ExpectNotApplicable(figures->thdFundamental, "plusieurs fréquences", "THD_F");
        ExpectNotApplicable(figures->thdTotal, "plusieurs fréquences", "THD_R");
    }
}

TEST(Distortion, FiguresThatDoNotApplySayWhy)
{
    const std::map<int, std::string> fast = {{16, "65536"}};
    {
        // Pure x² of two tones: products, but no fundamental to relate them to.
        ProgramRun run(ProgramRun::Polynomial({{2, "1"}}, fast));
        const DistortionReport report = ApplyAndReport(run);
        ExpectNotApplicable(report.predicted.mixedProducts, "pas de fondamentale", "x², predicted");
        ExpectNotApplicable(report.measured.mixedProducts, "pas de fondamentale", "x², measured");
    }
    {
        // f(x) = x of one tone: no harmonic at all, 0 % and no decibels.
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}}, fast), {9});
        const DistortionReport report = ApplyAndReport(run);
        ASSERT_TRUE(report.measured.thdFundamental.percent);
        EXPECT_EQ(*report.measured.thdFundamental.percent, 0.0);
        EXPECT_FALSE(report.measured.thdFundamental.decibels);
        EXPECT_NE(report.measured.thdFundamental.reason.find("décibels"), std::string::npos);
    }
    {
        ProgramRun run(fast, {8, 9});
        const DistortionReport report = ApplyAndReport(run);
        ExpectNotApplicable(report.predicted.thdFundamental, "aucune fréquence active", "no tone");
        ExpectNotApplicable(report.measured.mixedProducts, "aucune fréquence active", "no tone");
    }
    {
        // A tone at 0 Hz is a constant whose products land on the other tones themselves.
        ProgramRun run({{16, "65536"}, {8, "0"}});
        const DistortionReport report = ApplyAndReport(run);
        ExpectNotApplicable(report.predicted.mixedProducts, "f1 est à 0 Hz", "tone at 0 Hz");
        ExpectNotApplicable(report.measured.mixedProducts, "f1 est à 0 Hz", "tone at 0 Hz");
    }
    {
        ProgramRun run({{16, "4096"}, {17, "65536"}});
        const Trace& spectrum = run.Resample(SamplingForm::Staircase);
        const BenchInput input = BenchInputFrom(run.Values());
        const LinePrediction prediction = PredictResampleLines(input, SamplingForm::Staircase);
        const DistortionReport report = ComputeDistortion(input, prediction, MeasureLines(prediction.lines, spectrum));
        ExpectNotApplicable(report.predicted.mixedProducts, "rééchantillonnage", "resample");
        ExpectNotApplicable(report.measured.thdTotal, "rééchantillonnage", "resample");
    }
}

TEST(Distortion, MeasuredFigureOnlyWhereTheSpectrumSeparatesTheLines)
{
    {
        // x³ of 1 V at 2,048 Hz sampled at 8,192 Hz: 3f1 = 6,144 Hz folds onto f1. The prediction
        // still knows the shares (3/4 and 1/4); the measured line holds both.
        ProgramRun run(ProgramRun::Polynomial({{3, "1"}}, {{16, "8192"}, {8, "2048"}, {10, "1"}}), {9});
        const DistortionReport report = ApplyAndReport(run);
        ExpectRatio(report.predicted.thdFundamental, 1.0 / 3.0, "predicted");
        ExpectNotApplicable(report.measured.thdFundamental, "la raie à 2\u202F048 Hz réunit f1, 3f1", "measured");
    }
    {
        // Defaults: 880 Hz is f3, 2f1 and f4−f1 at once, and 440 Hz f1 and f3−f1.
        ProgramRun run;
        const DistortionReport report = ApplyAndReport(run);
        ASSERT_TRUE(report.predicted.mixedProducts.percent) << report.predicted.mixedProducts.reason;
        ExpectNotApplicable(report.measured.mixedProducts, "la raie à 440 Hz réunit f1, f3\u2212f1", "defaults");
    }
}

// A square and a cube on two tones, worked by hand from the products of cosines.
// x = A·cos a + B·cos b. x² holds 2AB·cos a·cos b: f_b ± f_a at A·B each, nothing at the tones.
// x³ holds 3A²B·cos²a·cos b: f_b ± 2f_a at 3A²B/4 each, and at f_b B·(3B²/4 + 3A²/2).
struct TwoToneCase {
    const char* name;
    const char* a2;
    const char* a3;
    double expected; // the figure as a ratio
};

TEST(Distortion, ModulationMethodAgainstTheSidebandsWorkedByHand)
{
    // 60 Hz at A = 0,8 V and 7 000 Hz at B = 0,2 V: sidebands f_b ± f_a from the square, f_b ± 2f_a
    // from the cube, each order's pair added, relative to what is left at 7 000 Hz.
    const double A = 0.8, B = 0.2;
    const TwoToneCase cases[] = {
        {"x + 0,1·x²", "0,1", "0", 2 * 0.1 * A * B / B},
        {"x + 0,2·x³", "0", "0,2", 1.5 * 0.2 * A * A * B / (B + 0.2 * B * (0.75 * B * B + 1.5 * A * A))},
        {"x − 0,1·x² + 0,2·x³", "-0,1", "0,2",
         std::hypot(2 * 0.1 * A * B, 1.5 * 0.2 * A * A * B) / (B + 0.2 * B * (0.75 * B * B + 1.5 * A * A))},
    };
    for (const TwoToneCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}, {2, c.a2}, {3, c.a3}},
                                              {{16, "65536"}, {8, "60"}, {9, "7000"}, {10, "0,8"}, {11, "0,2"}}),
                       {14, 15});
        const DistortionReport report = ApplyAndReport(run);
        for (const DistortionFigures* figures : {&report.predicted, &report.measured}) {
            ExpectRatio(figures->modulation, c.expected, "modulation");
            ExpectNotApplicable(figures->differenceSecond, "même amplitude", "difference frequency");
            EXPECT_TRUE(figures->mixedProducts.percent);
        }
    }
}

TEST(Distortion, DifferenceFrequencyMethodAgainstTheProductsWorkedByHand)
{
    // 19 and 20 kHz at 0,5 V each, sampled at 65 536 Hz: the square puts A² at 1 kHz (d2 over the
    // two tones' 2A); the cube puts 3A³/4 at 18 and 21 kHz and raises each tone to A + 9A³/4·a3.
    const double A = 0.5;
    const struct {
        TwoToneCase c;
        double d3;
    } cases[] = {
        {{"x + 0,1·x²", "0,1", "0", 0.1 * A * A / (2 * A)}, 0.0},
        {{"x + 0,2·x³", "0", "0,2", 0.0}, 1.5 * 0.2 * A * A * A / (2 * (A + 2.25 * 0.2 * A * A * A))},
        {{"x + 0,1·x² − 0,2·x³", "0,1", "-0,2", 0.1 * A * A / (2 * (A - 2.25 * 0.2 * A * A * A))},
         1.5 * 0.2 * A * A * A / (2 * (A - 2.25 * 0.2 * A * A * A))},
    };
    for (const auto& [c, d3] : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}, {2, c.a2}, {3, c.a3}},
                                              {{16, "65536"}, {8, "19000"}, {9, "20000"}, {10, "0,5"}, {11, "0,5"}}),
                       {14, 15});
        const DistortionReport report = ApplyAndReport(run);
        for (const DistortionFigures* figures : {&report.predicted, &report.measured}) {
            for (const auto& [figure, expected, what] :
                 {std::tuple{&figures->differenceSecond, c.expected, "d2"}, std::tuple{&figures->differenceThird, d3, "d3"}}) {
                if (expected == 0.0) {
                    ASSERT_TRUE(figure->percent) << what;
                    EXPECT_EQ(*figure->percent, 0.0) << what;
                } else
                    ExpectRatio(*figure, expected, what);
            }
            ExpectNotApplicable(figures->modulation, "4 fois l'amplitude", "modulation");
        }
    }
}

TEST(Distortion, TwoToneMethodsSayWhichRuleTheTonesBreak)
{
    const struct {
        const char* name;
        std::map<int, std::string> typed;
        std::vector<int> cleared;
        const char* modulation; // part of the reason, or "" where the method applies
        const char* difference;
    } cases[] = {
        {"60 / 7 000 Hz, 4:1", {{8, "60"}, {9, "7000"}, {10, "0,8"}, {11, "0,2"}}, {14, 15}, "",
         "doivent avoir la même amplitude, or f1 (60 Hz, 0,8 V) et f2 (7\u202F000 Hz, 0,2 V)"},
        {"the high tone first", {{8, "7000"}, {9, "60"}, {10, "0,2"}, {11, "0,8"}}, {14, 15}, "", "même amplitude"},
        {"4:1 the wrong way round", {{8, "60"}, {9, "7000"}, {10, "0,2"}, {11, "0,8"}}, {14, 15},
         "le son grave doit avoir 4 fois l'amplitude du son aigu, or f1 (60 Hz, 0,2 V) et f2 (7\u202F000 Hz, 0,8 V)",
         "même amplitude"},
        {"4:1 but only 10 times higher", {{8, "100"}, {9, "1000"}, {10, "0,8"}, {11, "0,2"}}, {14, 15},
         "f2 doit dépasser 11 × f1 (1\u202F100 Hz)", "même amplitude"},
        {"close, equal", {{8, "19000"}, {9, "20000"}, {10, "0,5"}, {11, "0,5"}}, {14, 15}, "4 fois l'amplitude", ""},
        {"f2 and f3, equal, close", {{9, "1000"}, {14, "1100"}, {11, "0,5"}}, {8, 15}, "4 fois l'amplitude", ""},
        {"equal, a fifth apart", {{8, "1000"}, {9, "1200"}, {10, "0,5"}, {11, "0,5"}}, {14, 15}, "4 fois",
         "f2 − f1 (200 Hz) doit être non nul et rester sous le cinquième de f1 (200 Hz)"},
        {"equal, same frequency", {{8, "1000"}, {9, "1000"}, {10, "0,5"}, {11, "0,5"}}, {14, 15}, "4 fois",
         "f2 − f1 (0 Hz) doit être non nul"},
        {"three tones", {{10, "0,5"}, {11, "0,5"}}, {15}, "3 fréquences actives", "3 fréquences actives"},
        {"the defaults, four tones", {}, {}, "4 fréquences actives", "4 fréquences actives"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::string> typed = c.typed;
        typed[16] = "65536";
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}, {2, "0,1"}}, typed), c.cleared);
        const DistortionReport report = ApplyAndReport(run);
        for (const DistortionFigures* figures : {&report.predicted, &report.measured}) {
            const auto check = [](const DistortionFigure& figure, const std::string& reason, const char* what) {
                if (reason.empty())
                    EXPECT_TRUE(figure.percent) << what << ": " << figure.reason;
                else
                    ExpectNotApplicable(figure, reason, what);
            };
            check(figures->modulation, c.modulation, "modulation");
            check(figures->differenceSecond, c.difference, "d2");
            check(figures->differenceThird, c.difference, "d3");
        }
    }
}

TEST(Distortion, TwoToneMeasureNotReadWhereTheTonesMeetOtherLines)
{
    // 10 and 11 kHz sampled at 32 000 Hz: the square's 2f2 = 22 000 Hz folds onto f1 and
    // f1 + f2 = 21 000 Hz onto f2. The prediction still knows each tone's share of its line, the
    // spectrum cannot tell it.
    ProgramRun run(ProgramRun::Polynomial({{1, "1"}, {2, "0,1"}},
                                          {{16, "32000"}, {8, "10000"}, {9, "11000"}, {10, "0,5"}, {11, "0,5"}}),
                   {14, 15});
    const DistortionReport report = ApplyAndReport(run);
    ExpectRatio(report.predicted.differenceSecond, 0.1 * 0.5 / 2, "predicted d2");
    ExpectNotApplicable(report.measured.differenceSecond, "la raie à 10\u202F000 Hz réunit f1, 2f2", "measured d2");
}

} // namespace
} // namespace distorsia
