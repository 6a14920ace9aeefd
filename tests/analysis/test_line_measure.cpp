// Guards the measure of each predicted line on the drawn spectrum: a line between two points
// read at its nearest point (up to 36 % low) instead of estimated from the energy around it, a
// line on a point not read there, the line at half the rate (which the chart does not draw)
// given a value, the strongest line sharing the points or a stronger line's leakage not
// reported, and a spectrum without points or step accepted. Through the Hann and flat-top
// windows: a lone line not recovered (the window's kernel or gain wrong), the cursor's reading
// not given beside the measure or beyond the window's scalloping loss, and a weak line that a
// stronger one's leakage dominates left unflagged, or flagged where the window keeps the leak away
// (the start-up spectrum's 7,920 Hz line, 12.8 dB high through the rectangular window); and a
// window weighing 65,536 samples whatever the number of points asked.
#include "analysis/apply_lines.hpp"
#include "analysis/bench_input.hpp"
#include "analysis/line_measure.hpp"
#include "analysis/line_table.hpp"
#include "core/errors.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace distorsia {
namespace {

using testing::ProgramRun;

struct Measured {
    LinePrediction prediction;
    std::vector<LineMeasure> measures;
};

Measured ApplyAndMeasure(ProgramRun& run, AnalysisWindow window = AnalysisWindow::Rectangular)
{
    run.bench.Window = window;
    const Trace& spectrum = run.Apply();
    Measured m{PredictApplyLines(BenchInputFrom(run.Values())), {}};
    m.measures = MeasureLines(m.prediction.lines, spectrum, window);
    return m;
}

double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(LineMeasure, LineBetweenTwoPointsRecoveredFromTheirEnergy)
{
    // One 0.8 V tone through f(x) = x, at a fraction of a point from the nearest one; near 0 Hz
    // and near half the rate its two halves overlap on the same points. Alone, it is recovered
    // to rounding.
    const struct {
        const char* rate;
        const char* frequency;
    } cases[] = {
        {"65536", "1000,1"}, {"65536", "1000,25"}, {"65536", "1000,5"}, {"65536", "1000,75"},
        {"44100", "440"},    {"8000", "3999,9"}, {"44100", "3,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frequency) + " Hz at " + c.rate);
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}}, {{16, c.rate}, {8, c.frequency}}), {9});
        const Measured m = ApplyAndMeasure(run);
        ASSERT_EQ(m.prediction.lines.size(), 1u);
        ASSERT_TRUE(m.measures[0].amplitude);
        EXPECT_NEAR(*m.measures[0].amplitude, 0.8, 1e-9);
        EXPECT_TRUE(Mentions(m.measures[0].method, "estimée par l'énergie des points")) << m.measures[0].method;
    }
}

TEST(LineMeasure, WindowsWeighTheNumberOfPointsAsked)
{
    // One 0.8 V tone at 8,192 Hz through each window, with fewer and more points than the
    // default: the step is 8,192/N Hz and the spectrum N/2 points. Weights of another length
    // would leave the tone on its point far from 0.8 V, or read past the samples.
    const struct {
        const char* points;
        std::size_t spectrumPoints;
        const char* onPoint;      // a whole number of steps
        const char* betweenTwo;   // half a step further
    } counts[] = {
        {"1024", 512, "1000", "1004"},
        {"262144", 131072, "1000", "1000,015625"},
    };
    for (const auto& c : counts)
        for (AnalysisWindow window : {AnalysisWindow::Rectangular, AnalysisWindow::Hann, AnalysisWindow::FlatTop})
            for (const char* frequency : {c.onPoint, c.betweenTwo}) {
                SCOPED_TRACE(std::string(c.points) + " points, " + WindowName(window) + ", " + frequency + " Hz");
                ProgramRun run(ProgramRun::Polynomial({{1, "1"}}, {{16, "8192"}, {18, c.points}, {8, frequency}}),
                               {9});
                const Measured m = ApplyAndMeasure(run, window);
                ASSERT_EQ(run.bench.Series4.Count(), c.spectrumPoints);
                ASSERT_EQ(m.prediction.lines.size(), 1u);
                ASSERT_TRUE(m.measures[0].amplitude);
                EXPECT_NEAR(*m.measures[0].amplitude, 0.8, 1e-6);
                if (frequency == c.onPoint) {
                    EXPECT_NEAR(run.bench.Series4.YValue(1000 * static_cast<int>(c.spectrumPoints) / 4096), 0.8, 1e-9);
                }
            }
}

