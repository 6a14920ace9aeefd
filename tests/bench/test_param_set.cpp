// Guards the reading of the 19 parameter rows: the separator of the locale first and the point
// second, one typing message per unreadable row (in row order) with the old value kept, the
// rates made whole, the number of points kept only as a power of two from 1,024 to 1,048,576
// (refused before the write-back otherwise, a typing error keeping the last count), the write-back with the separator in force after
// row 19, the boxes zeroing values but never texts, the invalid-operation error that stops the
// reading before the write-back, and the presets that only rewrite texts.
#include "bench/param_set.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/parameter_texts.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace distorsia {
namespace {

using testing::RecordingMessageSink;

class ParamSetTest : public ::testing::Test {
protected:
    // The decimal separator is global state that the table cases switch to '.', so it is forced
    // back to a comma both before and after each test; otherwise a later test would inherit a
    // point locale.
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator(','); }

    ParamTable rows;
    Parameters values;
    RecordingMessageSink messages;
};

// Indexed by row number, so entry 0 is unused. Rows 1 to 7 are a0 to a6, then the frequencies of
// tones 1 and 2, their amplitudes, their phases, the frequencies of tones 3 and 4, the two rates,
// the number of points and x max.
const std::vector<double> DefaultValues = {
    0, -0.0258938, 0.782425, -0.232071, -0.0336117, 0.0238823, 0.00208194, -0.00124271,
    440, 660, 0.8, 0.8, 0, 0, 880, 1320, 44100, 44100, 65536, 1.6};

// Exact equality holds because each start-up text reads to the same double as the literal above.
// The write-back then gives back the start-up texts unchanged.
TEST_F(ParamSetTest, DefaultsReadUnderTheComma)
{
    ReadParameters(values, rows, messages);
    EXPECT_TRUE(messages.messages.empty());
    for (int k = 1; k <= ParamCount; ++k)
        EXPECT_EQ(values.ParamValues[k], DefaultValues[k]) << "row " << k;
    EXPECT_EQ(values.AmplitudeF3, 0.8);
    EXPECT_EQ(values.AmplitudeF4, 0.8);
    for (int k = 1; k <= ParamCount; ++k)
        EXPECT_EQ(rows.Text(k), testing::StartUpRows[k].text) << "row " << k;
    EXPECT_EQ(DecimalSeparator(), ',');
}

// f3 and f4 default to 0,8, so only the cases that silence tones 3 and 4 spell them out.
struct ReadCase {
    const char* name;
    char locale;                         // the separator in force before the reading
    std::map<int, std::string> typed;    // row -> text typed over the defaults
    std::vector<int> cleared;            // rows whose box is cleared
    std::vector<std::string> messages;
    std::map<int, double> values;        // expected ParamValues
    std::map<int, std::string> texts;    // expected field texts afterwards
    double f3 = 0.8, f4 = 0.8;
};

class ReadParametersTable : public ParamSetTest, public ::testing::WithParamInterface<ReadCase> {};

// Texts and boxes are set before the separator changes. The last check shows that the reading
// leaves the locale's separator in force, even when row 19 is written with a point.
TEST_P(ReadParametersTable, ReadsAsTheRowsSay)
{
    const ReadCase& c = GetParam();
    for (const auto& [k, text] : c.typed)
        rows.texts[k] = text;
    for (int k : c.cleared)
        rows.ticked[k] = false;
    SetDecimalSeparator(c.locale);

    ReadParameters(values, rows, messages);

    EXPECT_EQ(messages.messages, c.messages);
    for (const auto& [k, v] : c.values)
        EXPECT_EQ(values.ParamValues[k], v) << "P" << k;
    for (const auto& [k, text] : c.texts)
        EXPECT_EQ(rows.Text(k), text) << "field " << k;
    EXPECT_EQ(values.AmplitudeF3, c.f3);
    EXPECT_EQ(values.AmplitudeF4, c.f4);
    EXPECT_EQ(DecimalSeparator(), c.locale) << "the separator must be restored";
}

