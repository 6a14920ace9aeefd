#include "shell/lesson_windows.hpp"

#include "harmonic_window/harmonic_window.hpp"
#include "main_window/main_window.hpp"
#include "widgets/row_controls.hpp"

#include <QSignalBlocker>

namespace distorsia::app {

Lesson CaptureLesson(const TForm1& main, const TForm4& harmonics)
{
    Lesson lesson;
    for (int k = 1; k <= ParamCount; ++k) {
        const ParamRowControls& row = main.ParamRow(k);
        lesson.paramTexts[static_cast<std::size_t>(k)] = row.field->text();
        if (k <= LastRowWithBox)
            lesson.ticked[static_cast<std::size_t>(k)] = row.box->isChecked();
    }
    lesson.curveForm = main.CurveFormIndex();
    for (int k = 1; k <= HarmonicCount; ++k) {
        const HarmonicRowControls& row = harmonics.HarmonicRow(k);
        lesson.harmonics[static_cast<std::size_t>(k)] = {row.frequency->text(), row.amplitude->text(),
                                                         row.enable->isChecked(), row.sign->isChecked()};
    }
    for (int field : {ModulationFrequencyField, ModulationMaxMinField})
        lesson.modulation[static_cast<std::size_t>(field)] = harmonics.ModulationField(field)->text();
    return lesson;
}

void ShowLesson(const Lesson& lesson, TForm1& main, TForm4& harmonics)
{
    for (int k = 1; k <= ParamCount; ++k) {
        const ParamRowControls& row = main.ParamRow(k);
        if (k <= LastRowWithBox)
            row.box->setChecked(lesson.ticked[static_cast<std::size_t>(k)]); // greys and colours its row
        row.field->setText(lesson.paramTexts[static_cast<std::size_t>(k)]);
    }
    main.SetCurveFormIndex(lesson.curveForm);
    for (int k = 1; k <= HarmonicCount; ++k) {
        const HarmonicRowControls& row = harmonics.HarmonicRow(k);
        const LessonHarmonic& h = lesson.harmonics[static_cast<std::size_t>(k)];
        row.enable->setChecked(h.enabled); // greys its row
        {
            // The sign box turns the amplitude's sign when clicked; the saved text already has it.
            const QSignalBlocker keepText(row.sign);
            row.sign->setChecked(h.positive);
        }
        row.frequency->setText(h.frequency);
        row.amplitude->setText(h.amplitude);
    }
    for (int field : {ModulationFrequencyField, ModulationMaxMinField})
        harmonics.ModulationField(field)->setText(lesson.modulation[static_cast<std::size_t>(field)]);
}

} // namespace distorsia::app
