#pragma once
// Splits independent work over the machine's cores: [0, count) is cut into contiguous chunks,
// one per core, the last one run on the calling thread. Used where samples do not depend on
// each other; callers still publish their results in order afterwards.
#include <cstddef>
#include <functional>

namespace distorsia {

// Runs work(begin, end) for each chunk and returns when all are done. If chunks throw,
// the exception of the lowest chunk is rethrown.
void RunInChunks(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& work);

} // namespace distorsia
