// Guards what a spectrum chart reads and fits before anything is drawn: the peaks its readout
// snaps to (noise below the floor ignored, a flat top counted once, the ends, an all-zero
// spectrum), the nearest peak (ties to the lower one, before the first and past the last),
// stepping past the last or before the first peak, and the range "Cadrer sur les raies" fits
// (the 1 % rule, the margin on both sides so that the line at 0 Hz is not on the edge, a lone line
// at 0 Hz, an empty or all-zero spectrum, several series, marks of predicted lines kept inside).
#include "analysis/spectrum_peaks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace distorsia {
namespace {

// 1000 points at 1 Hz steps: lines of 1 V at 100 Hz, 0.01 V at 300 Hz and 0.5 V at 700 Hz over
// a ripple of a few nanovolts whose own local maxima lie below the peak floor.
struct SyntheticSpectrum {
    std::vector<double> xs, ys;
    SyntheticSpectrum()
    {
        for (int i = 0; i < 1000; ++i) {
            xs.push_back(i);
            ys.push_back(1e-9 * (i % 3));
        }
        ys[100] = 1.0;
        ys[300] = 0.01;
        ys[700] = 0.5;
    }
};

TEST(SpectrumPeaks, AboveTheFloorOnly)
{
    const SyntheticSpectrum s;
    EXPECT_EQ(FindPeaks(s.ys), (std::vector<std::size_t>{100, 300, 700}));
    EXPECT_TRUE(FindPeaks(std::vector<double>(50, 0.0)).empty());
    // A flat top counts once; an end counts when it is the highest.
    EXPECT_EQ(FindPeaks({0.0, 1.0, 1.0, 0.0}), (std::vector<std::size_t>{1}));
    EXPECT_EQ(FindPeaks({2.0, 1.0, 0.0, 1.0}), (std::vector<std::size_t>{0, 3}));
}

TEST(SpectrumPeaks, SnapToTheNearest)
{
    const struct {
        double cursor;
        double peak;
        const char* what;
    } cases[] = {
        {0.0, 100.0, "before the first"},
        {300.0, 300.0, "on a peak"},
        {199.0, 100.0, "nearer the lower"},
        {200.0, 100.0, "tie: the lower"},
        {201.0, 300.0, "nearer the higher"},
        {320.0, 300.0, "a weak line is still a line"},
        {990.0, 700.0, "past the last"},
    };
    const SyntheticSpectrum s;
    const std::vector<std::size_t> peaks = FindPeaks(s.ys);
    for (const auto& c : cases) {
        const std::optional<std::size_t> found = NearestPeak(peaks, s.xs, c.cursor);
        ASSERT_TRUE(found.has_value()) << c.what;
        EXPECT_EQ(s.xs[*found], c.peak) << c.what;
    }
    EXPECT_FALSE(NearestPeak({}, s.xs, 100.0).has_value());
}

TEST(SpectrumPeaks, StepBetween)
{
    const struct {
        std::size_t from;
        int direction;
        std::size_t to;
        const char* what;
    } cases[] = {
        {100, 1, 300, "next"},
        {700, -1, 300, "previous"},
        {500, -1, 300, "from between peaks"},
        {700, 1, 700, "past the last: stays"},
        {100, -1, 100, "before the first: stays"},
    };
    const SyntheticSpectrum s;
    const std::vector<std::size_t> peaks = FindPeaks(s.ys);
    for (const auto& c : cases)
        EXPECT_EQ(NeighbourPeak(peaks, c.from, c.direction), std::optional<std::size_t>(c.to)) << c.what;
}

TEST(SpectrumPeaks, LinesRange)
{
    // Points at 0, 100, ..., 9900 Hz.
    std::vector<double> xs;
    for (int i = 0; i < 100; ++i)
        xs.push_back(100.0 * i);
    std::vector<double> lines(100, 0.0);
    lines[10] = 1.0;
    lines[30] = 0.02;  // 2 %: kept
    lines[50] = 0.005; // 0.5 %: left out
    std::vector<double> dcOnly(100, 0.0);
    dcOnly[0] = 0.3;
    std::vector<double> higherLine(100, 0.0);
    higherLine[60] = 0.5;
    const std::vector<double> allZero(100, 0.0);
    const std::vector<double> noPoints;
    // Marks of predicted lines: one weak (left out), one beyond the traces' highest line.
    const std::vector<LinePoint> weakMark = {{5000.0, 0.001}};
    const std::vector<LinePoint> higherMark = {{3000.0, 0.5}, {4000.0, 0.05}};
    const struct {
        std::vector<SeriesPoints> series;
        std::vector<LinePoint> marks;
        bool found;
        double lower, upper;
        const char* what;
    } cases[] = {
        {{{&xs, &lines}}, {}, true, -300.0, 3300.0, "0 Hz to the highest line above 1 %, 10 % beyond each end"},
        {{{&xs, &dcOnly}}, {}, true, -200.0, 200.0, "a lone line at 0 Hz: two steps each side"},
        {{{&xs, &allZero}}, {}, false, 0.0, 0.0, "all zero"},
        {{{&xs, &lines}, {&xs, &higherLine}}, {}, true, -600.0, 6600.0, "the other series' higher line"},
        {{{&noPoints, &noPoints}}, {}, false, 0.0, 0.0, "no points"},
        {{{&xs, &lines}}, weakMark, true, -300.0, 3300.0, "a mark under 1 % of the trace is left out"},
        {{{&xs, &lines}}, higherMark, true, -400.0, 4400.0, "a mark above the highest line is kept inside"},
    };
    for (const auto& c : cases) {
        const std::optional<XRange> range = LinesRange(c.series, c.marks);
        ASSERT_EQ(range.has_value(), c.found) << c.what;
        if (c.found) {
            EXPECT_NEAR(range->lower, c.lower, 1e-9) << c.what;
            EXPECT_NEAR(range->upper, c.upper, 1e-9) << c.what;
        }
    }
}

} // namespace
} // namespace distorsia
