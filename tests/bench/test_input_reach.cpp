// Guards where the input of an apply is said to go against the response curve: the lowest and
// highest sample taken from the very samples computed (not a symmetric peak: the default signal
// goes from -1,42 V to 3,2 V), x max counted by its size, an input within the curve drawing no
// continuation, the continuation beyond each end following the polynomial and meeting the curve
// exactly at ±x max with a gap between its two parts, an overflowing point left as a gap rather
// than an error, and a reach that does not outlive its curve (a resample, a failed apply).
#include "bench/input_reach.hpp"
#include "bench/signal_bench.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace distorsia {
namespace {

constexpr double Tolerance = 1e-9;

// One tone at a quarter of the 44 100 Hz rate: its samples are exactly its cosine's peaks and
// zeros, so the reach is known by hand.
const std::map<int, std::string> QuarterRateTone = {{row::Frequency1, "11025"}, {row::Amplitude1, "1"}};

struct ReachCase {
    const char* name;
    std::map<int, std::string> typed;
    std::vector<int> cleared; // boxes unticked
    double lowest, highest, edge;
    bool below, above;
};

std::map<int, std::string> With(std::map<int, std::string> typed, const std::map<int, std::string>& more)
{
    for (const auto& [k, text] : more)
        typed[k] = text;
    return typed;
}

const ReachCase ReachCases[] = {
    // 0,8 V x 4 tones in phase at t = 0; the lowest sample, -1,418921286388294 V at sample
    // 43 722, was found by evaluating the four cosines at each of the 65 536 instants in Python.
    {"Defaults", {}, {}, -1.418921286388294, 3.2, 1.6, false, true},
    // Samples 1, 0, -1, 0, ...: within ±1,6 V.
    {"InputWithinTheCurve", QuarterRateTone, {row::Frequency2}, -1.0, 1.0, 1.6, false, false},
    // 2 cos(pi i / 2 + pi / 2): 0, -2, 0, 2, ...
    {"BeyondBothEnds", With(QuarterRateTone, {{row::Amplitude1, "2"}, {row::Phase1, "90"}}), {row::Frequency2},
     -2.0, 2.0, 1.6, true, true},
    // cos(pi i / 2) + 0,5 cos(pi i): 1,5, -0,5, -0,5, -0,5, ...: beyond the top end only.
    {"LopsidedInput", With(QuarterRateTone, {{row::Frequency2, "22050"}, {row::Amplitude2, "0,5"}, {row::CurveHalfRange, "1"}}),
     {row::Frequency3, row::Frequency4}, -0.5, 1.5, 1.0, false, true},
    // A negative x max draws the curve over ±2,5 V all the same.
    {"NegativeXMax", With(QuarterRateTone, {{row::Amplitude1, "2"}, {row::CurveHalfRange, "-2,5"}}), {row::Frequency2},
     -2.0, 2.0, 2.5, false, false},
};

class InputReachTest : public ::testing::TestWithParam<ReachCase> {
protected:
    void SetUp() override { SetDecimalSeparator(','); }

