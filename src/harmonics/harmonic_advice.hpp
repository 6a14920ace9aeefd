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
std::string HarmonicAdvice(const HarmonicValues& values, NoteKind kind, const std::exception& error);

} // namespace distorsia
