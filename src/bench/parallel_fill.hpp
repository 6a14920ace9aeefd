#pragma once
// Fills a trace with points that do not depend on each other, computed on all cores and then
// added in index order. A point that fails ends the trace just before it and its error is
// rethrown, exactly as if the points had been computed and added one after the other.
#include "bench/trace.hpp"

#include <cstddef>
#include <functional>

namespace distorsia {

// pointAt(i) for i in [0, count); it must read only shared, unchanging data.
// estimateBlock, when given, is offered each block of points first (at most EstimateBlockSize
// points; small enough to stay in the cache until the points are used): it fills points[0, end - begin)
// for the indices [begin, end) with what it can work out cheaply, and a y of NaN where it
// cannot; pointAt computes only those. It must not throw.
inline constexpr std::size_t EstimateBlockSize = 512;
using BlockEstimate = std::function<void(std::size_t begin, std::size_t end, TracePoint* points)>;
void FillTraceInParallel(Trace& trace, std::size_t count, TColor colour,
                         const std::function<TracePoint(std::size_t)>& pointAt,
                         const BlockEstimate& estimateBlock = {});

} // namespace distorsia
