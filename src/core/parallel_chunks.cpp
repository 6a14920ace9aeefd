/*
 * Cuts [0, count) into contiguous chunks, at most one per core, runs all but the last on new
 * threads and the last on the calling thread, then joins every thread. Each chunk catches its own
 * exception into its slot, so a failing chunk never stops the others or escapes a thread; the
 * slots are then scanned in chunk order.
 */
#include "core/parallel_chunks.hpp"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace distorsia {

void RunInChunks(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work)
{
    // Below this a thread costs more than it saves.
    constexpr std::size_t MinimumChunk = 4096;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // For example, 8 cores and count 10,000 give min(8, 2) = 2 chunks; any count below 8192 gives
    // one chunk, run inline.
    const std::size_t chunks = std::max<std::size_t>(1, std::min(cores, count / MinimumChunk));
    if (chunks == 1) {
        work(0, count);
        return;
    }
    std::vector<std::exception_ptr> errors(chunks);
    std::vector<std::thread> threads;
    threads.reserve(chunks - 1);
    auto run = [&](std::size_t c) {
        try {
            work(count * c / chunks, count * (c + 1) / chunks);
        } catch (...) {
            errors[c] = std::current_exception();
        }
    };
    for (std::size_t c = 0; c + 1 < chunks; ++c) {
        try {
            threads.emplace_back(run, c);
        } catch (const std::system_error&) {
            run(c); // no thread to be had: do the chunk here
        }
    }
    run(chunks - 1);
    for (auto& thread : threads)
        thread.join();
    for (const auto& error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace distorsia
