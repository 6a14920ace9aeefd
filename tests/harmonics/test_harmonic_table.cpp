// Guards the reading of the harmonic table and the two buttons that rewrite it against: a
// failing field that loses its previous value or gives no (or more than one) message, a
// message that names the wrong row or no modulation field; the point fallback missing, or
// the point leaking past the reading; the write-back not using the point when the max/min
// field needed it; a disabled row's amplitude reaching the synthesis or its text being
// zeroed; "Harm auto" skipping disabled rows or touching amplitudes; "Recopier" dropping the
// sign of the first amplitude or ignoring a disabled first row.
#include "core/number_text.hpp"
#include "harmonics/harmonic_table.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace distorsia {
namespace {

class HarmonicTableTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator(','); }

    HarmonicTable rows;
    HarmonicValues values;
    testing::RecordingMessageSink messages;
};

TEST_F(HarmonicTableTest, StartUpTableReadsAsLaidOut)
{
    EXPECT_EQ(rows.FrequencyText(35), "7700");
    EXPECT_EQ(rows.AmplitudeText(35), "0,1");
    EXPECT_EQ(rows.ModulationText(ModulationMaxMinField), "3,5");
    ReadHarmonicTable(values, rows, messages);
    EXPECT_TRUE(messages.messages.empty());
    for (int k = 1; k <= HarmonicCount; ++k) {
        EXPECT_EQ(values.HarmonicFrequencies[static_cast<std::size_t>(k)], 220.0 * k) << k;
        EXPECT_EQ(values.HarmonicAmplitudes[static_cast<std::size_t>(k)], k == 1 ? 0.1 : 0.0) << k;
        EXPECT_EQ(rows.FrequencyText(k), std::to_string(220 * k));
        EXPECT_EQ(rows.AmplitudeText(k), "0,1") << "a disabled row keeps showing what was read";
    }
    EXPECT_EQ(values.ModulationFrequency, 1.0);
    EXPECT_EQ(values.ModulationMaxMin, 3.5);
}

