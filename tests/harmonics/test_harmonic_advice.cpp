// Guards the second line of the boxes the harmonic table causes: the typing message's column
// and row (its first line names the row by its number only), the modulation field at fault
// when a modulated note divides by zero (max / min between 1 and 2 or between −1 and 1, a
// modulation too slow for one whole period) or leaves 32 bits, the first frequency when it
// leaves the range, the amplitudes when the samples do, the field whose step fails first when
// two are wrong, nothing where no field explains the error, and the mend of the first reading: a typing error before any reading
// keeps the start-up value, not 0.
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "harmonics/harmonic_advice.hpp"
#include "harmonics/harmonic_table.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace distorsia {
namespace {

class HarmonicAdviceTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }

    HarmonicTable rows;
    HarmonicValues values = StartupHarmonicValues();
    testing::RecordingMessageSink messages;
};

TEST_F(HarmonicAdviceTest, TypingMessagesNameTheColumn)
{
    rows.frequencies[7] = "abc";
    rows.amplitudes[1] = "0,1,2";
    rows.modulation[1] = "";
    ReadHarmonicTable(values, rows, messages);
    EXPECT_EQ(messages.messages, (std::vector<std::string>{"erreur de frappe dans 7", "erreur de frappe dans 1",
                                                            "erreur de frappe dans Max / min"}));
    EXPECT_EQ(messages.advices,
              (std::vector<std::string>{
                  "Colonne « Fréquence », ligne 7 : tapez un nombre, par exemple 1540 (virgule ou point, sans espace).",
                  "Colonne « Amplitude », ligne 1 : tapez un nombre, par exemple 0,1 (virgule ou point, sans espace).",
                  "« Max / min » de la modulation : tapez un nombre, par exemple 3,5 (virgule ou point, sans espace)."}));
}

TEST_F(HarmonicAdviceTest, FailingNotesNameTheFieldAtFault)
{
    struct Case {
        const char* name;
        std::function<void(HarmonicTable&)> edit;
        NoteKind kind;
        std::string advice;
    };
    const Case cases[] = {
        {"max / min between 1 and 2", [](HarmonicTable& t) { t.modulation[1] = "1,5"; }, NoteKind::Modulated,
         "« Max / min » de la modulation ne peut pas être entre 1 et 2 (2 exclu) : tapez par exemple 3,5."},
        {"modulation too slow", [](HarmonicTable& t) { t.modulation[0] = "0,1"; }, NoteKind::Modulated,
         "« Fréquence » de la modulation doit faire au moins une période entière sur la note : tapez par exemple 1."},
        {"first frequency beyond the range", [](HarmonicTable& t) { t.frequencies[1] = "1E19"; }, NoteKind::Plain,
         "Colonne « Fréquence », ligne 1 : la fréquence est bien trop grande ; tapez par exemple 220."},
        // Max / min truncating to 0: k = −1 and the envelope's 1/(k + 1) divides by zero.
        {"max / min 0,5", [](HarmonicTable& t) { t.modulation[1] = "0,5"; }, NoteKind::Modulated,
         "« Max / min » de la modulation ne peut pas être entre \u22121 et 1 (exclus) : tapez par exemple 3,5."},
        {"max / min -0,5", [](HarmonicTable& t) { t.modulation[1] = "-0,5"; }, NoteKind::Modulated,
         "« Max / min » de la modulation ne peut pas être entre \u22121 et 1 (exclus) : tapez par exemple 3,5."},
        // The modulation frequency's step comes before the envelope's.
        {"modulation too slow and max / min 0,5",
         [](HarmonicTable& t) {
             t.modulation[0] = "0,1";
             t.modulation[1] = "0,5";
         },
         NoteKind::Modulated,
         "« Fréquence » de la modulation doit faire au moins une période entière sur la note : tapez par exemple 1."},
        {"modulation beyond 32 bits", [](HarmonicTable& t) { t.modulation[0] = "1E10"; }, NoteKind::Modulated,
         "« Fréquence » de la modulation est bien trop grande : tapez par exemple 1."},
        // 5·10⁸ Hz: 2,5·10⁹ whole periods in the note leave 32 bits.
        {"first frequency 5e8, plain", [](HarmonicTable& t) { t.frequencies[1] = "5E8"; }, NoteKind::Plain,
         "Colonne « Fréquence », ligne 1 : la fréquence est bien trop grande ; tapez par exemple 220."},
        {"first frequency 5e8, modulated", [](HarmonicTable& t) { t.frequencies[1] = "5E8"; }, NoteKind::Modulated,
         "Colonne « Fréquence », ligne 1 : la fréquence est bien trop grande ; tapez par exemple 220."},
        {"amplitude 1e6, plain", [](HarmonicTable& t) { t.amplitudes[1] = "1000000"; }, NoteKind::Plain,
         "Colonne « Amplitude » : la somme des amplitudes est bien trop grande ; tapez par exemple 0,1."},
        {"amplitude 1e6, modulated", [](HarmonicTable& t) { t.amplitudes[1] = "1000000"; }, NoteKind::Modulated,
         "Colonne « Amplitude » : la somme des amplitudes est bien trop grande ; tapez par exemple 0,1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarmonicTable table;
        c.edit(table);
        HarmonicValues read = StartupHarmonicValues();
        ReadHarmonicTable(read, table, messages);
        std::string advice = "no error";
        try {
            static_cast<void>(NoteStream(read, c.kind));
        } catch (const std::exception& error) {
            advice = HarmonicAdvice(read, c.kind, error);
        }
        EXPECT_EQ(advice, c.advice);
    }
    EXPECT_EQ(HarmonicAdvice(values, NoteKind::Plain, ListIndexError(2)), "");
    EXPECT_EQ(HarmonicAdvice(values, NoteKind::Plain, FloatDivisionByZero()), "") << "no modulation in a plain note";
}

TEST_F(HarmonicAdviceTest, TypingErrorAtFirstUseKeepsTheStartUpValue)
{
    rows.frequencies[1] = "2 20";
    rows.modulation[0] = "un";
    ReadHarmonicTable(values, rows, messages);
    EXPECT_EQ(values.HarmonicFrequencies[1], 220.0);
    EXPECT_EQ(rows.frequencies[1], "220");
    EXPECT_EQ(values.ModulationFrequency, 1.0);
    EXPECT_EQ(SampleCount(values), 220499) << "the whole periods of 220 Hz";
}

} // namespace
} // namespace distorsia
