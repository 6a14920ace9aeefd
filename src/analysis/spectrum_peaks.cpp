/*
 * Finds peaks and ranges over a spectrum's points by scanning values and binary-searching
 * ascending x. FindPeaks gives ascending indices that NearestPeak and NeighbourPeak search, so
 * their peaks must come from FindPeaks or be sorted the same way. LinesRange and NearestPoint work
 * on the points directly.
 */
#include "analysis/spectrum_peaks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace distorsia {

std::vector<std::size_t> FindPeaks(const std::vector<double>& ys)
{
    double largest = 0.0;
    for (double y : ys)
        largest = std::max(largest, std::fabs(y));
    std::vector<std::size_t> peaks;
    // An empty or all-zero series has no largest to scale the floor by, and returns no peaks.
    if (!(largest > 0.0))
        return peaks;
    const double floor = largest * PeakFloorRatio;
    const std::size_t n = ys.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double y = ys[i];
        // Strict on the left, loose on the right: a plateau 1, 3, 3, 1 yields index 1 only, since
        // index 2 is not above its left neighbour.
        const bool aboveLeft = i == 0 || y > ys[i - 1];
        const bool notBelowRight = i + 1 == n || y >= ys[i + 1];
        if (aboveLeft && notBelowRight && y >= floor)
            peaks.push_back(i);
    }
    return peaks;
}

std::optional<std::size_t> NearestPeak(const std::vector<std::size_t>& peaks, const std::vector<double>& xs,
                                       double x)
{
    if (peaks.empty())
        return std::nullopt;
    // The first peak at or after x, and the one before it: the nearest is one of the two.
    const auto after = std::lower_bound(peaks.begin(), peaks.end(), x,
                                        [&](std::size_t peak, double value) { return xs[peak] < value; });
    if (after == peaks.begin())
        return *after;
    if (after == peaks.end())
        return peaks.back();
    const std::size_t before = *(after - 1);
    // Ties go to the lower peak: x = 15 between peaks at 10 and 20 returns the one at 10.
    return x - xs[before] <= xs[*after] - x ? before : *after;
}

std::optional<std::size_t> NeighbourPeak(const std::vector<std::size_t>& peaks, std::size_t from, int direction)
{
    if (peaks.empty())
        return std::nullopt;
    if (direction > 0) {
        const auto next = std::upper_bound(peaks.begin(), peaks.end(), from);
        // upper_bound skips `from` itself when it is a peak; past the last peak `from` is returned
        // unchanged, not nullopt.
        return next == peaks.end() ? from : *next;
    }
    const auto atOrAfter = std::lower_bound(peaks.begin(), peaks.end(), from);
    // lower_bound then one back gives the last peak strictly before `from`.
    return atOrAfter == peaks.begin() ? from : *(atOrAfter - 1);
}

std::optional<XRange> LinesRange(const std::vector<SeriesPoints>& series, const std::vector<LinePoint>& namedLines)
{
    double largest = 0.0;
    for (const SeriesPoints& s : series)
        for (double y : *s.ys)
            largest = std::max(largest, std::fabs(y));
    if (!(largest > 0.0))
        return std::nullopt;
    const double threshold = largest * FittedLineRatio;
    // Points whose value is above 0 exist (largest > 0), so both extremes are found.
    double first = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    double step = 0.0;
    for (const SeriesPoints& s : series) {
        const std::vector<double>& xs = *s.xs;
        const std::vector<double>& ys = *s.ys;
        if (xs.empty())
            continue;
        first = std::min(first, xs.front());
        // The largest mean point spacing of any series, used below as the minimum margin.
        if (xs.size() > 1)
            step = std::max(step, (xs.back() - xs.front()) / static_cast<double>(xs.size() - 1));
        // Scanned from the end, so the first value reaching the threshold is this series' highest
        // x that does.
        for (std::size_t i = ys.size(); i-- > 0;) {
            if (std::fabs(ys[i]) >= threshold) {
                highest = std::max(highest, xs[i]);
                break;
            }
        }
    }
    if (!std::isfinite(first)) // series without points
        return std::nullopt;
    // A mark stands for a line the trace may read lower (between two bins): it is held to the
    // traces' threshold, not to the marks' own largest.
    double lowest = first;
    for (const LinePoint& line : namedLines) {
        if (std::isfinite(line.x) && std::fabs(line.y) >= threshold) {
            lowest = std::min(lowest, line.x);
            highest = std::max(highest, line.x);
        }
    }
    // Example: lines from 0 to 1 000 Hz with a 10 Hz step give a margin of max(100, 20) = 100 Hz,
    // so the range runs from −100 to 1 100 Hz.
    const double margin = std::max((highest - lowest) * FitMargin, 2.0 * step);
    if (!(margin > 0.0)) // a single point: no width to show
        return std::nullopt;
    return XRange{lowest - margin, highest + margin};
}

std::optional<std::size_t> NearestPoint(const std::vector<double>& xs, double x)
{
    if (xs.empty())
        return std::nullopt;
    const auto after = std::lower_bound(xs.begin(), xs.end(), x);
    if (after == xs.begin())
        return 0;
    if (after == xs.end())
        return xs.size() - 1;
    const auto index = static_cast<std::size_t>(after - xs.begin());
    // Same tie rule as NearestPeak: the lower index wins when x is midway.
    return x - xs[index - 1] <= xs[index] - x ? index - 1 : index;
}

} // namespace distorsia
