#pragma once
// Fills a trace with points that do not depend on each other, computed on all cores and then
// added in index order. A point that fails ends the trace just before it and its error is
// rethrown, exactly as if the points had been computed and added one after the other.
#include "bench/trace.hpp"

#include <cstddef>
#include <functional>

namespace distorsia {

struct TracePoint {
    double x;
    double y;
};

// pointAt(i) for i in [0, count); it must read only shared, unchanging data.
void FillTraceInParallel(Trace& trace, std::size_t count, TColor colour,
                         const std::function<TracePoint(std::size_t)>& pointAt);

} // namespace distorsia
