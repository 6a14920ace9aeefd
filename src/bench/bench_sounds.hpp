#pragma once
// The signals of the bench as sounds to be heard, read as "Créer le Wave" reads them: the
// parameters first, then the same 16-bit samples, the same clipping and the same rate rule.
// A rate the output cannot take is refused before any sample is built.
#include "bench/signal_bench.hpp"
#include "wave/sound_clip.hpp"

namespace distorsia {

// The one factor, at most 1, by which the input and the output are both scaled to be heard:
// the loudest of them then stays below full scale (±32,767) once written as samples, so that
// the clean input is never heard clipped and the two keep their relative level.
double ListeningGain(const SignalBench& bench);

// Series2, the input, at the sampling rate (P16), scaled by ListeningGain.
SoundClip InputSound(SignalBench& bench, RateRange output);

// Exactly what the export would write now, clipped samples and all: Series3 at Series3Rate().
SoundClip OutputSound(SignalBench& bench, RateRange output);

// The output as the last request left it, the fields not read again (one may be being typed
// in): Series3 at Series3Rate(), as the export would write it where it fits the full scale,
// otherwise scaled so that its loudest sample is 32,766. The continuous sound follows a drive
// or a curve dragged far past what a file could hold: the curve's distortion is heard, not the
// samples' limit, and never an error that stops the sound.
SoundClip ComputedOutputSound(const SignalBench& bench, RateRange output);

// The input, a short silence, then the output, from one reading of the parameters, both scaled
// by ListeningGain.
SoundSequence ComparisonSound(SignalBench& bench, RateRange output);

} // namespace distorsia
