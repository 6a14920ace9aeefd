#pragma once
// The spectrogram of a live sound over its last seconds, as the microphone's window scrolls it:
// one column added at each update from the last samples heard, the oldest dropped.
#include "recording/spectrogram.hpp"

#include <cstddef>
#include <vector>

namespace distorsia {

class RollingSpectrogram {
public:
    // `columns` kept; each from the last `length` samples (a power of two, through a Hann
    // window), up to `highest` Hz.
    RollingSpectrogram(std::size_t columns, std::size_t length, double highest);

    // A column from the last `length` of `samples` (fewer are padded with zeros before them).
    // A rate other than the previous column's starts over: the rows would no longer match.
    void Add(const std::vector<float>& samples, int rate);

    // Oldest column first; columns not heard yet read SpectrogramFloorDb.
    const Spectrogram& Shown() const { return shown_; }

private:
    std::size_t length_;
    double highest_;
    std::vector<float> weights_;
    int rate_ = 0;
    Spectrogram shown_;
};

} // namespace distorsia
