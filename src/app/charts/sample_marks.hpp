#pragma once
// What a window hands the chart layer to show the samples of a series once the zoom sets them
// far enough apart to be told apart: plain values, no drawing.
#include <QString>

namespace distorsia::app {

// The samples of a series stand at least this far apart, in the chart's (logical) pixels, before
// they are marked: closer, the dots would merge into a thick line and hide the trace they mark.
inline constexpr double MinSamplePitch = 6.0;

// How a series' samples are drawn once they can be told apart.
enum class SampleDrawing {
    None,      // the series' line only, at every zoom
    Stems,     // a filled dot on each sample, on a stem from 0 up to it; the line stays
    Dots,      // an open ring on each sample; the line stays
    Staircase, // the line drawn as a held signal (each value kept until the next sample), rings
    Segments,  // the line drawn as straight segments from sample to sample, rings
};

struct SampleMarks {
    SampleDrawing drawing = SampleDrawing::None;
    QString samplesName; // the dots' name in the colour key
    QString lineName;    // the staircase's or the segments' name in the colour key
};

} // namespace distorsia::app