// Worked examples: under '.', each default with a comma fails, giving ten messages in row order.
// Those rows were never read, so they hold 0, and their fields are rewritten "0", while whole
// texts like 440 still read. "-7,5" truncates to -7, not -8. " +1,5E2 " reads as 150 and is
// written back "150". Clearing row 9 zeroes amplitude 2 and f3 and f4 but keeps the texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadParametersTable,
    ::testing::Values(
        ReadCase{"PointFallbackUnderComma", ',', {{10, "1.5"}}, {}, {}, {{10, 1.5}}, {{10, "1,5"}, {2, "0,782425"}}},
        ReadCase{"CommaTextsUnderPointLocale", '.', {}, {},
                 {"erreur de frappe dans a0", "erreur de frappe dans a1", "erreur de frappe dans a2",
                  "erreur de frappe dans a3", "erreur de frappe dans a4", "erreur de frappe dans a5",
                  "erreur de frappe dans a6", "erreur de frappe dans amplitude 1 en V",
                  "erreur de frappe dans amplitude 2 en V", "erreur de frappe dans x max non linéarité"},
                 {{1, 0}, {2, 0}, {10, 0}, {11, 0}, {19, 0}, {8, 440}, {16, 44100}},
                 {{1, "0"}, {11, "0"}, {19, "0"}, {8, "440"}},
                 0.0, 0.0},
        ReadCase{"Row19WithAPointWritesEveryFieldWithAPoint", ',', {{19, "1.6"}}, {}, {},
                 {{19, 1.6}, {2, 0.782425}},
                 {{1, "-0.0258938"}, {2, "0.782425"}, {10, "0.8"}, {19, "1.6"}, {18, "65536"}}},
        ReadCase{"Row19UnreadableAlsoLeavesThePoint", ',', {{19, "x"}}, {},
                 {"erreur de frappe dans x max non linéarité"}, {{19, 0}}, {{2, "0.782425"}, {19, "0"}}},
        ReadCase{"EmptyRowKeepsZeroWhenNeverRead", ',', {{5, ""}}, {}, {"erreur de frappe dans a4"},
                 {{5, 0}}, {{5, "0"}}},
        ReadCase{"RowOfLettersInPointCount", ',', {{18, "abc"}}, {}, {"erreur de frappe dans nombre de points"},
                 {{18, 65536}}, {{18, "65536"}}},
        ReadCase{"SmallestPointCountKept", ',', {{18, "1024"}}, {}, {}, {{18, 1024}}, {{18, "1024"}}},
        ReadCase{"RatesTruncatedTowardZero", ',', {{16, "44100,9"}, {17, "-7,5"}}, {}, {},
                 {{16, 44100}, {17, -7}}, {{16, "44100"}, {17, "-7"}}},
        ReadCase{"BeyondDoubleRangeIsATypingError", ',', {{8, "1E400"}}, {}, {"erreur de frappe dans fréquence 1 en Hz"},
                 {{8, 0}}, {{8, "0"}}},
        ReadCase{"TwoSeparatorsAreATypingError", ',', {{12, "1,2,3"}, {13, "1.2.3"}}, {},
                 {"erreur de frappe dans phase 1 en °", "erreur de frappe dans phase 2 en °"}, {{12, 0}, {13, 0}}, {}},
        ReadCase{"ClearedCoefficientBoxZeroesValueNotText", ',', {}, {3}, {}, {{3, 0}, {2, 0.782425}},
                 {{3, "-0,232071"}}},
        ReadCase{"AllCoefficientBoxesCleared", ',', {}, {1, 2, 3, 4, 5, 6, 7}, {},
                 {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}, {{7, "-0,00124271"}}},
        ReadCase{"Row9ClearedSilencesTones2To4", ',', {}, {9}, {}, {{11, 0}, {9, 660}, {10, 0.8}}, {{11, "0,8"}},
                 0.0, 0.0},
        ReadCase{"Row8ClearedSilencesTone1Only", ',', {}, {8}, {}, {{10, 0}, {8, 440}, {11, 0.8}}, {{10, "0,8"}}},
        ReadCase{"Rows14And15Cleared", ',', {}, {14, 15}, {}, {{14, 880}, {15, 1320}}, {}, 0.0, 0.0},
        ReadCase{"ClearedRowIsStillReadAndReported", ',', {{4, "z"}}, {4}, {"erreur de frappe dans a3"}, {{4, 0}},
                 {{4, "0"}}},
        ReadCase{"SignsBlanksAndExponents", ',', {{1, " +1,5E2 "}, {14, "2e3"}, {15, "-0,5e-1"}}, {}, {},
                 {{1, 150}, {14, 2000}, {15, -0.05}}, {{1, "150"}, {14, "2000"}, {15, "-0,05"}}}),
    [](const ::testing::TestParamInfo<ReadCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The second reading emits the only message. The failed row keeps 0,5, and the write-back restores
// its text over the empty field.
TEST_F(ParamSetTest, FailedRowKeepsItsLastGoodValue)
{
    rows.texts[5] = "0,5";
    ReadParameters(values, rows, messages);
    rows.texts[5] = "";
    ReadParameters(values, rows, messages);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"erreur de frappe dans a4"});
    EXPECT_EQ(values.ParamValues[5], 0.5);
    EXPECT_EQ(rows.Text(5), "0,5");
}

