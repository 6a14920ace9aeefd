#pragma once
// The harmonic table as the harmonic window holds it: 35 rows of frequency, amplitude, enable
// box and sign box, and the two modulation fields. Its reading into a HarmonicGenerator, and
// the two buttons that rewrite it ("Harm auto", "Recopier").
#include "core/message_sink.hpp"
#include "harmonics/note_synthesis.hpp"

#include <array>
#include <string>
#include <string_view>

namespace distorsia {

// The two modulation fields, in the order of the window.
inline constexpr int ModulationFrequencyField = 0;
inline constexpr int ModulationMaxMinField = 1;
// The captions beside the two fields; the typing message names a field by them.
inline constexpr std::array<std::string_view, 2> ModulationFieldNames = {"Fréquence", "Max / min"};

// The texts the rows start with, under the separator in force: 220 * k Hz, 0.1 V, then a
// modulation of 1 Hz and a max/min of 3.5.
inline constexpr double FirstDefaultFrequency = 220.0; // Hz; row k gets k times it
inline constexpr double DefaultAmplitude = 0.1;        // signal volts
inline constexpr std::array<double, 2> DefaultModulation = {1.0, 3.5};
std::string DefaultFrequencyText(int k);
std::string DefaultAmplitudeText();
std::string DefaultModulationText(int field);

// What the reading and the two buttons need of the window's rows, and nothing more.
class HarmonicRows {
public:
    virtual ~HarmonicRows() = default;
    virtual std::string FrequencyText(int k) const = 0; // k = 1..35
    virtual void SetFrequencyText(int k, const std::string& text) = 0;
    virtual std::string AmplitudeText(int k) const = 0;
    virtual void SetAmplitudeText(int k, const std::string& text) = 0;
    virtual std::string RowCaption(int k) const = 0; // the row's number as its label shows it
    virtual bool Enabled(int k) const = 0;           // enable box ticked
    virtual bool Positive(int k) const = 0;          // sign box ticked
    virtual std::string ModulationText(int field) const = 0;
};

// A plain table in the state the window's rows have after layout: the default texts, only
// row 1 enabled, every sign box ticked.
class HarmonicTable : public HarmonicRows {
public:
    HarmonicTable();
    std::string FrequencyText(int k) const override { return frequencies[Row(k)]; }
    void SetFrequencyText(int k, const std::string& text) override { frequencies[Row(k)] = text; }
    std::string AmplitudeText(int k) const override { return amplitudes[Row(k)]; }
    void SetAmplitudeText(int k, const std::string& text) override { amplitudes[Row(k)] = text; }
    std::string RowCaption(int k) const override { return std::to_string(k); }
    bool Enabled(int k) const override { return enabled[Row(k)]; }
    bool Positive(int k) const override { return positive[Row(k)]; }
    std::string ModulationText(int field) const override { return modulation[static_cast<std::size_t>(field)]; }

    std::array<std::string, HarmonicCount + 1> frequencies;
    std::array<std::string, HarmonicCount + 1> amplitudes;
    std::array<bool, HarmonicCount + 1> enabled{};
    std::array<bool, HarmonicCount + 1> positive{};
    std::array<std::string, 2> modulation;

private:
    static std::size_t Row(int k) { return static_cast<std::size_t>(k); }
};

// Reads the 35 frequencies, the 35 amplitudes and the two modulation fields into `values`
// (separator of the locale first, then a point; one typing message per unreadable field,
// which keeps its previous value), writes the frequencies and amplitudes back, and sets the
// amplitude of every disabled row to 0. The separator in force is the same again when it
// returns.
void ReadHarmonicTable(HarmonicValues& values, HarmonicRows& rows, MessageSink& messages);

// The values the start-up texts read to: what a field keeps when its first reading fails.
HarmonicValues StartupHarmonicValues();

// "Harm auto": reads the table, then writes k times the first frequency into row k's
// frequency field, disabled rows included.
void FillHarmonicFrequencies(HarmonicValues& values, HarmonicRows& rows, MessageSink& messages);

// "Recopier": reads the table, then writes the first amplitude (0 when row 1 is disabled)
// into every amplitude field, negated where the sign box is cleared.
void CopyFirstAmplitude(HarmonicValues& values, HarmonicRows& rows, MessageSink& messages);

} // namespace distorsia
