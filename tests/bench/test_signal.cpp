// Guards the two formulas and the three producers: Horner's rule with the running value stored
// as a double after each step, the four cosines summed in extended precision in their order,
// the phases in degrees, the traces' sizes, coordinates and colours, the division by a rate
// of 0 and the overflow error with the points added so far kept (also when both cores share
// the samples), samples identical to a plain evaluation with the C library's cosl, and samples
// and distorted samples decided from estimates that are not, bit for bit, the exact evaluation's
// (signed zeros, cancelling tones, negative amplitudes, arguments beyond the estimates' range,
// steps of zero, huge coefficients), and a distorted image that does not end just before its
// first overflow.
#include "bench/param_set.hpp"
#include "bench/producers.hpp"
#include "bench/signal_formulas.hpp"
#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace distorsia {
namespace {

// Parameters as a reading of the given rows leaves them.
Parameters Read(const std::map<int, std::string>& typed = {}, std::initializer_list<int> cleared = {})
{
    SetDecimalSeparator(',');
    ParamTable rows;
    for (const auto& [k, text] : typed)
        rows.texts[k] = text;
    for (int k : cleared)
        rows.ticked[k] = false;
    Parameters values;
    testing::RecordingMessageSink messages;
    ReadParameters(values, rows, messages);
    EXPECT_TRUE(messages.messages.empty());
    return values;
}

// The test signal written out independently, with the C library's cosl.
double ReferenceSignal(const Parameters& p, double t)
{
    const auto& P = p.ParamValues;
    const double phi1 = static_cast<double>(3.14159265358979323851L * P[12] / 180.0L);
    const double phi2 = static_cast<double>(3.14159265358979323851L * P[13] / 180.0L);
    const long double twoPi = 6.28318530717958647703L;
    long double s = P[10] * std::cos(twoPi * P[8] * t + phi1);
    s += P[11] * std::cos(twoPi * P[9] * t + phi2);
    s += p.AmplitudeF3 * std::cos(twoPi * P[14] * t);
    s += p.AmplitudeF4 * std::cos(twoPi * P[15] * t);
    return static_cast<double>(s);
}

TEST(Polynomial, StoresTheRunningValueAsADoubleAfterEachStep)
{
    // a3 = 1, a0 = -1, x = 1 + 2^-30: x^2 is stored as 1 + 2^-29 (2^-60 lost), so the result
    // is 3*2^-30 + 2^-59; evaluated without the intermediate rounding it would be
    // 3*2^-30 + 3*2^-60.
    Parameters p;
    p.ParamValues[4] = 1.0;
    p.ParamValues[1] = -1.0;
    const double x = 1.0 + 0x1p-30;
    EXPECT_EQ(Polynomial(p, x), 3 * 0x1p-30 + 0x1p-59);

    const Parameters defaults = Read();
    EXPECT_EQ(Polynomial(defaults, 0.0), -0.0258938);
    const double sum = -0.0258938 + 0.782425 - 0.232071 - 0.0336117 + 0.0238823 + 0.00208194 - 0.00124271;
    EXPECT_NEAR(Polynomial(defaults, 1.0), sum, 1e-15);
    EXPECT_NEAR(Polynomial(defaults, 2.0),
                -0.0258938 + 2 * 0.782425 - 4 * 0.232071 - 8 * 0.0336117 + 16 * 0.0238823 + 32 * 0.00208194 -
                    64 * 0.00124271,
                1e-14);
}

TEST(Polynomial, OverflowIsAnError)
{
    Parameters p;
    p.ParamValues[7] = 1e300;
    EXPECT_THROW(Polynomial(p, 1e10), FloatOverflow);
    p.ParamValues[7] = -1e300;
    EXPECT_THROW(Polynomial(p, 1e10), FloatOverflow);
}

TEST(TestSignal, FourCosinesWithPhasesInDegrees)
{
    const Parameters defaults = Read();
    EXPECT_EQ(TestSignal(defaults, 0.0), 3.2);

    // Only tone 1, phase 90: -A1 sin(2 pi f1 t).
    const Parameters quarter = Read({{12, "90"}}, {9});
    EXPECT_NEAR(TestSignal(quarter, 0.0), 0.0, 1e-16);
    for (double t : {1e-4, 3.3e-4, 0.01, 1.4})
        EXPECT_NEAR(TestSignal(quarter, t), -0.8 * std::sin(2 * M_PI * 440 * t), 1e-12) << t;

    // Each box takes its tones out.
    const struct {
        std::initializer_list<int> cleared;
        double a1, a2, a3, a4;
    } boxes[] = {
        {{14}, 0.8, 0.8, 0, 0.8},
        {{15}, 0.8, 0.8, 0.8, 0},
        {{9}, 0.8, 0, 0, 0},
        {{8}, 0, 0.8, 0.8, 0.8},
    };
    for (const auto& b : boxes) {
        const Parameters p = Read({}, b.cleared);
        for (double t : {0.0, 1.234e-3, 0.5}) {
            const double expected = b.a1 * std::cos(2 * M_PI * 440 * t) + b.a2 * std::cos(2 * M_PI * 660 * t) +
                                    b.a3 * std::cos(2 * M_PI * 880 * t) + b.a4 * std::cos(2 * M_PI * 1320 * t);
            EXPECT_NEAR(TestSignal(p, t), expected, 1e-12) << *b.cleared.begin() << " at " << t;
        }
    }
}

TEST(Producers, DefaultTracesHaveTheirSizesCoordinatesAndColours)
{
    const Parameters p = Read();
    Trace s1, s2, s3;
    DrawResponseCurve(p, s1);
    DrawInputSignal(p, s2);
    DrawOutputSignal(p, s2, s3);

    ASSERT_EQ(s1.Count(), 201u);
    EXPECT_EQ(s1.XValues().front(), -1.6);
    EXPECT_NEAR(s1.XValues().back(), 1.6, 1e-15);
    for (std::size_t i = 0; i < s1.Count(); ++i) {
        EXPECT_NEAR(s1.XValues()[i], -1.6 + 0.016 * static_cast<double>(i), 1e-15);
        EXPECT_EQ(s1.YValues()[i], Polynomial(p, s1.XValues()[i]));
        EXPECT_EQ(s1.Colour(i), clRed);
    }

    ASSERT_EQ(s2.Count(), 65536u);
    ASSERT_EQ(s3.Count(), 65536u);
    EXPECT_EQ(s2.XValues()[0], 0.0);
    EXPECT_EQ(s2.YValues()[0], 3.2);
    EXPECT_NEAR(s2.XValues()[65535], 65535.0 / 44100.0, 1e-15);
    EXPECT_EQ(s2.XValues(), s3.XValues());
    for (std::size_t i = 0; i < 65536; i += 4099) {
        EXPECT_EQ(s2.Colour(i), clRed);
        EXPECT_EQ(s3.Colour(i), clGreen);
        EXPECT_EQ(s3.YValues()[i], Polynomial(p, s2.YValues()[i]));
    }
}

TEST(Producers, SamplesEqualAPlainEvaluationWithCosl)
{
    // The program's own extended cosine must not change one double of the default apply.
    const Parameters p = Read();
    Trace s2, s3;
    DrawInputSignal(p, s2);
    DrawOutputSignal(p, s2, s3);
    const double dt = 1.0 / 44100.0;
    int inputDiffers = 0, outputDiffers = 0;
    for (int i = 0; i < 65536; ++i) {
        const double t = static_cast<double>(static_cast<long double>(i) * dt);
        const double x = ReferenceSignal(p, t);
        double y = p.ParamValues[7];
        for (int k = 6; k >= 1; --k)
            y = static_cast<double>(static_cast<long double>(y) * x + p.ParamValues[k]);
        inputDiffers += s2.YValues()[i] != x;
        outputDiffers += s3.YValues()[i] != y;
    }
    EXPECT_EQ(inputDiffers, 0);
    EXPECT_EQ(outputDiffers, 0);
}

TEST(Producers, EstimatedSamplesAreTheExactEvaluations)
{
    const struct {
        const char* name;
        std::map<int, std::string> typed;
        std::initializer_list<int> cleared;
    } cases[] = {
        {"defaults", {}, {}},
        {"negative amplitudes and phases", {{10, "-0,8"}, {11, "0,3"}, {12, "37"}, {13, "-120"}, {9, "661,5"}}, {}},
        // Tones 1 and 2 cancel: sums of zero or nearly zero, signed zeros.
        {"cancelling tones", {{9, "440"}, {13, "180"}}, {14, 15}},
        {"negative zero amplitude", {{10, "-0"}, {11, "1E-300"}}, {}},
        // Sums so small that they round to zeros, whose signs only the exact sum knows.
        {"cancelling subnormal tones", {{9, "440"}, {13, "180"}, {10, "1E-310"}, {11, "1E-310"}}, {14, 15}},
        {"beyond the estimates' range", {{8, "1E7"}, {9, "3000000,25"}}, {}},
        {"negative rate", {{16, "-44100"}}, {}},
        {"rate of 1", {{16, "1"}}, {}},
        // The curve: only a1 (zeros at every step but the last two), and huge coefficients.
        {"a straight line", {{2, "1"}}, {1, 3, 4, 5, 6, 7}},
        {"huge coefficients", {{7, "1E250"}, {4, "-3E249"}, {1, "-0"}}, {}},
    };
    for (const auto& c : cases) {
        const Parameters p = Read(c.typed, c.cleared);
        Trace s2, s3;
        DrawInputSignal(p, s2);
        DrawOutputSignal(p, s2, s3);
        // The traces as adding the exact evaluations one by one builds them (a negative rate
        // adds them in descending time, and the output pairs instant i with input point i).
        const double dt = static_cast<double>(1.0L / p.ParamValues[16]);
        Trace input, output;
        for (int i = 0; i < 65536; ++i) {
            const double t = static_cast<double>(static_cast<long double>(i) * dt);
            input.Add(t, TestSignal(p, t), {}, clRed);
        }
        for (int i = 0; i < 65536; ++i)
            output.Add(static_cast<double>(static_cast<long double>(i) * dt), Polynomial(p, input.YValue(i)), {}, clGreen);
        ASSERT_EQ(s2.Count(), 65536u) << c.name;
        ASSERT_EQ(s3.Count(), 65536u) << c.name;
        const auto sameBits = [](const std::vector<double>& a, const std::vector<double>& b) {
            return std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
        };
        EXPECT_TRUE(sameBits(s2.XValues(), input.XValues()) && sameBits(s2.YValues(), input.YValues())) << c.name;
        EXPECT_TRUE(sameBits(s3.XValues(), output.XValues()) && sameBits(s3.YValues(), output.YValues())) << c.name;
    }
}

TEST(Producers, SpecialParameterSets)
{
    {   // "Linéaire": output equals input, the curve is y = x.
        ParamTable rows;
        PresetLinear(rows);
        Parameters p;
        testing::RecordingMessageSink messages;
        ReadParameters(p, rows, messages);
        Trace s1, s2, s3;
        DrawResponseCurve(p, s1);
        DrawInputSignal(p, s2);
        DrawOutputSignal(p, s2, s3);
        EXPECT_EQ(s1.XValues(), s1.YValues());
        EXPECT_EQ(s2.YValues(), s3.YValues());
    }
    {   // All coefficient boxes cleared: curve and output are 0 everywhere.
        const Parameters p = Read({}, {1, 2, 3, 4, 5, 6, 7});
        Trace s1, s2, s3;
        DrawResponseCurve(p, s1);
        DrawInputSignal(p, s2);
        DrawOutputSignal(p, s2, s3);
        for (double y : s1.YValues())
            EXPECT_EQ(y, 0.0);
        for (double y : s3.YValues())
            ASSERT_EQ(y, 0.0);
    }
    {   // P19 = 0: 201 points at x = 0, y = a0.
        const Parameters p = Read({{19, "0"}});
        Trace s1;
        DrawResponseCurve(p, s1);
        ASSERT_EQ(s1.Count(), 201u);
        for (std::size_t i = 0; i < 201; ++i) {
            EXPECT_EQ(s1.XValues()[i], 0.0);
            EXPECT_EQ(s1.YValues()[i], -0.0258938);
        }
    }
}

TEST(Producers, RateOfZeroClearsThenFails)
{
    const Parameters good = Read();
    const Parameters zero = Read({{16, "0"}});
    Trace s2, s3;
    DrawInputSignal(good, s2);
    DrawOutputSignal(good, s2, s3);
    try {
        DrawInputSignal(zero, s2);
        FAIL();
    } catch (const FloatDivisionByZero& e) {
        EXPECT_STREQ(e.what(), "Division par zéro en virgule flottante");
    }
    EXPECT_EQ(s2.Count(), 0u);
    EXPECT_THROW(DrawOutputSignal(zero, s2, s3), FloatDivisionByZero);
    EXPECT_EQ(s3.Count(), 0u);
    // With a good rate but an empty input trace, the first read is the list-index error.
    EXPECT_THROW(DrawOutputSignal(good, s2, s3), ListIndexError);
}

TEST(Producers, OverflowKeepsThePointsAddedSoFar)
{
    // Tone 1 at 1 Hz and tone 2 at 0 Hz with phase 180, both 1E308: the sum overflows only
    // around t = 0.5 s, which with 65,536 samples a second lies across the two halves that
    // the cores share. The trace must end just before the first failing sample.
    const Parameters p = Read({{8, "1"}, {9, "0"}, {10, "1E308"}, {11, "1E308"}, {13, "180"}, {16, "65536"}},
                              {14, 15});
    Trace s2;
    EXPECT_THROW(DrawInputSignal(p, s2), FloatOverflow);
    const std::size_t added = s2.Count();
    ASSERT_GT(added, 20000u);
    ASSERT_LT(added, 32768u);
    for (std::size_t i = 0; i < added; ++i)
        ASSERT_EQ(s2.YValues()[i], TestSignal(p, static_cast<double>(i) / 65536.0));
    EXPECT_THROW(TestSignal(p, static_cast<double>(added) / 65536.0), FloatOverflow);

    // The distorted image overflows once the input, rising from 0, is large enough: it ends
    // just before the first such sample.
    const Parameters loud = Read({{7, "1E300"}, {10, "20"}, {11, "20"}, {12, "90"}, {13, "90"}}, {14, 15});
    Trace input, output;
    DrawInputSignal(loud, input);
    EXPECT_THROW(DrawOutputSignal(loud, input, output), FloatOverflow);
    std::size_t firstOverflow = 0;
    for (;; ++firstOverflow) {
        try {
            Polynomial(loud, input.YValues().at(firstOverflow));
        } catch (const FloatOverflow&) {
            break;
        }
    }
    ASSERT_GT(firstOverflow, 0u);
    EXPECT_EQ(output.Count(), firstOverflow);

    // The curve overflows while Series1 is being filled.
    const Parameters big = Read({{7, "1E300"}, {19, "1E10"}});
    Trace s1;
    EXPECT_THROW(DrawResponseCurve(big, s1), FloatOverflow);
    EXPECT_EQ(s1.Count(), 0u);
}

} // namespace
} // namespace distorsia
