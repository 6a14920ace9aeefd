// The main window driven offscreen: an apply and a resample from the click to the three charts
// drawn, at the start-up size and at 1920 x 1080, each phase of an apply on its own, and the
// spectrum drawn again with the predicted lines marked and named (every replot lays the names out).
//   QT_QPA_PLATFORM=offscreen build/benchmarks/main_window_benchmark
#include "app/chart_view.hpp"
#include "app/main_window.hpp"
#include "app/row_controls.hpp"
#include "bench/producers.hpp"
#include "bench/spectrum.hpp"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cmath>

#include <memory>

namespace {

using namespace distorsia;
using namespace distorsia::app;


std::unique_ptr<TForm1> MakeWindow(bool large)
{
    auto form = std::make_unique<TForm1>();
    if (large)
        form->setGeometry(0, 0, 1920, 1080);
    form->show();
    QApplication::processEvents();
    return form;
}

void DrawCharts(TForm1& form)
{
    form.responseChart->ReplotNow();
    form.timeChart->ReplotNow();
    form.spectrumChart->ReplotNow();
}

// f1 alternates between 440 and 441 Hz, so that every click changes the signals and the
// spectrum as a teacher's edit does; the time is that of every thread of the process.
void BM_ApplyClickToCharts(benchmark::State& state)
{
    auto form = MakeWindow(state.range(0) != 0);
    QLineEdit* frequency = form->ParamRow(row::Frequency1).field;
    bool raised = false;
    for (auto _ : state) {
        state.PauseTiming();
        raised = !raised;
        frequency->setText(raised ? QStringLiteral("441") : QStringLiteral("440"));
        state.ResumeTiming();
        form->applyButton->click();
        DrawCharts(*form);
    }
}
BENCHMARK(BM_ApplyClickToCharts)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ResampleClickToCharts(benchmark::State& state)
{
    auto form = MakeWindow(state.range(0) != 0);
    form->curveFormGroup->findChildren<QRadioButton*>().at(static_cast<int>(state.range(1)))->setChecked(true);
    for (auto _ : state) {
        form->resampleButton->click();
        DrawCharts(*form);
    }
}
BENCHMARK(BM_ResampleClickToCharts)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"large", "interpolated"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Live recalculation keeping up with a field changed 30 times a second: each iteration is one
// change of f1 followed by the rerun and the three charts drawn. It keeps up while an iteration
// stays under 33 ms; the label says how many changes a second one core follows.
void BM_LiveValueChange(benchmark::State& state)
{
    auto form = MakeWindow(true);
    form->Apply();
    DrawCharts(*form);
    int frequency = 440;
    for (auto _ : state) {
        form->ParamRow(row::Frequency1).field->setText(QString::number(++frequency));
        form->RerunLastRequest();
        DrawCharts(*form);
    }
    state.counters["changes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveValueChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The phases of an apply, each alone, on the start-up window.
void BM_ApplyPhase(benchmark::State& state)
{
    auto form = MakeWindow(false);
    SignalBench& bench = form->Bench();
    bench.ApplyRequest();
    const int phase = static_cast<int>(state.range(0));
    for (auto _ : state) {
        switch (phase) {
        case 0: bench.ReadParameters(); break;
        case 1:
            DrawResponseCurve(bench.values, bench.Series1);
            DrawInputSignal(bench.values, bench.Series2);
            DrawOutputSignal(bench.values, bench.Series2, bench.Series3);
            break;
        case 2: bench.RunTransform(); break;
        case 3: bench.DrawSpectrum(); break;
        case 4:
            form->responseChart->ShowTrace(0, bench.Series1);
            form->timeChart->ShowTrace(0, bench.Series2);
            form->timeChart->ShowTrace(1, bench.Series3);
            form->spectrumChart->ShowTrace(0, bench.Series4);
            break;
        case 5: DrawCharts(*form); break;
        }
    }
    const char* names[] = {"parameters", "producers", "transform", "spectrum", "chart update", "paint"};
    state.SetLabel(names[phase]);
}
BENCHMARK(BM_ApplyPhase)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The spectrum at 1920 x 1080 after an apply with the defaults, drawn again as a zoom or a pan
// draws it: without marks, then with a mark and a name for every predicted line, in the whole
// view and zoomed on the first 3 kHz.
void BM_SpectrumReplotWithMarks(benchmark::State& state)
{
    auto form = MakeWindow(true);
    form->applyButton->click();
    ChartView& chart = *form->spectrumChart;
    if (state.range(0) != 0) {
        std::vector<LineMark> marks;
        for (const SpectralLine& line : form->Analysis()->prediction.lines)
            marks.push_back({line.frequency, std::abs(line.amplitude), QString::fromStdString(line.Name())});
        chart.SetLineMarks(std::move(marks));
    }
    if (state.range(1) != 0) {
        const QRect area = chart.PlotArea();
        chart.ZoomToPixelRect(area.left(), area.top(), area.left() + area.width() * 3000 / 22050, area.bottom());
    }
    for (auto _ : state)
        chart.ReplotNow();
    state.SetLabel(std::to_string(chart.LineLabels().size()) + " names");
}
BENCHMARK(BM_SpectrumReplotWithMarks)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"marks", "zoomed"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
