#pragma once
// The outline of a long sound drawn in a few hundred columns: the lowest and highest sample of
// each column's stretch, so that no peak vanishes between two drawn points (a point every
// n samples would miss them, and a mean would flatten them).
#include <cstddef>
#include <vector>

namespace distorsia {

struct EnvelopeColumn {
    float low = 0;
    float high = 0;
};

// `columns` columns over samples [from, to): column c covers [from + c·len/columns,
// from + (c + 1)·len/columns), so that every sample is in exactly one column. Fewer samples
// than columns give one column a sample. An empty range or no column gives no column.
std::vector<EnvelopeColumn> MinMaxEnvelope(const std::vector<float>& samples, std::size_t from, std::size_t to,
                                           std::size_t columns);

} // namespace distorsia
