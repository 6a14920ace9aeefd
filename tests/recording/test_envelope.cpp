// Guards the outline of a long sound: a one-sample click lost between columns, samples counted
// in two columns or in none at the edges of a range, and ranges past the end or emptier than
// the columns.
#include "recording/envelope.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace distorsia {
namespace {

TEST(Envelope, EveryPeakInItsColumn)
{
    std::vector<float> x(1000, 0.0f);
    x[333] = 0.9f;  // a click
    x[334] = -0.7f; // its rebound, in the same column
    x[999] = 0.5f;  // the very last sample
    const std::vector<EnvelopeColumn> e = MinMaxEnvelope(x, 0, x.size(), 7);
    ASSERT_EQ(e.size(), 7u);
    // 1000/7: column 2 holds samples 285..427.
    EXPECT_EQ(e[2].high, 0.9f);
    EXPECT_EQ(e[2].low, -0.7f);
    EXPECT_EQ(e[6].high, 0.5f);
    for (std::size_t c : {0u, 1u, 3u, 4u, 5u}) {
        EXPECT_EQ(e[c].high, 0.0f) << c;
        EXPECT_EQ(e[c].low, 0.0f) << c;
    }
}

TEST(Envelope, RangesAndEdgeCases)
{
    const std::vector<float> x = {0.1f, -0.2f, 0.3f, -0.4f, 0.5f};
    const struct {
        std::size_t from, to, columns, expected;
    } cases[] = {
        {0, 5, 2, 2},    // [0, 2) and [2, 5)
        {1, 4, 10, 3},   // fewer samples than columns: one a column
        {3, 99, 1, 1},   // past the end: up to the last sample
        {4, 4, 3, 0},    // empty range
        {0, 5, 0, 0},    // no column
        {7, 9, 2, 0},    // wholly past the end
    };
    for (const auto& c : cases) {
        const std::vector<EnvelopeColumn> e = MinMaxEnvelope(x, c.from, c.to, c.columns);
        EXPECT_EQ(e.size(), c.expected) << c.from << ".." << c.to;
    }
    const std::vector<EnvelopeColumn> two = MinMaxEnvelope(x, 0, 5, 2);
    EXPECT_EQ(two[0].low, -0.2f);
    EXPECT_EQ(two[0].high, 0.1f);
    EXPECT_EQ(two[1].low, -0.4f);
    EXPECT_EQ(two[1].high, 0.5f);
    const std::vector<EnvelopeColumn> tail = MinMaxEnvelope(x, 3, 99, 1);
    EXPECT_EQ(tail[0].low, -0.4f);
    EXPECT_EQ(tail[0].high, 0.5f);
}

} // namespace
} // namespace distorsia