// After row 19's point, every field carries a point. A fresh reading under the comma must take
// them all through the point fallback, silently and to identical values.
TEST_F(ParamSetTest, PointWrittenFieldsAreReadBackThroughTheFallback)
{
    rows.texts[19] = "1.6";
    ReadParameters(values, rows, messages);
    ASSERT_EQ(rows.Text(1), "-0.0258938");
    Parameters again;
    ReadParameters(again, rows, messages);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(again.ParamValues, values.ParamValues);
}

// Each rate lies outside the signed 64-bit range, so truncating it raises FloatInvalidOperation.
// Row 16 is truncated before row 17, which therefore keeps 22050,5 untruncated. Row 2's point text
// survives, which shows the reading stopped before the write-back.
TEST_F(ParamSetTest, HugeRateStopsTheReadingBeforeTheWriteBack)
{
    for (const char* rate : {"1E19", "-9,3E18", "9223372036854775808"}) {
        ParamTable fresh;
        Parameters before;
        before.ParamValues[16] = 123.0;
        fresh.texts[16] = rate;
        fresh.texts[17] = "22050,5";
        fresh.texts[2] = "1.5"; // would be rewritten "1,5" by a write-back
        values = before;
        EXPECT_THROW(ReadParameters(values, fresh, messages), FloatInvalidOperation) << rate;
        double typed = 0;
        ASSERT_TRUE(TryTextToDouble(rate, typed));
        EXPECT_EQ(values.ParamValues[16], typed) << "P16 keeps what the conversion read";
        EXPECT_EQ(values.ParamValues[17], 22050.5) << "no truncation is applied once one fails";
        EXPECT_EQ(values.ParamValues[2], 1.5);
        EXPECT_EQ(fresh.Text(2), "1.5") << "fields keep the user's texts";
        EXPECT_EQ(fresh.Text(16), rate);
        EXPECT_EQ(DecimalSeparator(), ',');
    }
    // With default rates, a count of 1E300 is refused as a count and not as an invalid operation.
    ParamTable fresh;
    fresh.texts[18] = "1E300";
    EXPECT_THROW(ReadParameters(values, fresh, messages), PointCountRefused);
}

// For a refused count, value is what was typed, e.g. 1024,5 or -1E19, since P18 already holds the
// read number when the refusal comes.
struct PointCountCase {
    const char* text;
    bool accepted;
    double value;         // P18 afterwards: the count read, or what a typing error kept
    bool typingError = false;
};

class PointCountTable : public ParamSetTest, public ::testing::WithParamInterface<PointCountCase> {};

