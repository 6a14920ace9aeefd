/*
 * Computes independent trace points in parallel chunks into a per-thread buffer, lets an optional
 * estimator fill cheap points block by block first, then adds the points in index order up to the
 * first failure and rethrows that failure.
 */
#include "bench/parallel_fill.hpp"

#include "core/parallel_chunks.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <vector>

namespace distorsia {

void FillTraceInParallel(Trace& trace, std::size_t count, TColor colour,
                         const std::function<TracePoint(std::size_t)>& pointAt, const BlockEstimate& estimateBlock)
{
    // Kept between requests; bound to a plain reference so that the workers use this
    // thread's buffer, not their own.
    thread_local std::vector<TracePoint> buffer;
    std::vector<TracePoint>& points = buffer;
    points.resize(count);

    // count means no failure; under the lock the lowest failing index wins, so the trace ends
    // where a one-by-one fill would have ended, whatever order the chunks fail in.
    std::size_t firstFailure = count;
    std::exception_ptr error;
    std::mutex lock;
    RunInChunks(count, [&](std::size_t begin, std::size_t end) {
        for (std::size_t block = begin; block < end; block += EstimateBlockSize) {
            const std::size_t blockEnd = std::min(end, block + EstimateBlockSize);
            if (estimateBlock)
                estimateBlock(block, blockEnd, points.data() + block);
            for (std::size_t i = block; i < blockEnd; ++i) {
                if (estimateBlock && !std::isnan(points[i].y))
                    continue;
                try {
                    points[i] = pointAt(i);
                } catch (...) {
                    const std::lock_guard guard(lock);
                    if (i < firstFailure) {
                        firstFailure = i;
                        error = std::current_exception();
                    }
                    // Ends only this chunk; its later indices lie past firstFailure and are never
                    // added.
                    return;
                }
            }
        }
    });
    trace.AddPoints(points.data(), firstFailure, colour);
    if (error)
        std::rethrow_exception(error);
}

} // namespace distorsia