TEST(LineMeasure, DefaultLinesWithinAMillivoltUnlessWarned)
{
    // The defaults at 44,100 Hz: 36 lines 220 Hz (327 points) apart, each leaking into the
    // others' points by up to 1 mV.
    ProgramRun run;
    const Measured m = ApplyAndMeasure(run);
    ASSERT_EQ(m.prediction.lines.size(), 36u);
    for (std::size_t i = 0; i < m.measures.size(); ++i) {
        ASSERT_TRUE(m.measures[i].amplitude);
        if (Mentions(m.measures[i].method, "fuite"))
            continue;
        EXPECT_NEAR(*m.measures[i].amplitude, std::abs(m.prediction.lines[i].amplitude), 1e-3)
            << m.prediction.lines[i].Name();
    }
}

TEST(LineMeasure, LineOnAPointReadThere)
{
    ProgramRun run(ProgramRun::Polynomial({{0, "0,1"}, {1, "1"}}, {{16, "65536"}, {8, "1000"}}), {9});
    const Measured m = ApplyAndMeasure(run);
    ASSERT_EQ(m.prediction.lines.size(), 2u);
    EXPECT_NEAR(*m.measures[0].amplitude, 0.2, 1e-15); // 2c at 0 Hz
    EXPECT_EQ(*m.measures[1].amplitude, run.bench.Series4.YValues()[1000]);
    EXPECT_EQ(m.measures[1].method, "lue au point 1\u202F000 du spectre (1\u202F000 Hz), où tombe la raie");
}

TEST(LineMeasure, LineAtHalfTheRateIsNotDrawn)
{
    // x² of 16,384 Hz at 65,536 Hz: 2f1 = 32,768 Hz lies on the transform's point 32,768, one
    // past the last point drawn; the transform holds the predicted value there all the same.
    ProgramRun run(ProgramRun::Polynomial({{2, "1"}}, {{16, "65536"}, {8, "16384"}}), {9});
    const Measured m = ApplyAndMeasure(run);
    ASSERT_EQ(m.prediction.lines.size(), 2u);
    const SpectralLine& top = m.prediction.lines[1];
    EXPECT_EQ(top.frequency, 32768.0);
    EXPECT_NEAR(std::abs(top.amplitude), 0.64, 1e-15); // a²/2 with both halves on one point: (a/2)²·2·2
    EXPECT_NEAR(std::abs(run.ChartPoint(32768)), 0.64, 1e-12);
    EXPECT_FALSE(m.measures[1].amplitude);
    EXPECT_TRUE(Mentions(m.measures[1].method, "non mesurée")) << m.measures[1].method;
}

TEST(LineMeasure, SaysWhenAnotherLineWeighsOnTheEstimate)
{
    // At 44,100 Hz, 440, 440.7 and 441.3 Hz lie within 2 points: the 1 mV line at 441.3 Hz
    // names the 0.8 V one beyond its weak neighbour. A 0.8 V tone 20 Hz from a 1 mV one leaks
    // about 10 mV into its points.
    ProgramRun close(ProgramRun::Polynomial({{1, "1"}}, {{9, "440,7"}, {14, "441,3"}, {11, "0,001"}}), {15});
    const Measured near = ApplyAndMeasure(close);
    ASSERT_EQ(near.prediction.lines.size(), 3u);
    EXPECT_TRUE(Mentions(near.measures[2].method, "la raie à 440 Hz tombe aussi dans ces points"))
        << near.measures[2].method;
    EXPECT_TRUE(Mentions(near.measures[0].method, "la raie à 440,7 Hz tombe aussi dans ces points"))
        << near.measures[0].method;

    ProgramRun strong(ProgramRun::Polynomial({{1, "1"}}, {{9, "460"}, {11, "0,001"}}), {14, 15});
    const Measured leak = ApplyAndMeasure(strong);
    ASSERT_EQ(leak.prediction.lines.size(), 2u);
    EXPECT_TRUE(Mentions(leak.measures[1].method, "la fuite de la raie à 440 Hz, plus forte"))
        << leak.measures[1].method;
    EXPECT_FALSE(Mentions(leak.measures[0].method, "fuite")) << leak.measures[0].method;
}

