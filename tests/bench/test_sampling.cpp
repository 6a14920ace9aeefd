// Guards the sampling simulation: the instant looked at (i/P17), the last sampling instant k/P16
// with k truncated from the extended quotient, the held value of the staircase, the straight
// line of the interpolated form, the red colour, and the errors (a rate of 0 after the trace is
// cleared, a quotient of 2^63 or more ending the trace at the point where it arises), and the
// reuse of sampled values: a value taken from the wrong run of points, from the input trace at
// an instant it does not hold (negative rates put it in descending order), or from the next
// sample of the previous run where its instant differs by a rounding; any of these changes a
// point against the plain loop that evaluates both samples of every point.
#include "bench/param_set.hpp"
#include "bench/producers.hpp"
#include "bench/sampling_grid.hpp"
#include "bench/sampling.hpp"
#include "bench/signal_formulas.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <map>
#include <typeinfo>
#include <optional>
#include <string>
#include <vector>

namespace distorsia {
namespace {

Parameters Read(const std::map<int, std::string>& typed)
{
    SetDecimalSeparator(',');
    ParamTable rows;
    for (const auto& [k, text] : typed)
        rows.texts[k] = text;
    Parameters values;
    testing::RecordingMessageSink messages;
    ReadParameters(values, rows, messages);
    return values;
}

Parameters Rates(int sampling, int resampling)
{
    return Read({{16, std::to_string(sampling)}, {17, std::to_string(resampling)}});
}

double SampleAt(const Parameters& p, long long k, int sampling)
{
    const double te = static_cast<double>(1.0L / sampling);
    return TestSignal(p, static_cast<double>(k * static_cast<long double>(te)));
}

TEST(Sampling, FourTimesFinerGrid)
{
    const Parameters p = Rates(1024, 4096);
    Trace stairs, lines;
    DrawStaircase(p, stairs);
    DrawInterpolated(p, lines);
    ASSERT_EQ(stairs.Count(), 65536u);
    ASSERT_EQ(lines.Count(), 65536u);
    for (int m = 0; m < 16384; m += 37) {
        const double y0 = TestSignal(p, m / 1024.0);
        const double y1 = TestSignal(p, (m + 1) / 1024.0);
        for (int j = 0; j < 4; ++j) {
            const int i = 4 * m + j;
            EXPECT_EQ(stairs.XValues()[i], i / 4096.0);
            EXPECT_EQ(stairs.YValues()[i], y0) << i;
            EXPECT_NEAR(lines.YValues()[i], y0 + (y1 - y0) * j / 4.0, 1e-15) << i;
            EXPECT_EQ(lines.Colour(i), clRed);
        }
    }
}

TEST(Sampling, FourTimesCoarserGridIsPlainSampling)
{
    const Parameters p = Rates(4096, 1024);
    for (const SamplingForm form : {SamplingForm::Staircase, SamplingForm::Interpolated}) {
        Trace s3;
        form == SamplingForm::Staircase ? DrawStaircase(p, s3) : DrawInterpolated(p, s3);
        for (int i = 0; i < 65536; i += 101)
            ASSERT_EQ(s3.YValues()[i], TestSignal(p, i / 1024.0)) << i;
        EXPECT_EQ(s3.XValues()[65535], 65535 / 1024.0);
    }
}

TEST(Sampling, SequencesOfSamplingInstants)
{
    const struct {
        int sampling, resampling;
        std::vector<long long> k;
    } cases[] = {
        {8000, 44100, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}},
        {44100, 8000, {0, 5, 11, 16, 22, 27, 33}},
    };
    for (const auto& c : cases) {
        const Parameters p = Rates(c.sampling, c.resampling);
        Trace s3;
        DrawStaircase(p, s3);
        for (std::size_t i = 0; i < c.k.size(); ++i) {
            EXPECT_EQ(s3.YValues()[i], SampleAt(p, c.k[i], c.sampling)) << c.sampling << "/" << c.resampling << " " << i;
            EXPECT_EQ(s3.XValues()[i], static_cast<double>(i * static_cast<long double>(1.0 / c.resampling)));
        }
        // The staircase changes value only where k changes.
        for (std::size_t i = 1; i < c.k.size(); ++i) {
            if (c.k[i] == c.k[i - 1]) {
                EXPECT_EQ(s3.YValues()[i], s3.YValues()[i - 1]);
            }
        }
    }
}

TEST(Sampling, Errors)
{
    Trace s3;
    s3.Add(0, 1, {}, clGreen);
    EXPECT_THROW(DrawStaircase(Rates(44100, 0), s3), FloatDivisionByZero);
    EXPECT_EQ(s3.Count(), 0u) << "cleared before the division";
    s3.Add(0, 1, {}, clGreen);
    EXPECT_THROW(DrawInterpolated(Rates(0, 44100), s3), FloatDivisionByZero);
    EXPECT_EQ(s3.Count(), 0u);

}

TEST(Sampling, HugeQuotientEndsTheTraceWhereItArises)
{
    const Parameters p = Read({{16, "1E15"}, {17, "1"}});
    for (const SamplingForm form : {SamplingForm::Staircase, SamplingForm::Interpolated}) {
        Trace s3;
        EXPECT_THROW(form == SamplingForm::Staircase ? DrawStaircase(p, s3) : DrawInterpolated(p, s3),
                     FloatInvalidOperation);
        EXPECT_EQ(s3.Count(), 9224u);
    }
}

// The plain loop: every point on its own, both samples evaluated, stopping at the first
// failing point with the name of its error.
struct PlainPoints {
    Trace trace; // which puts points in order as it puts the producers' points
    std::optional<std::string> error;
};

PlainPoints PlainLoop(const Parameters& p, SamplingForm form)
{
    const SamplingGrid grid(p);
    const double te = grid.Te();
    PlainPoints points;
    try {
        for (std::size_t i = 0; i < 65536; ++i) {
            const GridPoint g = grid.At(i);
            double y = 0.0;
            if (form == SamplingForm::Staircase) {
                y = TestSignal(p, g.t0);
            } else {
                const double t1 = static_cast<double>(static_cast<long double>(g.t0) + te);
                const double y0 = TestSignal(p, g.t0);
                const double y1 = TestSignal(p, t1);
                y = static_cast<double>((static_cast<long double>(y1) - y0) * ((static_cast<long double>(g.t) - g.t0) / te) + y0);
            }
            points.trace.Add(g.t, y, {}, clRed);
        }
    } catch (const std::exception& e) {
        points.error = typeid(e).name();
    }
    return points;
}

TEST(Sampling, EveryPointEqualsThePlainLoop)
{
    const struct {
        const char* sampling;
        const char* resampling;
        const char* amplitudes = "0,8";
    } cases[] = {
        {"44100", "44100"}, // the defaults: every held instant is one of the input trace's
        {"8000", "44100"},  // runs of five and six points holding one sample
        {"44100", "8000"},  // a point every five or six samples, beyond the input trace
        {"44100", "44101"}, // runs of one or two points
        {"96000", "44100"},
        {"3", "7"},
        {"-44100", "44100"}, // negative k, the input trace in descending order
        {"8000", "-44100"},
        {"1E15", "1"}, // the quotient beyond 2^63 at point 9,224
        // With a quarter-turn phase, sums beyond the double range first at sample 199, not
        // at 0: point 198 stands on its sampling instant and must still fail on the next
        // sample.
        {"44100", "44100", "5,95E307"},
    };
    for (const auto& c : cases) {
        const Parameters p =
            Read({{16, c.sampling}, {17, c.resampling}, {10, c.amplitudes}, {11, c.amplitudes}, {12, "90"}});
        Trace series2;
        try {
            DrawInputSignal(p, series2);
        } catch (const std::exception&) {
            // The points before the failing one are still the signal at their instants.
        }
        for (const SamplingForm form : {SamplingForm::Staircase, SamplingForm::Interpolated}) {
            const PlainPoints plain = PlainLoop(p, form);
            for (const bool withInput : {true, false}) {
                const std::string name = std::string(c.sampling) + "/" + c.resampling + " at " + c.amplitudes + " V" +
                                         (form == SamplingForm::Staircase ? " staircase" : " interpolated") +
                                         (withInput ? " from the input trace" : "");
                Trace s3;
                std::optional<std::string> error;
                try {
                    if (form == SamplingForm::Staircase)
                        withInput ? DrawStaircase(p, series2, s3) : DrawStaircase(p, s3);
                    else
                        withInput ? DrawInterpolated(p, series2, s3) : DrawInterpolated(p, s3);
                } catch (const std::exception& e) {
                    error = typeid(e).name();
                }
                EXPECT_EQ(error, plain.error) << name;
                ASSERT_EQ(s3.Count(), plain.trace.Count()) << name;
                int differing = 0;
                for (std::size_t i = 0; i < s3.Count(); ++i)
                    differing += s3.XValues()[i] != plain.trace.XValues()[i] || s3.YValues()[i] != plain.trace.YValues()[i];
                EXPECT_EQ(differing, 0) << name;
            }
        }
    }
}

} // namespace
} // namespace distorsia
