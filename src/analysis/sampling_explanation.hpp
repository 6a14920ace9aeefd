#pragma once
// What the rates of the last request explain about its spectrum, in a sentence or two for a
// printed page: where lines fold, and how far and how finely the spectrum goes.
#include "analysis/spectral_line.hpp"
#include "bench/sampling.hpp"

#include <string>

namespace distorsia {

// After an apply, the rate fe (P16): "fe = 44 100 Hz : les raies au-delà de fe/2 = 22 050 Hz se
// replient sous fe/2. …"; after a resample, fe (P16) and the grid fr (P17) in `form`, with the
// images of every line around the multiples of fe. Then the spectrum's reach and its step
// rate / `pointCount` (ResolutionText, bench/point_count.hpp). The names fe and fr are the
// quick help's and the line names'; the rates are taken as the reading left them (whole hertz).
std::string SamplingExplanation(SpectrumSource source, double samplingRate, double resamplingRate,
                                SamplingForm form, int pointCount);

} // namespace distorsia
