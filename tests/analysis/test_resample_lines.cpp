// Guards the images predicted after a resample against the program's own spectrum, moduli and
// phases: a hold weighted by the continuous sinc (whose series gives the mid-point of each step
// where a point falls on a sampling instant) instead of the periodic kernel, the hold's delay
// taken as half a sampling period, the interpolated form given a phase, images that meet not
// added, images not folded at P17 or named with the wrong m, and the holds that the rounded
// periods make one sample late (one point in ten at 44,100 Hz both) left out of the staircase,
// at any number of image classes, spread evenly where a few of them weigh differently on each
// line, or left out of the lines of another tone, and small shares of a line left out.
#include "analysis/bench_input.hpp"
#include "analysis/line_measure.hpp"
#include "analysis/line_table.hpp"
#include "analysis/resample_lines.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace distorsia {
namespace {

using testing::ProgramRun;

const SpectralLine* LineAt(const LinePrediction& prediction, double frequency)
{
    for (const SpectralLine& line : prediction.lines)
        if (std::fabs(line.frequency - frequency) < 1e-6)
            return &line;
    return nullptr;
}

struct ResampleCase {
    const char* label;
    std::map<int, std::string> typed;
    std::vector<int> cleared;
    SamplingForm form;
    double meetsAt; // Hz where two images add, or 0
};

// P17 = 65,536 Hz puts one point on each hertz and whole-hertz images on points; P16 = 4,096 Hz
// gives 16 points a sample, so every image class is one of 16 per tone.
TEST(ResampleLines, MatchTheProgramsSpectrumOnWholeHertzImages)
{
    const std::map<int, std::string> rates = {{16, "4096"}, {17, "65536"}, {12, "30"}, {13, "45"}};
    // 3,096 = 4,096 − 1,000: the images fe − f1 and f2 meet, as do f1 + fe and 2·fe − f2.
    std::map<int, std::string> meeting = rates;
    meeting.insert({{8, "1000"}, {9, "3096"}, {11, "0,5"}});
    const ResampleCase cases[] = {
        {"staircase, defaults", rates, {}, SamplingForm::Staircase, 0},
        {"interpolated, defaults", rates, {}, SamplingForm::Interpolated, 0},
        {"staircase, images that meet", meeting, {14, 15}, SamplingForm::Staircase, 3096},
        {"interpolated, images that meet", meeting, {14, 15}, SamplingForm::Interpolated, 3096},
    };
    for (const ResampleCase& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramRun run(c.typed, c.cleared);
        const std::vector<double>& y = run.Resample(c.form).YValues();
        const LinePrediction prediction = PredictResampleLines(BenchInputFrom(run.Values()), c.form);
        ASSERT_FALSE(prediction.lines.empty());
        EXPECT_EQ(prediction.rate, 65536.0);
        if (c.meetsAt != 0) {
            const SpectralLine* met = LineAt(prediction, c.meetsAt);
            ASSERT_NE(met, nullptr);
            ASSERT_EQ(met->origins.size(), 2u);
            EXPECT_EQ(met->origins[0].name, "f2");
            EXPECT_EQ(met->origins[1].name, "fe \u2212 f1");
        }

        double largest = 0;
        std::vector<bool> predicted(y.size(), false);
        for (const SpectralLine& line : prediction.lines) {
            ASSERT_EQ(line.frequency, std::round(line.frequency));
            const auto bin = static_cast<std::size_t>(line.frequency);
            ASSERT_LT(bin, y.size());
            predicted[bin] = true;
            largest = std::max(largest, std::abs(line.amplitude));
            EXPECT_NEAR(std::abs(line.amplitude), y[bin], 1e-6) << line.Name() << " at " << line.frequency;
            // The phase too: the transform's point is the conjugate of the predicted amplitude.
            EXPECT_NEAR(std::abs(std::conj(line.amplitude) - run.ChartPoint(static_cast<std::ptrdiff_t>(bin))), 0.0, 1e-6)
                << line.Name() << " at " << line.frequency;
        }
        // Whatever is left out lies below -100 dB.
        for (std::size_t bin = 0; bin < y.size(); ++bin) {
            if (!predicted[bin]) {
                EXPECT_LT(y[bin], 1e-5 * largest) << "unpredicted line at " << bin << " Hz";
            }
        }
    }
}

// Rates whose ratio needs thousands of image classes (44,100 → 65,536: q = 16,384), or whose
// late holds the rounded periods make beyond 4,096 classes: every line is the spectrum's own to
// 1e-9 V, where shares under 4e-7 V were left out (8,5e-6 V read as 9,3e-6) and the late holds
// dropped, which put thousands of lines more than 0,1 dB off.
TEST(ResampleLines, ExactWithManyImageClasses)
{
    const struct {
        const char* samplingRate;
        SamplingForm form;
    } cases[] = {
        {"44100", SamplingForm::Staircase}, {"44100", SamplingForm::Interpolated},
        {"1000", SamplingForm::Interpolated}, {"8000", SamplingForm::Interpolated},
        {"48000", SamplingForm::Staircase},
        // Late holds at a few multiples of q only (8 and 2 of them): their share differs from
        // line to line with the line's place modulo gcd(P16, P17), where a 660 Hz tone's lines
        // fall between those of 440 Hz.
        {"1000", SamplingForm::Staircase}, {"8000", SamplingForm::Staircase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.samplingRate) + (c.form == SamplingForm::Staircase ? " Hz, staircase" : " Hz, interpolated"));
        ProgramRun run({{16, c.samplingRate}, {17, "65536"}});
        const std::vector<double>& y = run.Resample(c.form).YValues();
        const LinePrediction prediction = PredictResampleLines(BenchInputFrom(run.Values()), c.form);
        ASSERT_FALSE(prediction.lines.empty());
        for (const SpectralLine& line : prediction.lines) {
            ASSERT_EQ(line.frequency, std::round(line.frequency));
            const auto bin = static_cast<std::size_t>(line.frequency);
            if (bin == y.size())
                continue; // half the rate, beyond the last point drawn
            ASSERT_LT(bin, y.size());
            ASSERT_NEAR(std::abs(line.amplitude), y[bin], 1e-9) << line.Name() << " at " << line.frequency;
        }
    }
}

