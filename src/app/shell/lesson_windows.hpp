#pragma once
// A lesson taken from the two windows that hold it, and shown in them again.
#include "lessons/lesson_file.hpp"

namespace distorsia::app {

class TForm1;
class TForm4;

// The texts as typed, the boxes, the curve form, the harmonic rows and the modulation fields.
Lesson CaptureLesson(const TForm1& main, const TForm4& harmonics);

// Puts every text back as it was typed and every box as it was, with the greying and colours
// that each box gives its row. Nothing is read or computed.
void ShowLesson(const Lesson& lesson, TForm1& main, TForm4& harmonics);

} // namespace distorsia::app
