#pragma once
// What a time trace shows, for the note over the time chart: its name, how it was sampled, its
// rate and its duration, read from its own points: "entrée échantillonnée à 8 000 Hz (8,19 s)".
// After a resample the two traces span different times, and the note says why.
#include "bench/trace.hpp"

#include <QString>

namespace distorsia::app {

// `name` and `sampled` ("échantillonnée", "rééchantillonnée") followed by the rate of the
// trace's evenly spaced points, to 6 significant digits, and their duration (count / rate), to
// 3; only `name` for a trace of fewer than two points or of no width.
QString SamplingNote(const QString& name, const QString& sampled, const Trace& trace);

} // namespace distorsia::app