// What the line analysis shows of the same: at 1,000 → 65,536 Hz in steps, where the late holds
// put thousands of rows beyond 1 dB (worst +4,7 dB), every gap stays within 0,1 dB, and the tones
// whose lines fall between another's get that tone's share under its own name.
TEST(ResampleLines, LateHoldsLeaveNoGapInTheTable)
{
    ProgramRun run({{16, "1000"}, {17, "65536"}});
    const Trace& spectrum = run.Resample(SamplingForm::Staircase);
    const LinePrediction prediction = PredictResampleLines(BenchInputFrom(run.Values()), SamplingForm::Staircase);
    const std::vector<LineMeasure> measures = MeasureLines(prediction.lines, spectrum);
    ASSERT_EQ(measures.size(), prediction.lines.size());
    double worst = 0;
    int lateShares = 0;
    for (std::size_t k = 0; k < measures.size(); ++k) {
        const LineRowValues row = LineRowOf(prediction.lines[k], measures[k]);
        if (row.gap.kind == LineGap::Kind::Finite)
            worst = std::max(worst, std::fabs(row.gap.decibels));
        for (const LineOrigin& origin : prediction.lines[k].origins)
            if (origin.lateHolds) {
                ++lateShares;
                EXPECT_EQ(origin.name.find(" (paliers en retard)"), 2u) << origin.name;
            }
    }
    EXPECT_LE(worst, 0.1);
    EXPECT_GT(lateShares, 0);
}

TEST(ResampleLines, ImagesNamedByToneAndMultipleOfTheRate)
{
    ProgramRun run({{16, "4096"}, {17, "65536"}});
    run.Resample(SamplingForm::Staircase);
    const LinePrediction prediction = PredictResampleLines(BenchInputFrom(run.Values()), SamplingForm::Staircase);
    const struct {
        double frequency;
        const char* name;
    } expected[] = {
        {440, "f1"},
        {3656, "fe \u2212 f1"},
        {4536, "f1 + fe"},
        {6872, "2\u00B7fe \u2212 f4"},
        {9512, "f4 + 2\u00B7fe"},
    };
    for (const auto& e : expected) {
        const SpectralLine* line = LineAt(prediction, e.frequency);
        ASSERT_NE(line, nullptr) << e.frequency;
        EXPECT_EQ(line->Name(), e.name);
        EXPECT_FALSE(line->folded);
        EXPECT_EQ(line->origins.size(), 1u);
    }
}

TEST(ResampleLines, PlainSamplingAtALowerRateFolds)
{
    // P17 = P16/4: every fourth sample, as if sampled at 1,024 Hz; 660 Hz folds to 364 Hz.
    ProgramRun run({{16, "4096"}, {17, "1024"}}, {14, 15});
    const std::vector<double>& y = run.Resample(SamplingForm::Interpolated).YValues();
    const LinePrediction prediction = PredictResampleLines(BenchInputFrom(run.Values()), SamplingForm::Interpolated);
    ASSERT_EQ(prediction.lines.size(), 2u);
    const SpectralLine* folded = LineAt(prediction, 364);
    ASSERT_NE(folded, nullptr);
    EXPECT_TRUE(folded->folded);
    // Folded by the resampling rate, not by P16.
    EXPECT_EQ(folded->Name(), "f2 replié par fr = 1\u202F024 Hz depuis 660 Hz");
    EXPECT_NEAR(std::abs(folded->amplitude), 0.8, 1e-15);
    EXPECT_NEAR(y[364 * 64], 0.8, 1e-9); // 1/64 Hz a point
}

TEST(ResampleLines, StaircaseHoldsThatTheRoundedPeriodsMakeLate)
{
    // At 44,100 Hz both, about one point in ten holds the sample before: the 10 kHz tone reads
    // some 8 % low. What the late holds spread between the lines stays below 5 mV.
    ProgramRun run({{8, "10000"}}, {9});
    const Trace& spectrum = run.Resample(SamplingForm::Staircase);
    const LinePrediction prediction = PredictResampleLines(BenchInputFrom(run.Values()), SamplingForm::Staircase);
    ASSERT_EQ(prediction.lines.size(), 1u);
    const std::vector<LineMeasure> measures = MeasureLines(prediction.lines, spectrum);
    ASSERT_TRUE(measures[0].amplitude);
    EXPECT_LT(std::abs(prediction.lines[0].amplitude), 0.75);
    EXPECT_NEAR(std::abs(prediction.lines[0].amplitude), *measures[0].amplitude, 5e-3);

    // The interpolated form lands on the next sample's line instead, and keeps its 0.8 V.
    const Trace& joined = run.Resample(SamplingForm::Interpolated);
    const LinePrediction straight = PredictResampleLines(BenchInputFrom(run.Values()), SamplingForm::Interpolated);
    ASSERT_EQ(straight.lines.size(), 1u);
    EXPECT_NEAR(std::abs(straight.lines[0].amplitude), 0.8, 1e-12);
    EXPECT_NEAR(*MeasureLines(straight.lines, joined)[0].amplitude, 0.8, 1e-3);
}

} // namespace
} // namespace distorsia
