// Guards how a line's origins read where room is short: the dominant origin picked by its share
// and not by its order or its place in the list, a tie (rounding included) going to the lowest
// order, "+ 1 autre" in the singular and no count where the line has one origin; after a resample
// the images beyond the analysed rate gathered into one entry with their summed size, never the
// dominant one, never an apply's combinations, and opened one by one on request; the list in
// the line's own order after the dominant, and a cut list that counts the origins it leaves out, not its lines.
#include "analysis/line_origin_summary.hpp"
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace distorsia {
namespace {

struct Origin {
    const char* name;
    std::int64_t order;
    double size;            // V
    double sourceFrequency; // Hz
};

SpectralLine Line(const std::vector<Origin>& origins)
{
    SpectralLine line;
    for (const Origin& o : origins) {
        LineOrigin origin;
        origin.name = o.name;
        origin.order = o.order;
        origin.size = o.size;
        origin.sourceFrequency = o.sourceFrequency;
        line.origins.push_back(origin);
    }
    return line;
}

struct SummaryCase {
    const char* what;
    SpectrumSource source;
    double rate; // Hz
    std::vector<Origin> origins;
    const char* summary;
    const char* list;     // far images grouped
    const char* openList; // far images one by one
};

class OriginSummaryTest : public ::testing::TestWithParam<SummaryCase> {
protected:
    DecimalSeparatorGuard restore_;
};

TEST_P(OriginSummaryTest, NamesTheDominantAndCountsTheOthers)
{
    SetDecimalSeparator(',');
    const SummaryCase& c = GetParam();
    const SpectralLine line = Line(c.origins);
    const OriginSummary summary = SummarizeOrigins(line, c.source, c.rate);
    EXPECT_EQ(OriginSummaryText(line, summary), c.summary);
    EXPECT_EQ(OriginListText(line, summary, false, 0), c.list);
    EXPECT_EQ(OriginListText(line, summary, true, 0), c.openList);
}

// 880 Hz of the default tones, shortened: f3 itself, then the products of the curve, listed
// smallest order first as the prediction lists them; they keep that order under f3.
const std::vector<Origin> At880 = {{"f3", 1, 0.563, 880},
                                   {"2f1", 2, 0.0429, 880},
                                   {"f4\u2212f1", 2, 0.0892, 880},
                                   {"f1+f4\u2212f3", 3, 0.013, 880},
                                   {"2f2\u2212f1", 3, 0.00566, 880}};

INSTANTIATE_TEST_SUITE_P(
    Cases, OriginSummaryTest,
    ::testing::Values(
        SummaryCase{"one origin", SpectrumSource::Apply, 44100, {{"f1", 1, 0.8, 440}}, "f1", "f1 : 0,8 V", "f1 : 0,8 V"},
        SummaryCase{"the largest share leads, the others in the line's order",
                    SpectrumSource::Apply, 44100, At880, "f3 + 4 autres",
                    "f3 : 0,563 V\n2f1 : 0,0429 V\nf4\u2212f1 : 0,0892 V\nf1+f4\u2212f3 : 0,013 V\n2f2\u2212f1 : 0,00566 V",
                    "f3 : 0,563 V\n2f1 : 0,0429 V\nf4\u2212f1 : 0,0892 V\nf1+f4\u2212f3 : 0,013 V\n2f2\u2212f1 : 0,00566 V"},
        SummaryCase{"the largest share leads from the end of the list",
                    SpectrumSource::Apply, 44100, {{"2f1", 2, 0.01, 880}, {"4f1\u2212f3", 5, 0.002, 880}, {"f3", 1, 0.5, 880}},
                    "f3 + 2 autres", "f3 : 0,5 V\n2f1 : 0,01 V\n4f1\u2212f3 : 0,002 V",
                    "f3 : 0,5 V\n2f1 : 0,01 V\n4f1\u2212f3 : 0,002 V"},
        SummaryCase{"a tie within rounding goes to the lowest order", SpectrumSource::Apply, 44100,
                    {{"f1+f2+f3", 3, 0.1 * (1 + 1e-13), 1980}, {"f1+f2", 2, 0.1, 1980}}, "f1+f2 + 1 autre",
                    "f1+f2 : 0,1 V\nf1+f2+f3 : 0,1 V", "f1+f2 : 0,1 V\nf1+f2+f3 : 0,1 V"},
        SummaryCase{"an apply's combinations beyond the rate stay apart", SpectrumSource::Apply, 8000,
                    {{"f1", 1, 0.5, 3000}, {"5f1", 5, 0.001, 15000}}, "f1 + 1 autre", "f1 : 0,5 V\n5f1 : 0,001 V",
                    "f1 : 0,5 V\n5f1 : 0,001 V"},
        SummaryCase{"far images grouped with their summed size", SpectrumSource::Resample, 8000,
                    {{"f1", 0, 0.8, 440},
                     {"fe \u2212 f1", 1, 0.004, 7560},
                     {"fe + f1", 1, 0.002, 8440},
                     {"160\u00B7fe \u2212 f1", 160, 0.003, 7055560}},
                    "f1 + 1 autre + 2 images lointaines",
                    "f1 : 0,8 V\nfe \u2212 f1 : 0,004 V\n+ 2 images lointaines : 0,005 V en tout",
                    "f1 : 0,8 V\nfe \u2212 f1 : 0,004 V\n+ 2 images lointaines : 0,005 V en tout\n"
                    "  fe + f1 : 0,002 V\n  160\u00B7fe \u2212 f1 : 0,003 V"},
        SummaryCase{"a far dominant image is named, one far image in the singular", SpectrumSource::Resample, 1000,
                    {{"fe \u2212 f1", 1, 0.3, 1500}, {"2\u00B7fe \u2212 f1", 2, 0.1, 3500}}, "fe \u2212 f1 + 1 image lointaine",
                    "fe \u2212 f1 : 0,3 V\n+ 1 image lointaine : 0,1 V en tout",
                    "fe \u2212 f1 : 0,3 V\n+ 1 image lointaine : 0,1 V en tout\n  2\u00B7fe \u2212 f1 : 0,1 V"}),
    [](const ::testing::TestParamInfo<SummaryCase>& param) { return "case" + std::to_string(param.index); });

TEST(OriginList, ACutListCountsTheOriginsLeftOut)
{
    const DecimalSeparatorGuard restore;
    SetDecimalSeparator(',');
    const SpectralLine line = Line({{"f1", 0, 0.8, 440},
                                    {"fe \u2212 f1", 1, 0.04, 7560},
                                    {"fe + f1", 1, 0.02, 8440},
                                    {"9\u00B7fe \u2212 f1", 9, 0.003, 71560},
                                    {"9\u00B7fe + f1", 9, 0.002, 72440},
                                    {"11\u00B7fe \u2212 f1", 11, 0.001, 87560}});
    const OriginSummary summary = SummarizeOrigins(line, SpectrumSource::Resample, 10000);
    EXPECT_EQ(summary.others, 2u);
    EXPECT_EQ(summary.farImages, 3u);
    // Closed, the group's line stands for its three images.
    EXPECT_EQ(OriginListText(line, summary, false, 3), "f1 : 0,8 V\nfe \u2212 f1 : 0,04 V\n\u2026 + 4 autres");
    EXPECT_EQ(OriginListText(line, summary, false, 4), OriginListText(line, summary, false, 0));
    // Opened, each image counts once and the group's heading none.
    EXPECT_EQ(OriginListText(line, summary, true, 5),
              "f1 : 0,8 V\nfe \u2212 f1 : 0,04 V\nfe + f1 : 0,02 V\n+ 3 images lointaines : 0,006 V en tout\n"
              "\u2026 + 3 autres");
}

} // namespace
} // namespace distorsia
