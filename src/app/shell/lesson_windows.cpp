#include "shell/lesson_windows.hpp"

#include "harmonic_window/harmonic_window.hpp"
#include "main_window/main_window.hpp"

namespace distorsia::app {

Lesson CaptureLesson(const TForm1& main, const TForm4& harmonics)
{
    Lesson lesson;
    for (int k = 1; k <= ParamCount; ++k) {
        lesson.paramTexts[static_cast<std::size_t>(k)] = main.ParamText(k);
        if (k <= LastRowWithBox)
            lesson.ticked[static_cast<std::size_t>(k)] = main.ParamTicked(k);
    }
    lesson.curveForm = main.CurveFormIndex();
    lesson.driveDecibels = main.DriveDecibels();
    for (int k = 1; k <= HarmonicCount; ++k) {
        const HarmonicRowState row = harmonics.RowState(k);
        lesson.harmonics[static_cast<std::size_t>(k)] = {row.frequency, row.amplitude, row.enabled, row.positive};
    }
    for (int field : {ModulationFrequencyField, ModulationMaxMinField})
        lesson.modulation[static_cast<std::size_t>(field)] = harmonics.ModulationText(field);
    return lesson;
}

void ShowLesson(const Lesson& lesson, TForm1& main, TForm4& harmonics)
{
    for (int k = 1; k <= ParamCount; ++k) {
        if (k <= LastRowWithBox)
            main.SetParamTicked(k, lesson.ticked[static_cast<std::size_t>(k)]); // greys and colours its row
        main.SetParamText(k, lesson.paramTexts[static_cast<std::size_t>(k)]);
    }
    main.SetCurveFormIndex(lesson.curveForm);
    main.SetDriveDecibels(lesson.driveDecibels);
    for (int k = 1; k <= HarmonicCount; ++k) {
        const LessonHarmonic& h = lesson.harmonics[static_cast<std::size_t>(k)];
        harmonics.SetRowState(k, {h.frequency, h.amplitude, h.enabled, h.positive});
    }
    for (int field : {ModulationFrequencyField, ModulationMaxMinField})
        harmonics.SetModulationText(field, lesson.modulation[static_cast<std::size_t>(field)]);
}

} // namespace distorsia::app