// Row 2's point text serves as a probe. It turns into "1,5" only if the write-back ran, and the
// refusal must leave both it and row 18's typed text untouched.
TEST_P(PointCountTable, OnlyPowersOfTwoFrom1024To1048576AreKept)
{
    const PointCountCase& c = GetParam();
    rows.texts[18] = c.text;
    rows.texts[2] = "1.5"; // rewritten "1,5" only by a write-back
    if (c.accepted) {
        EXPECT_NO_THROW(ReadParameters(values, rows, messages));
        EXPECT_EQ(rows.Text(2), "1,5");
        EXPECT_EQ(values.PointCount(), static_cast<int>(c.value));
    } else {
        EXPECT_THROW(ReadParameters(values, rows, messages), PointCountRefused);
        EXPECT_EQ(rows.Text(18), c.text) << "the field keeps what was typed";
        EXPECT_EQ(rows.Text(2), "1.5") << "no write-back after a refusal";
    }
    EXPECT_EQ(values.ParamValues[18], c.value);
    EXPECT_EQ(messages.messages.size(), c.typingError ? 1u : 0u);
    EXPECT_EQ(DecimalSeparator(), ',');
}

// 1023, 1025 and 3000 are not powers of two, 512 is below the range, 2097152 is 2^21 and so above
// it, and 1024,5 is not whole. "2048,0" and "1,048576E6" pass because only the value read counts,
// not its spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointCountTable,
    ::testing::Values(PointCountCase{"1023", false, 1023}, PointCountCase{"1025", false, 1025},
                      PointCountCase{"3000", false, 3000}, PointCountCase{"2097152", false, 2097152},
                      PointCountCase{"512", false, 512}, PointCountCase{"0", false, 0},
                      PointCountCase{"-1024", false, -1024}, PointCountCase{"1024,5", false, 1024.5},
                      PointCountCase{"-1E19", false, -1e19},
                      // Letters are a typing error: the last count (65,536 before any) is kept.
                      PointCountCase{"abc", true, 65536, true}, PointCountCase{"65536", true, 65536},
                      PointCountCase{"1024", true, 1024}, PointCountCase{"1048576", true, 1048576},
                      PointCountCase{"2048,0", true, 2048}, PointCountCase{"1,048576E6", true, 1048576}));

// Every text is first set to "x" and box 3 is cleared, so any row a preset leaves alone still
// shows "x", and any box it touched would show. The two coefficient presets stop at row 7; the
// defaults preset rewrites all 19 rows.
TEST_F(ParamSetTest, PresetsOnlyRewriteTexts)
{
    ReadParameters(values, rows, messages);
    const Parameters read = values;
    for (int k = 1; k <= ParamCount; ++k)
        rows.texts[k] = "x";
    rows.ticked[3] = false;

    PresetLinear(rows);
    EXPECT_EQ(rows.Text(1), "0");
    EXPECT_EQ(rows.Text(2), "1");
    for (int k = 3; k <= 7; ++k)
        EXPECT_EQ(rows.Text(k), "0");
    EXPECT_EQ(rows.Text(8), "x");

    PresetAllOnes(rows);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(rows.Text(k), "1");
    EXPECT_EQ(rows.Text(8), "x");

    PresetDefaults(rows);
    for (int k = 1; k <= ParamCount; ++k)
        EXPECT_EQ(rows.Text(k), testing::StartUpRows[k].text) << "row " << k;
    EXPECT_FALSE(rows.ticked[3]) << "presets change no box";
    EXPECT_EQ(values.ParamValues, read.ParamValues) << "presets change no value";
}

// Reading the linear preset gives a1 = 1 and every other coefficient 0, the identity curve f(x) =
// x.
TEST_F(ParamSetTest, LinearThenReadGivesTheIdentity)
{
    PresetLinear(rows);
    ReadParameters(values, rows, messages);
    EXPECT_EQ(values.ParamValues[1], 0.0);
    EXPECT_EQ(values.ParamValues[2], 1.0);
    for (int k = 3; k <= 7; ++k)
        EXPECT_EQ(values.ParamValues[k], 0.0);
}

} // namespace
} // namespace distorsia