    testing::RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    ParamTable rows;
    SignalBench bench{rows, messages, zetaFFT};
};

TEST_P(InputReachTest, MarksTheSamplesExtremesAgainstTheCurve)
{
    const ReachCase& c = GetParam();
    for (const auto& [k, text] : c.typed)
        rows.texts[static_cast<std::size_t>(k)] = text;
    for (int k : c.cleared)
        rows.ticked[static_cast<std::size_t>(k)] = false;
    bench.ApplyRequest();
    ASSERT_TRUE(messages.messages.empty());
    ASSERT_TRUE(bench.Reach.has_value());
    EXPECT_NEAR(bench.Reach->lowest, c.lowest, Tolerance);
    EXPECT_NEAR(bench.Reach->highest, c.highest, Tolerance);
    EXPECT_EQ(bench.Reach->curveEdge, c.edge);
    EXPECT_EQ(bench.Reach->BelowCurve(), c.below);
    EXPECT_EQ(bench.Reach->AboveCurve(), c.above);

    // The continuation covers exactly the input beyond the curve, in ascending x.
    const std::vector<double>& xs = bench.CurveContinuation.XValues();
    const std::size_t parts = (c.below ? 1 : 0) + (c.above ? 1 : 0);
    ASSERT_EQ(xs.size(), parts * ContinuationPointCount + (parts == 2 ? 1 : 0));
    if (c.below) {
        EXPECT_NEAR(xs.front(), c.lowest, Tolerance);
        EXPECT_EQ(xs[ContinuationPointCount - 1], -c.edge);
    }
    if (c.above) {
        EXPECT_EQ(xs[xs.size() - ContinuationPointCount], c.edge);
        EXPECT_NEAR(xs.back(), c.highest, Tolerance);
    }
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_LT(xs[i - 1], xs[i]) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(ParameterSets, InputReachTest, ::testing::ValuesIn(ReachCases),
                         [](const ::testing::TestParamInfo<ReachCase>& c) { return std::string(c.param.name); });

TEST_F(InputReachTest, ContinuationFollowsThePolynomialAndMeetsTheCurve)
{
    // f(x) = x^2 - 1 with the ±2 V input of BeyondBothEnds and x max 1,6.
    for (int k = row::A0; k < row::A0 + 7; ++k)
        rows.texts[static_cast<std::size_t>(k)] = "0";
    rows.texts[row::A0] = "-1";
    rows.texts[row::A0 + 2] = "1";
    for (const auto& [k, text] : With(QuarterRateTone, {{row::Amplitude1, "2"}, {row::Phase1, "90"}}))
        rows.texts[static_cast<std::size_t>(k)] = text;
    rows.ticked[row::Frequency2] = false;
    bench.ApplyRequest();

    const std::vector<double>& xs = bench.CurveContinuation.XValues();
    const std::vector<double>& ys = bench.CurveContinuation.YValues();
    ASSERT_EQ(xs.size(), 2u * ContinuationPointCount + 1);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i == ContinuationPointCount) {
            EXPECT_EQ(xs[i], 0.0);
            EXPECT_TRUE(std::isnan(ys[i])) << "the two parts are not kept apart";
            continue;
        }
        EXPECT_GE(std::fabs(xs[i]), 1.6) << "point " << i << " inside the curve";
        EXPECT_NEAR(ys[i], xs[i] * xs[i] - 1.0, 1e-12) << "point " << i;
    }
    // Where it meets the curve: 1,6^2 - 1 = 1,56 at both ends, the curve's own end points.
    EXPECT_NEAR(ys[ContinuationPointCount - 1], 1.56, 1e-12);
    EXPECT_NEAR(ys[ContinuationPointCount + 1], 1.56, 1e-12);
    EXPECT_EQ(bench.Series1.XValues().front(), xs[ContinuationPointCount - 1]);
    EXPECT_EQ(bench.Series1.YValues().back(), ys[ContinuationPointCount + 1]);
}

TEST(CurveContinuation, LeavesAGapWhereThePolynomialOverflows)
{
    Parameters values;
    values.ParamValues[row::A0 + 6] = 1e300; // a6: f(1) = 1e300, f(1000) beyond the double range
    Trace continuation;
    DrawCurveContinuation(values, InputReach{0.0, 1000.0, 1.0}, continuation);
    ASSERT_EQ(continuation.Count(), static_cast<std::size_t>(ContinuationPointCount));
    EXPECT_EQ(continuation.YValues().front(), 1e300);
    EXPECT_TRUE(std::isnan(continuation.YValues().back()));
}

TEST_F(InputReachTest, NoReachOutlivesItsCurve)
{
    bench.ApplyRequest();
    ASSERT_TRUE(bench.Reach.has_value());
    bench.ResampleRequest(SamplingForm::Staircase);
    EXPECT_FALSE(bench.Reach.has_value());
    EXPECT_EQ(bench.CurveContinuation.Count(), 0u);

    bench.ApplyRequest();
    rows.texts[row::SamplingRate] = "0"; // the input's division by zero
    EXPECT_THROW(bench.ApplyRequest(), DistorsiaError);
    EXPECT_FALSE(bench.Reach.has_value());
    EXPECT_EQ(bench.CurveContinuation.Count(), 0u);
}

} // namespace
} // namespace distorsia
