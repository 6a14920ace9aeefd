// Guards the traces that store the signals: points kept in ascending x by the insertion rule
// (equal x goes after its equals, smaller x before, the front when smallest), y read back by
// index with the list-index error past either end, colours and labels kept with their points,
// clearing, and a run of points added at once that does not end as the same points added one by
// one.
#include "bench/trace.hpp"
#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace distorsia {
namespace {

struct InsertCase {
    const char* name;
    std::vector<double> xs; // added in this order, y = order of addition
    std::vector<double> expectedYs;
};

TEST(Trace, KeepsAscendingXByTheInsertionRule)
{
    const InsertCase cases[] = {
        {"appends in order", {0, 1, 2}, {0, 1, 2}},
        {"equal x goes after its equals", {0, 1, 1, 1}, {0, 1, 2, 3}},
        {"smaller x goes just after the last not greater", {0, 2, 1}, {0, 2, 1}},
        {"smallest goes to the front", {1, 2, 0}, {2, 0, 1}},
        {"equal to a middle point goes after it", {0, 1, 2, 1}, {0, 1, 3, 2}},
        {"descending", {3, 2, 1, 0}, {3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        Trace trace;
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            trace.Add(c.xs[i], static_cast<double>(i), {}, clRed);
        std::vector<double> ys;
        for (std::size_t i = 0; i < trace.Count(); ++i)
            ys.push_back(trace.YValue(static_cast<long long>(i)));
        EXPECT_EQ(ys, c.expectedYs) << c.name;
        for (std::size_t i = 1; i < trace.Count(); ++i)
            EXPECT_LE(trace.XValues()[i - 1], trace.XValues()[i]) << c.name;
    }
}

TEST(Trace, RandomAddsAndReadsFollowTheInsertionRule)
{
    // Reference: the rule applied literally, scanning back from the end.
    std::vector<std::pair<double, double>> reference;
    auto insert = [&reference](double x, double y) {
        std::size_t at = reference.size();
        while (at > 0 && reference[at - 1].first > x)
            --at;
        reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(at), {x, y});
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> smallX(0, 20); // many ties
    Trace trace;
    for (int i = 0; i < 2000; ++i) {
        const double x = smallX(random);
        trace.Add(x, i, {}, clRed);
        insert(x, i);
        if (i % 97 == 0) { // reads in between must see the same order
            ASSERT_EQ(trace.YValue(static_cast<long long>(reference.size() / 2)), reference[reference.size() / 2].second);
        }
    }
    ASSERT_EQ(trace.Count(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(trace.XValues()[i], reference[i].first);
        ASSERT_EQ(trace.YValues()[i], reference[i].second);
    }
}

TEST(Trace, AddingARunEqualsAddingEachPoint)
{
    const struct {
        const char* name;
        std::vector<double> before; // added one by one first, the second one labelled
        std::vector<double> run;
    } cases[] = {
        {"in order", {}, {0, 1, 2, 3}},
        {"after earlier points", {0, 1}, {1, 2, 5}},
        {"below the last point", {0, 4}, {1, 2, 3}},
        {"out of order within", {}, {0, 3, 1, 2, 2}},
        {"descending", {}, {0, -1, -2}},
        {"empty", {0, 1}, {}},
    };
    for (const auto& c : cases) {
        Trace oneByOne, atOnce;
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            const std::string label = i == 1 ? "l" : "";
            oneByOne.Add(c.before[i], -1.0 - static_cast<double>(i), label, clBlue);
            atOnce.Add(c.before[i], -1.0 - static_cast<double>(i), label, clBlue);
        }
        std::vector<TracePoint> points;
        for (std::size_t i = 0; i < c.run.size(); ++i) {
            points.push_back({c.run[i], static_cast<double>(i)});
            oneByOne.Add(c.run[i], static_cast<double>(i), {}, clGreen);
        }
        atOnce.AddPoints(points.data(), points.size(), clGreen);
        ASSERT_EQ(atOnce.Count(), oneByOne.Count()) << c.name;
        EXPECT_EQ(atOnce.XValues(), oneByOne.XValues()) << c.name;
        EXPECT_EQ(atOnce.YValues(), oneByOne.YValues()) << c.name;
        for (std::size_t i = 0; i < atOnce.Count(); ++i) {
            EXPECT_EQ(atOnce.Colour(i), oneByOne.Colour(i)) << c.name << " " << i;
            EXPECT_EQ(atOnce.Label(i), oneByOne.Label(i)) << c.name << " " << i;
        }
    }
}

TEST(Trace, DescendingSignalOfFullLengthEndsReversed)
{
    // What a negative rate produces: every point lands at the front.
    Trace trace;
    for (int i = 0; i < 65536; ++i)
        trace.Add(-i, i, {}, clRed);
    ASSERT_EQ(trace.Count(), 65536u);
    EXPECT_EQ(trace.YValue(0), 65535);
    EXPECT_EQ(trace.YValue(65535), 0);
    EXPECT_EQ(trace.XValues().front(), -65535);
}

TEST(Trace, ReadingPastTheEndIsAListIndexError)
{
    Trace trace;
    trace.Add(0, 10, {}, clRed);
    trace.Add(1, 11, {}, clRed);
    EXPECT_EQ(trace.YValue(1), 11);
    for (long long index : {2LL, 65536LL, -1LL}) {
        try {
            trace.YValue(index);
            FAIL() << index;
        } catch (const ListIndexError& e) {
            EXPECT_EQ(std::string(e.what()), "Indice de liste hors limites (" + std::to_string(index) + ")");
        }
    }
    trace.Clear();
    EXPECT_EQ(trace.Count(), 0u);
    EXPECT_THROW(trace.YValue(0), ListIndexError);
}

TEST(Trace, ColoursAndLabelsMoveWithTheirPoints)
{
    Trace trace;
    trace.Add(0, 0, {}, clRed);
    trace.Add(2, 2, "deux", clGreen);
    trace.Add(1, 1, {}, clBlue);
    EXPECT_EQ(trace.Colour(0), clRed);
    EXPECT_EQ(trace.Colour(1), clBlue);
    EXPECT_EQ(trace.Colour(2), clGreen);
    EXPECT_EQ(trace.Label(0), "");
    EXPECT_EQ(trace.Label(1), "");
    EXPECT_EQ(trace.Label(2), "deux");
    EXPECT_EQ(clRed, 255u);
    EXPECT_EQ(clGreen, 32768u);
    EXPECT_EQ(clBlue, 16711680u);
}

} // namespace
} // namespace distorsia
