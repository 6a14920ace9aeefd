// Guards what "Son réel" is given to draw: a selection in seconds turned into samples past the
// sound's end, the outline not drawn over ±x max, before and after compared at different scales,
// the harmonics marked from the output when the input has a fundamental, and the lines the curve
// adds left unnamed (values worked out by hand below).
#include "recording/selection_view.hpp"

#include "support/curve_parameters.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace distorsia {
namespace {

TEST(SelectionView, SecondsBecomeSamplesWithinTheSound)
{
    const struct {
        const char* label;
        double start, length;
        int rate;
        std::size_t total;
        std::size_t from, count;
    } cases[] = {
        {"inside", 0.5, 0.25, 1000, 2000, 500, 250},
        {"runs past the end", 1.9, 0.5, 1000, 2000, 1900, 100},
        {"starts past the end", 3.0, 0.5, 1000, 2000, 2000, 0},
        {"negative start", -1.0, 0.01, 44100, 44100, 0, 441},
        {"part of a sample", 0.00001, 0.00002, 1000, 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const SampleSpan span = SelectionSamples(c.start, c.length, c.rate, c.total);
        EXPECT_EQ(span.from, c.from);
        EXPECT_EQ(span.count, c.count);
    }
}

TEST(SelectionView, OutlineIsDrawnOverXMax)
{
    const std::vector<EnvelopeColumn> outline = OutlineOverXMax({0.4f, -1.2f, 2.0f, 0.8f}, 2.0, 2);
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_FLOAT_EQ(outline[0].low, -0.6f);
    EXPECT_FLOAT_EQ(outline[0].high, 0.2f);
    EXPECT_FLOAT_EQ(outline[1].low, 0.4f);
    EXPECT_FLOAT_EQ(outline[1].high, 1.0f);
}

std::vector<float> Tone(double f, double amplitude, int rate, std::size_t count)
{
    std::vector<float> x(count);
    for (std::size_t i = 0; i < count; ++i)
        x[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / rate));
    return x;
}

TEST(SelectionView, BeforeAndAfterInTheSameUnits)
{
    // A 441 Hz tone at half scale through y = x + 0,4·x²/x max with x max = 2 V: x = sin(ωt) V
    // gives y = sin + 0,2·sin² = 0,1 + sin − 0,1·cos(2ωt): h1 = 1 V, h2 = 0,1 V. Over x max:
    // 0,5 and 0,05 full scale, THD_F 10 %; the input alone has no harmonic.
    const int rate = 44100;
    const CurveOutput processed =
        ApplyCurveToRecording(testing::CurveParameters({0, 1, 0.2, 0, 0, 0, 0}, 2), Tone(441, 0.5, rate, 3 * rate), 0);
    const SelectionView view = ViewSelection(processed, 2, rate, SelectionSamples(1.0, 0.5, rate, processed.volts.size()));
    ASSERT_TRUE(view.beforeReport.fundamental.frequency) << view.text;
    ASSERT_TRUE(view.afterReport.thdF);
    EXPECT_NEAR(view.beforeReport.harmonics[0].amplitude, 0.5, 1e-3);
    EXPECT_NEAR(view.afterReport.harmonics[0].amplitude, 0.5, 1e-3);
    EXPECT_NEAR(view.afterReport.harmonics[1].amplitude, 0.05, 1e-3);
    EXPECT_NEAR(*view.afterReport.thdF, 10.0, 0.1);
    EXPECT_NEAR(*view.beforeReport.thdF, 0.0, 0.05);
    // The marks name 2f where the curve put its line, and the view stops past the tenth.
    ASSERT_EQ(view.marked.size(), 10u);
    EXPECT_NEAR(view.marked[1].frequency, 882, 0.5);
    EXPECT_NEAR(view.highest, 10.5 * 441, 2);
    EXPECT_EQ(view.before.binWidth, view.after.binWidth);
    EXPECT_NE(view.text.find("Avant la courbe"), std::string::npos) << view.text;
    EXPECT_EQ(view.text.find("sortent de"), std::string::npos) << view.text;
}

TEST(SelectionView, SaysWhenTheOutputLeavesTheCurvesRange)
{
    // +12 dB drives a full-scale tone to four times x max: the output leaves ±x max, and the
    // view says how many samples do.
    const int rate = 8000;
    const CurveOutput processed =
        ApplyCurveToRecording(testing::CurveParameters({0, 1, 0, 0, 0, 0, 0}, 1), Tone(250, 1.0, rate, rate), 12);
    ASSERT_GT(processed.beyond, 0u);
    const SelectionView view = ViewSelection(processed, 1, rate, {0, 4000});
    EXPECT_NE(view.text.find("sortent de ±x max"), std::string::npos) << view.text;
}

} // namespace
} // namespace distorsia
