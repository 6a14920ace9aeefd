#pragma once
// The input trace as a source of samples for the sampling simulation: its point k stands at
// k*Te seconds, the instant the simulation holds for k, so its value there need not be
// evaluated again. With P17 >= P16 every held sample is one of the trace's, and the next
// sample k*Te + Te is the trace's point k + 1 wherever the two roundings agree.
#include "bench/trace.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace distorsia {

class SampledInput {
public:
    // `series2` must be the input signal that DrawInputSignal drew from the same parameters,
    // or empty; it is put in order here, once, so that several threads may then read it.
    explicit SampledInput(const Trace& series2) : x_(series2.XValues()), y_(series2.YValues()) {}

    // The test signal at t, when the trace's point k stands exactly at t (never when the
    // trace is in descending order, as negative rates draw it, or too short).
    std::optional<double> At(std::int64_t k, double t) const
    {
        if (k < 0 || static_cast<std::uint64_t>(k) >= x_.size() || x_[static_cast<std::size_t>(k)] != t)
            return std::nullopt;
        return y_[static_cast<std::size_t>(k)];
    }

private:
    const std::vector<double>& x_;
    const std::vector<double>& y_;
};

} // namespace distorsia
