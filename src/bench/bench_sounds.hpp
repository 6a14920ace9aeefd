#pragma once
// The signals of the bench as sounds to be heard, read as "Créer le Wave" reads them: the
// parameters first, then the same 16-bit samples, the same clipping and the same rate rule.
// A rate the output cannot take is refused before any sample is built.
#include "bench/signal_bench.hpp"
#include "wave/sound_clip.hpp"

namespace distorsia {

// Series2, the input, at the sampling rate (P16).
SoundClip InputSound(SignalBench& bench, RateRange output);

// Exactly what the export would write now: Series3 at Series3Rate().
SoundClip OutputSound(SignalBench& bench, RateRange output);

// The input, a short silence, then the output, from one reading of the parameters.
SoundSequence ComparisonSound(SignalBench& bench, RateRange output);

} // namespace distorsia
