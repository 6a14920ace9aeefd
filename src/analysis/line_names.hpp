#pragma once
// The French names of the lines, as the window shows them: "DC", "2f2−f1" (with the real minus
// sign, U+2212), "f1 + 2·fe",
// "3f1 replié par fe = 8 192 Hz depuis 13 200 Hz". Numbers use the program's decimal
// separator.
#include "analysis/spectral_line.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace distorsia {

// "DC" for no tone; otherwise the positive terms first, then the negative ones, each group in
// tone order, a coefficient of 1 left out: "f1", "2f1", "f1+f2", "2f2−f1", "3f1+f4".
std::string CombinationName(const std::array<int, ToneCount>& combination);

// The image sign·f<tone> + m·fe, whose frequency the caller has made non-negative: "f1",
// "f1 + fe", "f1 − 2·fe", "2·fe − f1".
std::string ImageName(int tone, int sign, std::int64_t image);

// "13 200 Hz", "1 384,5 Hz"
std::string HertzText(double frequency);

// " replié par fe = 8 192 Hz depuis 13 200 Hz", the suffix of a contribution that lay at
// `frequency` before the samples folded it: their rate is fe after an apply, fr (the resampling
// rate, which the help calls so) after a resample, where "fe" in an image's name stays P16.
std::string FoldedFromText(double frequency, SpectrumSource source, double rate);

// The number as the fields write it, its whole part in groups of three digits separated by the
// display form's narrow no-break space (core/number_forms.hpp): "13 200", "1 384,5".
std::string GroupedNumberText(double value);

} // namespace distorsia