TEST(LineMeasure, LoneLineThroughEachWindowRecoveredAndReadByTheCursorWithinItsScallopingLoss)
{
    // One 0.8 V tone at 65,536 Hz (one point a hertz), on a point and between two. The measure
    // recovers it whatever the window; the cursor reads the higher of the two points around it,
    // 0.8·2/π = 0.509 V half-way through the rectangular window (3.92 dB low; the other half of
    // the cosine, 2,001 points away, adds 0.13 mV), at most 1.42 dB low through Hann (1.4236 dB
    // half-way) and 0.02 dB through the flat-top window.
    const struct {
        AnalysisWindow window;
        const char* frequency;
        double cursorLossAtMost; // dB
    } cases[] = {
        {AnalysisWindow::Rectangular, "1000", 0.0},   {AnalysisWindow::Hann, "1000", 0.0},
        {AnalysisWindow::FlatTop, "1000", 0.0},       {AnalysisWindow::Hann, "1000,25", 1.43},
        {AnalysisWindow::Hann, "1000,5", 1.43},       {AnalysisWindow::Hann, "3,3", 1.43},
        {AnalysisWindow::FlatTop, "1000,5", 0.02},    {AnalysisWindow::FlatTop, "1000,8", 0.02},
        {AnalysisWindow::FlatTop, "32760,6", 0.02},   {AnalysisWindow::Hann, "32760,6", 1.43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WindowName(c.window) + ", " + c.frequency + " Hz");
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}}, {{16, "65536"}, {8, c.frequency}}), {9});
        const Measured m = ApplyAndMeasure(run, c.window);
        ASSERT_EQ(m.prediction.lines.size(), 1u);
        ASSERT_TRUE(m.measures[0].amplitude && m.measures[0].cursor);
        EXPECT_NEAR(*m.measures[0].amplitude, 0.8, 1e-8);
        const double cursorLoss = -Decibels(*m.measures[0].cursor / 0.8);
        EXPECT_LE(cursorLoss, c.cursorLossAtMost + 1e-6);
        EXPECT_GE(cursorLoss, -0.02);
        EXPECT_FALSE(m.measures[0].dominatedBy);
    }

    ProgramRun halfway(ProgramRun::Polynomial({{1, "1"}}, {{16, "65536"}, {8, "1000,5"}}), {9});
    const Measured rectangular = ApplyAndMeasure(halfway);
    ASSERT_TRUE(rectangular.measures[0].cursor);
    EXPECT_NEAR(*rectangular.measures[0].cursor, 0.8 * 2.0 / 3.14159265358979, 2e-4);
    EXPECT_TRUE(Mentions(rectangular.measures[0].method, "la fenêtre rectangulaire étale"));
    const Measured flat = ApplyAndMeasure(halfway, AnalysisWindow::FlatTop);
    EXPECT_TRUE(Mentions(flat.measures[0].method, "la fenêtre à sommet plat étale")) << flat.measures[0].method;
}

