#pragma once
// A lesson taken from the windows that hold it, and shown in them again.
#include "lessons/lesson_file.hpp"

namespace distorsia::app {

struct ApplicationWindows;
class TForm1;
class TForm4;

// The texts as typed, the boxes, the curve form, the harmonic rows and the modulation fields.
Lesson CaptureLesson(const TForm1& main, const TForm4& harmonics);

// Puts every text back as it was typed and every box as it was, with the greying and colours
// that each box gives its row. Nothing is read or computed.
void ShowLesson(const Lesson& lesson, TForm1& main, TForm4& harmonics);

// The menus' choices, the windows open and each chart's framing, as the windows show them now.
LessonView CaptureView(const ApplicationWindows& windows);

// The menus' choices ("Spectre en dB", "Raies prévues", the analysis window, the anti-aliasing
// filter, "Recalcul automatique") set as the menus would set them, and "Analyse des raies" shown
// or hidden. A spectrum on the charts is drawn again through a new analysis window or filter, as
// the menus do; no request runs. The ready-made curve's ideal shows from the next request.
void ShowViewSettings(const LessonView& view, ApplicationWindows& windows);

// Each chart framed as `view` keeps it: the "Zoom 40 x" zoom, then the ranges exactly. Call it
// once the traces are drawn, since drawing fits automatic axes to the points.
void ShowViewFraming(const LessonView& view, TForm1& main);

} // namespace distorsia::app
