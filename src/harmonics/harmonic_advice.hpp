#pragma once
// The second line of a message or an error box that the harmonic table caused: which field
// (column and row, or modulation field) and what it accepts. The first line stays the
// error's own text, which names a row by its number only.
#include "harmonics/note_synthesis.hpp"

#include <exception>
#include <string>

namespace distorsia {

enum class HarmonicColumn { Frequency, Amplitude };

// What a field accepts when its text is not a number.
std::string HarmonicTypingAdvice(HarmonicColumn column, int k);
std::string ModulationTypingAdvice(int field);

// What to change after `error` ended a note of kind `kind` built from `values`. Empty when no
// field explains the error.
//
// The field to blame is the one whose step of the note failed first, the steps taken in the
// order the note takes them, each run again on the same values to see whether it fails:
//  1. the first frequency's whole periods (SampleCount): « Fréquence », row 1;
//  2. for a modulated note, the modulation (ModulationSetup): with « Max / min » set to a valid
//     ratio it still fails: the modulation « Fréquence » (too slow for one whole period, or too
//     high for 32 bits); else « Max / min » truncating to 1;
//  3. the envelope's 1/(k + 1): « Max / min » truncating to 0 (k = −1);
//  4. the samples themselves, beyond 32 bits once scaled: the amplitudes (the envelope never
//     exceeds 1 in magnitude, so the modulation is never the cause here).
std::string HarmonicAdvice(const HarmonicValues& values, NoteKind kind, const std::exception& error);

} // namespace distorsia
