#pragma once
// The 19 parameters of the signal bench: their labels and default texts, the rule by which
// the rows are read, and the three presets that rewrite the rows' texts.
#include "bench/point_count.hpp"
#include "bench/polynomial_fit.hpp"
#include "core/message_sink.hpp"

#include <array>
#include <string>
#include <string_view>

namespace distorsia {

inline constexpr int ParamCount = 19;

// Row numbers with a meaning of their own (1-based, as the rows are numbered on screen).
namespace row {
inline constexpr int A0 = 1;             // coefficients a0..a6 are rows 1..7
inline constexpr int Frequency1 = 8;
inline constexpr int Frequency2 = 9;
inline constexpr int Amplitude1 = 10;
inline constexpr int Amplitude2 = 11;
inline constexpr int Phase1 = 12;
inline constexpr int Phase2 = 13;
inline constexpr int Frequency3 = 14;
inline constexpr int Frequency4 = 15;
inline constexpr int SamplingRate = 16;
inline constexpr int ResamplingRate = 17;
inline constexpr int PointCount = 18;
inline constexpr int CurveHalfRange = 19;
} // namespace row

// Index 0 is unused so that entry k is row k.
extern const std::array<std::string_view, ParamCount + 1> ParamLabels;
extern const std::array<std::string_view, ParamCount + 1> ParamDefaults;

// Row 18 has no default text of its own; wherever defaults are applied it shows this
// (DefaultPointCount, bench/point_count.hpp).
inline constexpr std::string_view PointsText = "65536";

// The values the computations receive, written only by ReadParameters (the drive aside).
struct Parameters {
    // ParamValues[k] is Pk, k = 1..19: 0 before the first reading, except the number of points,
    // for which 0 is no count at all.
    std::array<double, ParamCount + 1> ParamValues = [] {
        std::array<double, ParamCount + 1> initial{};
        initial[row::PointCount] = DefaultPointCount;
        return initial;
    }();
    double AmplitudeF3 = 0.0;
    double AmplitudeF4 = 0.0;
    // The drive in front of the curve (bench/drive.hpp) as a factor: the apply's polynomial
    // receives InputGain times the test signal. No row holds it, so the reading leaves it alone;
    // the bench sets it from its own setting at each reading.
    double InputGain = 1.0;

    // P18 as a count; after a reading that returned, always one AcceptedPointCount accepts.
    int PointCount() const { return static_cast<int>(ParamValues[row::PointCount]); }
};

// What the reading needs of the window's rows, and nothing more.
class ParamRows {
public:
    virtual ~ParamRows() = default;
    virtual std::string Text(int k) const = 0;           // k = 1..19
    virtual void SetText(int k, const std::string& text) = 0;
    virtual bool Ticked(int k) const = 0;                // k = 1..9, 14, 15
};

// A plain table of 19 texts and the box states, all boxes ticked and the default texts at
// start, as the window's rows are after layout.
class ParamTable : public ParamRows {
public:
    ParamTable();
    std::string Text(int k) const override { return texts[static_cast<std::size_t>(k)]; }
    void SetText(int k, const std::string& text) override { texts[static_cast<std::size_t>(k)] = text; }
    bool Ticked(int k) const override { return ticked[static_cast<std::size_t>(k)]; }

    std::array<std::string, ParamCount + 1> texts;
    std::array<bool, ParamCount + 1> ticked;
};

// Reads the 19 rows into `values` (separator of the locale first, then a point; one typing
// message per unreadable row, which keeps its previous value), makes the rates whole, refuses a
// number of points that is not a power of two from 1,024 to 1,048,576 (PointCountRefused, with
// the values as read and the texts untouched), writes all 19 texts back and applies the boxes. The separator in force is
// the same again when it returns, also after an error.
void ReadParameters(Parameters& values, ParamRows& rows, MessageSink& messages);

// The values the start-up texts read to: what a row keeps when its first reading fails.
Parameters StartupParameters();

// After the program itself wrote `text` into row k (a preset button, a lesson, an experiment):
// the value kept for the row follows it, so that a typing error there later falls back to what
// the row showed, not to a value from before. A text that does not read keeps the value.
void KeepShownText(Parameters& values, int k, std::string_view text);

// The presets only rewrite texts; the new values count at the next reading.
void PresetDefaults(ParamRows& rows);  // "Défaut"
void PresetLinear(ParamRows& rows);    // "Linéaire": f(x) = x
void PresetAllOnes(ParamRows& rows);   // "Tout à 1"
// Writes a0..a6 (a ready-made curve, a refit through the handles) as the rows' texts, each the
// double that stores it in 15 significant digits; the other rows keep theirs.
void PresetCoefficients(ParamRows& rows, const CurveCoefficients& a);

} // namespace distorsia