TEST_F(HarmonicTableTest, TypingErrorsNameTheFieldAndKeepThePreviousValue)
{
    struct Case {
        const char* name;
        std::function<void(HarmonicTable&)> type;
        const char* message;
        std::function<std::string(const HarmonicTable&)> shown; // the field after the reading
        const char* expectedShown;
        std::function<double(const HarmonicValues&)> value;
        double expectedValue;
    };
    const Case cases[] = {
        {"frequency of row 7", [](HarmonicTable& t) { t.frequencies[7] = "abc"; }, "erreur de frappe dans 7",
         [](const HarmonicTable& t) { return t.frequencies[7]; }, "1540",
         [](const HarmonicValues& v) { return v.HarmonicFrequencies[7]; }, 1540.0},
        {"amplitude of row 1", [](HarmonicTable& t) { t.amplitudes[1] = "0,1,2"; }, "erreur de frappe dans 1",
         [](const HarmonicTable& t) { return t.amplitudes[1]; }, "0,1",
         [](const HarmonicValues& v) { return v.HarmonicAmplitudes[1]; }, 0.1},
        // A disabled row's kept amplitude is the 0 it was given: the write-back shows 0.
        {"amplitude of disabled row 12", [](HarmonicTable& t) { t.amplitudes[12] = "x"; }, "erreur de frappe dans 12",
         [](const HarmonicTable& t) { return t.amplitudes[12]; }, "0",
         [](const HarmonicValues& v) { return v.HarmonicAmplitudes[12]; }, 0.0},
        {"modulation frequency", [](HarmonicTable& t) { t.modulation[0] = "un"; }, "erreur de frappe dans Fréquence",
         [](const HarmonicTable& t) { return t.modulation[0]; }, "un",
         [](const HarmonicValues& v) { return v.ModulationFrequency; }, 1.0},
        {"max / min", [](HarmonicTable& t) { t.modulation[1] = ""; }, "erreur de frappe dans Max / min",
         [](const HarmonicTable& t) { return t.modulation[1]; }, "",
         [](const HarmonicValues& v) { return v.ModulationMaxMin; }, 3.5},
    };
    for (const Case& c : cases) {
        HarmonicTable table;
        HarmonicValues read;
        testing::RecordingMessageSink sink;
        ReadHarmonicTable(read, table, sink); // a first, clean reading gives the previous values
        c.type(table);
        ReadHarmonicTable(read, table, sink);
        EXPECT_EQ(sink.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(c.shown(table), c.expectedShown) << c.name;
        EXPECT_EQ(c.value(read), c.expectedValue) << c.name;
    }
}

TEST_F(HarmonicTableTest, BeforeAnyReadingAFailedFieldKeepsZero)
{
    rows.frequencies[7] = "abc";
    rows.amplitudes[1] = "?";
    ReadHarmonicTable(values, rows, messages);
    EXPECT_EQ(messages.messages, (std::vector<std::string>{"erreur de frappe dans 7", "erreur de frappe dans 1"}));
    EXPECT_EQ(rows.FrequencyText(7), "0");
    EXPECT_EQ(rows.AmplitudeText(1), "0");
    EXPECT_EQ(values.HarmonicAmplitudes[1], 0.0);
}

TEST_F(HarmonicTableTest, PointFallbackAndTheSeparatorOfTheWriteBack)
{
    const struct {
        const char* amplitude1;
        const char* maxMin;
        const char* shownAmplitude1;
        const char* shownFrequency2;
    } cases[] = {
        {"0.25", "3,5", "0,25", "440"},
        {"0,25", "3.5", "0.25", "440"}, // the max/min needed the point: the whole write-back uses it
        {"0.25", "3.5", "0.25", "440"},
        {"2,5E-1", "x", "0.25", "440"}, // the max/min failed both ways: the point is still in force
    };
    for (const auto& c : cases) {
        HarmonicTable table;
        HarmonicValues read;
        testing::RecordingMessageSink sink;
        table.amplitudes[1] = c.amplitude1;
        table.frequencies[2] = "440,0";
        table.modulation[1] = c.maxMin;
        ReadHarmonicTable(read, table, sink);
        EXPECT_EQ(read.HarmonicAmplitudes[1], 0.25) << c.amplitude1;
        EXPECT_EQ(table.amplitudes[1], c.shownAmplitude1) << c.amplitude1 << " " << c.maxMin;
        EXPECT_EQ(table.amplitudes[2], std::string(c.shownAmplitude1) == "0,25" ? "0,1" : "0.1");
        EXPECT_EQ(table.frequencies[2], c.shownFrequency2);
        EXPECT_EQ(DecimalSeparator(), ',') << "restored after the reading";
    }
}

TEST_F(HarmonicTableTest, DisabledRowsGiveZeroAmplitudeUntilEnabledAgain)
{
    rows.enabled[1] = false;
    rows.enabled[4] = true;
    rows.amplitudes[4] = "-0,3";
    ReadHarmonicTable(values, rows, messages);
    EXPECT_EQ(values.HarmonicAmplitudes[1], 0.0);
    EXPECT_EQ(values.HarmonicFrequencies[1], 220.0) << "a disabled row still gives its frequency";
    EXPECT_EQ(values.HarmonicAmplitudes[4], -0.3);
    EXPECT_EQ(rows.AmplitudeText(1), "0,1");
    rows.enabled[1] = true;
    ReadHarmonicTable(values, rows, messages);
    EXPECT_EQ(values.HarmonicAmplitudes[1], 0.1);
}

TEST_F(HarmonicTableTest, HarmAutoWritesMultiplesOfTheFirstFrequency)
{
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        HarmonicTable table;
        HarmonicValues read;
        table.frequencies[1] = "261.63"; // the point fallback, whatever the separator
        table.amplitudes[3] = "0.7";
        FillHarmonicFrequencies(read, table, messages);
        auto shown = [separator](std::string text) {
            for (char& c : text)
                if (c == ',')
                    c = separator;
            return text;
        };
        EXPECT_EQ(table.frequencies[1], shown("261,63"));
        EXPECT_EQ(table.frequencies[2], shown("523,26"));
        EXPECT_EQ(table.frequencies[3], shown("784,89")) << "3 * 261.63 rounded once, shown to 15 digits";
        EXPECT_EQ(table.frequencies[35], shown("9157,05")) << "disabled rows are rewritten too";
        EXPECT_EQ(table.amplitudes[3], shown("0,7")) << "amplitudes are only written back";
        EXPECT_EQ(read.HarmonicFrequencies[2], 440.0) << "the new frequencies count at the next reading";
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(HarmonicTableTest, RecopierCopiesTheFirstAmplitudeWithItsSign)
{
    const struct {
        const char* name;
        const char* first;
        bool firstEnabled;
        const char* ticked;  // rows whose sign box is ticked
        const char* cleared; // row 5, whose sign box is cleared
    } cases[] = {
        {"positive", "0,2", true, "0,2", "-0,2"},
        {"negative first amplitude", "-0,2", true, "-0,2", "0,2"},
        {"row 1 disabled", "0,2", false, "0", "0"},
    };
    for (const auto& c : cases) {
        HarmonicTable table;
        HarmonicValues read;
        table.amplitudes[1] = c.first;
        table.enabled[1] = c.firstEnabled;
        table.positive[5] = false;
        CopyFirstAmplitude(read, table, messages);
        for (int k = 2; k <= HarmonicCount; ++k)
            EXPECT_EQ(table.amplitudes[static_cast<std::size_t>(k)], k == 5 ? c.cleared : c.ticked) << c.name << ", row " << k;
        EXPECT_EQ(table.amplitudes[1], c.firstEnabled ? c.first : c.ticked) << c.name;
    }
}

} // namespace
} // namespace distorsia
