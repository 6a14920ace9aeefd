/*
 * Splits a range of samples into stretches and keeps each stretch's lowest and highest sample.
 */
#include "recording/envelope.hpp"

#include <algorithm>

namespace distorsia {

std::vector<EnvelopeColumn> MinMaxEnvelope(const std::vector<float>& samples, std::size_t from, std::size_t to,
                                           std::size_t columns)
{
    to = std::min(to, samples.size());
    std::vector<EnvelopeColumn> envelope;
    if (from >= to || columns == 0)
        return envelope;
    const std::size_t length = to - from;
    // Capping columns at length gives every column at least one sample, so minmax_element never
    // gets an empty range and dereferencing its result is valid. For example, 10 samples in 4
    // columns start at 0, 2, 5 and 7.
    columns = std::min(columns, length);
    envelope.reserve(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        // length·columns stays far below 2^64 for any sound the reader accepts (2^27 samples).
        const std::size_t begin = from + c * length / columns;
        const std::size_t end = from + (c + 1) * length / columns;
        const auto [low, high] = std::minmax_element(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                                                     samples.begin() + static_cast<std::ptrdiff_t>(end));
        envelope.push_back({*low, *high});
    }
    return envelope;
}

} // namespace distorsia
