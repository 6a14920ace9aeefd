/*
 * Keeps a fixed number of spectrum columns in one buffer, stored column after column; each Add
 * computes a column from the latest samples and shifts the older ones forward.
 */
#include "recording/rolling_spectrogram.hpp"

#include <algorithm>
#include <cmath>

namespace distorsia {

RollingSpectrogram::RollingSpectrogram(std::size_t columns, std::size_t length, double highest)
    : length_(length), highest_(highest)
{
    const std::vector<long double> weights = WindowWeights(AnalysisWindow::Hann, length);
    weights_.assign(weights.begin(), weights.end());
    shown_.columns = columns;
}

void RollingSpectrogram::Add(const std::vector<float>& samples, int rate)
{
    std::vector<float> last(length_, 0.0f);
    const std::size_t count = std::min(length_, samples.size());
    std::copy(samples.end() - static_cast<std::ptrdiff_t>(count), samples.end(), last.end() - static_cast<std::ptrdiff_t>(count));
    const Spectrogram column = ComputeSpectrogram(last, rate, weights_, 0);
    if (rate != rate_) {
        rate_ = rate;
        shown_.binWidth = column.binWidth;
        shown_.hop = length_;
        // Bins above highest are dropped: at 10 Hz a bin and 5000 Hz highest, 501 bins are kept,
        // or fewer if the column has fewer.
        shown_.bins = std::min(column.bins, static_cast<std::size_t>(std::floor(highest_ / column.binWidth)) + 1);
        shown_.decibels.assign(shown_.columns * shown_.bins, SpectrogramFloorDb);
    }
    // With no columns the buffer is empty, and the shift and copy below would be out of range.
    if (shown_.columns == 0)
        return;
    // Moving everything back by one column's bins drops the oldest column, and the new column
    // fills the freed end.
    std::move(shown_.decibels.begin() + static_cast<std::ptrdiff_t>(shown_.bins), shown_.decibels.end(), shown_.decibels.begin());
    std::copy_n(column.decibels.begin(), shown_.bins, shown_.decibels.end() - static_cast<std::ptrdiff_t>(shown_.bins));
}

} // namespace distorsia
