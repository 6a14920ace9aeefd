#include "shell/lesson_windows.hpp"

#include "charts/chart_view.hpp"
#include "harmonic_window/harmonic_window.hpp"
#include "main_window/main_window.hpp"
#include "shell/application.hpp"
#include "widgets/window_placement.hpp"

#include <QAction>

#include <iterator>

namespace distorsia::app {
namespace {

// The menu entries of the analysis windows and of the filters, in the order of their enums.
const char* const WindowEntries[] = {"RectangularWindowEntry", "HannWindowEntry", "FlatTopWindowEntry"};
const char* const FilterEntries[] = {"NoAntiAliasEntry", "IdealAntiAliasEntry", "RealAntiAliasEntry"};

QAction& Entry(const ApplicationWindows& windows, const char* id)
{
    return *windows.actions.Entry(QLatin1String(id));
}

// Checked as a click would check it: its own handler applies it and remembers it.
void Check(const ApplicationWindows& windows, const char* id, bool on)
{
    Entry(windows, id).setChecked(on);
}

std::array<ChartView*, LessonChartCount> Charts(const TForm1& main)
{
    return {&main.TimeChart(), &main.SpectrumChart(), &main.ResponseChart()}; // LessonChartId order
}

} // namespace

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

namespace distorsia::app {

LessonView CaptureView(const ApplicationWindows& windows)
{
    const TForm1& main = windows.main;
    LessonView view;
    view.levelView = Entry(windows, "LevelViewEntry").isChecked();
    view.predictedLines = Entry(windows, "PredictedLinesEntry").isChecked();
    view.liveRecalculation = Entry(windows, "LiveRecalculationEntry").isChecked();
    // The bench holds what the menus chose.
    view.window = main.Bench().Window;
    view.filter = main.Bench().Filter;
    view.lineAnalysisOpen = windows.lineAnalysis.isVisible();
    view.timeZoom = main.TimeChartZoomed();
    view.readyCurve = main.ReadyCurve();
    const auto charts = Charts(main);
    for (std::size_t c = 0; c < charts.size(); ++c) {
        const ChartView& chart = *charts[c];
        LessonChart& kept = view.charts[c];
        kept.automatic = chart.AutomaticAxes();
        if (kept.automatic)
            continue;
        kept.marked = chart.ZoomMarkVisible();
        kept.xLower = chart.XMin();
        kept.xUpper = chart.XMax();
        kept.yLower = chart.YMin();
        kept.yUpper = chart.YMax();
    }
    return view;
}

void ShowViewSettings(const LessonView& view, ApplicationWindows& windows)
{
    Check(windows, "LevelViewEntry", view.levelView);
    Check(windows, "PredictedLinesEntry", view.predictedLines);
    Check(windows, "LiveRecalculationEntry", view.liveRecalculation);
    Check(windows, WindowEntries[static_cast<std::size_t>(view.window)], true);
    Check(windows, FilterEntries[static_cast<std::size_t>(view.filter)], true);
    if (view.lineAnalysisOpen)
        ShowModeless(&windows.lineAnalysis);
    else
        windows.lineAnalysis.hide();
    // The rows already hold the curve's fit; its ideal shows behind it from the next request.
    if (view.readyCurve)
        windows.main.KeepReadyCurve(*view.readyCurve);
}

void ShowViewFraming(const LessonView& view, TForm1& main)
{
    // The button's zoom first: it sets ranges of its own from the chart's size in pixels, which
    // the kept ones then replace, so that a window of another size shows the same span.
    main.SetTimeChartZoomed(view.timeZoom);
    const auto charts = Charts(main);
    for (std::size_t c = 0; c < charts.size(); ++c) {
        const LessonChart& kept = view.charts[c];
        // An automatic chart has just been fitted to its points.
        if (!kept.automatic)
            charts[c]->ShowRanges(kept.xLower, kept.xUpper, kept.yLower, kept.yUpper, kept.marked);
    }
}

} // namespace distorsia::app
