#pragma once
// Where the spectrum's lines are: the peaks the readout snaps to and steps between, and the
// extent "Cadrer sur les raies" fits the frequency axis to. Plain functions over the points of
// a series (x ascending), without any drawing.
#include <cstddef>
#include <optional>
#include <vector>

namespace distorsia {

// A peak must reach this fraction of the largest value: below it lie the transform's rounding
// noise (about 1e-16 of the largest line) and nothing a lesson reads. -120 dB.
inline constexpr double PeakFloorRatio = 1.0e-6;
// "Cadrer sur les raies" keeps the lines that reach 1 % of the largest.
inline constexpr double FittedLineRatio = 0.01;
// The fitted axis ends this fraction of the lines' span past the highest one, so that its
// line does not stand on the chart's edge.
inline constexpr double FitMargin = 0.1;

// Indices of the peaks of ys: points above their left neighbour and not below their right one
// (a flat top counts once, at its left end), ends included, of at least PeakFloorRatio times
// the largest |y|. Ascending. Empty when every value is 0.
std::vector<std::size_t> FindPeaks(const std::vector<double>& ys);

// The peak whose x is nearest to x (the lower one on a tie); nullopt without peaks.
std::optional<std::size_t> NearestPeak(const std::vector<std::size_t>& peaks, const std::vector<double>& xs,
                                       double x);

// The peak after (direction > 0) or before (direction < 0) point `from`, which need not be a
// peak itself; `from` stays when there is none further that way.
std::optional<std::size_t> NeighbourPeak(const std::vector<std::size_t>& peaks, std::size_t from, int direction);

// The horizontal range that shows every line reaching FittedLineRatio of the largest |y| of
// all `series`, and every one of `namedLines` (a chart's marks on predicted lines) reaching it
// too: from the first x to the highest such line, with FitMargin of that span (at least two
// point steps) on both sides, so that neither the line at 0 Hz nor the highest one stands on
// the chart's edge. nullopt when there are no points or every value is 0.
struct XRange {
    double lower, upper;
};
struct SeriesPoints {
    const std::vector<double>* xs;
    const std::vector<double>* ys;
};
struct LinePoint {
    double x, y;
};
std::optional<XRange> LinesRange(const std::vector<SeriesPoints>& series, const std::vector<LinePoint>& namedLines = {});

// The index of the point of xs (ascending) nearest to x; nullopt when xs is empty.
std::optional<std::size_t> NearestPoint(const std::vector<double>& xs, double x);

} // namespace distorsia
