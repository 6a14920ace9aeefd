// Guards the sampling simulation: the instant looked at (i/P17), the last sampling instant k/P16
// with k truncated from the extended quotient, the held value of the staircase, the straight
// line of the interpolated form, the red colour, and the errors (a rate of 0 after the trace is
// cleared, a quotient of 2^63 or more ending the trace at the point where it arises).
#include "bench/param_set.hpp"
#include "bench/sampling.hpp"
#include "bench/signal_formulas.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <map>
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

} // namespace
} // namespace distorsia