TEST(LineMeasure, WeakLineDominatedByAStrongerOnesLeakageIsFlagged)
{
    // 0.8 V at 440 Hz and 1 mV at f2, at 44,100 Hz (0.673 Hz a point). 20 Hz away, the
    // rectangular window leaks about 10 mV onto the weak line's points; Hann and flat-top keep
    // it below a microvolt, and the weak line reads its 1 mV. 2 Hz (3 points) away, every window
    // lets the strong line through.
    const struct {
        AnalysisWindow window;
        const char* f2;
        bool dominated;
    } cases[] = {
        {AnalysisWindow::Rectangular, "460", true}, {AnalysisWindow::Hann, "460", false},
        {AnalysisWindow::FlatTop, "460", false},    {AnalysisWindow::Rectangular, "442", true},
        {AnalysisWindow::Hann, "442", true},        {AnalysisWindow::FlatTop, "442", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WindowName(c.window) + ", " + c.f2 + " Hz");
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}}, {{9, c.f2}, {11, "0,001"}}), {14, 15});
        const Measured m = ApplyAndMeasure(run, c.window);
        ASSERT_EQ(m.prediction.lines.size(), 2u);
        EXPECT_FALSE(m.measures[0].dominatedBy); // the strong line is never flagged for the weak one
        EXPECT_EQ(m.measures[1].dominatedBy.has_value(), c.dominated);
        if (c.dominated) {
            EXPECT_EQ(*m.measures[1].dominatedBy, 440.0);
        } else {
            ASSERT_TRUE(m.measures[1].amplitude);
            EXPECT_NEAR(*m.measures[1].amplitude, 0.001, 1e-5);
        }
    }
}

TEST(LineMeasure, DefaultSpectrumThroughEachWindow)
{
    // The start-up parameters, four tones at 44,100 Hz, none on a point. Through the rectangular
    // window the 10 µV line at 7,920 Hz reads 12.8 dB high, under the 1,320 Hz line's leakage,
    // and is flagged for it; every gap of a decibel or more is flagged. Hann and the flat-top
    // window keep every line within a hair of its prediction, and flag none.
    const struct {
        AnalysisWindow window;
        double largestGap; // dB
    } cases[] = {
        {AnalysisWindow::Rectangular, 13.0},
        {AnalysisWindow::Hann, 1e-6},
        {AnalysisWindow::FlatTop, 1e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WindowName(c.window));
        ProgramRun run;
        const Measured m = ApplyAndMeasure(run, c.window);
        ASSERT_FALSE(m.prediction.lines.empty());
        double largest = 0.0;
        for (std::size_t i = 0; i < m.prediction.lines.size(); ++i) {
            const LineRowValues row = LineRowOf(m.prediction.lines[i], m.measures[i]);
            SCOPED_TRACE(row.frequency);
            ASSERT_EQ(row.gap.kind, LineGap::Kind::Finite);
            largest = std::max(largest, std::abs(row.gap.decibels));
            if (std::abs(row.gap.decibels) >= 1.0) {
                EXPECT_TRUE(m.measures[i].dominatedBy);
            }
            if (c.window != AnalysisWindow::Rectangular) {
                EXPECT_FALSE(m.measures[i].dominatedBy);
            }
            if (c.window == AnalysisWindow::Rectangular && row.frequency == 7920.0) {
                EXPECT_NEAR(row.gap.decibels, 12.8, 0.05);
                ASSERT_TRUE(m.measures[i].dominatedBy);
                EXPECT_EQ(*m.measures[i].dominatedBy, 1320.0);
            }
        }
        EXPECT_LE(largest, c.largestGap);
    }
}

TEST(LineMeasure, RefusesASpectrumWithoutPointsOrStep)
{
    const std::vector<SpectralLine> lines(1, SpectralLine{440.0, {0.8, 0.0}, {LineOrigin{}}, false});
    EXPECT_THROW(MeasureLines(lines, std::vector<double>{}, 1.0), DistorsiaError);
    EXPECT_THROW(MeasureLines(lines, std::vector<double>(100, 0.0), 0.0), DistorsiaError);
    EXPECT_THROW(MeasureLines(lines, Trace{}), DistorsiaError);
    EXPECT_TRUE(MeasureLines({}, std::vector<double>(100, 0.0), 1.0).empty());
}

} // namespace
} // namespace distorsia
