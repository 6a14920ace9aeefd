// The main window driven offscreen: an apply and a resample from the click to the three charts
// drawn, at the start-up size and at 1920 x 1080, each phase of an apply on its own, unchanged
// traces shown again, and the spectrum drawn again with the predicted lines marked and named
// (every replot lays the names out).
// "Drawn" is what the event loop does once the click has returned: the replots the charts queued
// and the paint of the window; charts_painted counts the chart pictures painted per iteration.
//   QT_QPA_PLATFORM=offscreen build/benchmarks/main_window_benchmark
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "widgets/row_controls.hpp"
#include "bench/producers.hpp"
#include "bench/spectrum.hpp"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <array>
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
    // The first paint of the whole window belongs to the start, not to what is measured.
    QApplication::processEvents();
    QApplication::processEvents();
    return form;
}

// Counts the paint events of the three charts' plots.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(TForm1& form)
    {
        for (ChartView* chart : {&form.ResponseChart(), &form.TimeChart(), &form.SpectrumChart()})
            for (QWidget* plot : chart->findChildren<QWidget*>(QStringLiteral("ChartPlot")))
                plot->installEventFilter(this);
    }
    long long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// What the event loop does after a request: the charts' queued replots, then the window painted.
void DrawCharts()
{
    QApplication::processEvents();
}

void ReportPaints(benchmark::State& state, const PaintCounter& counter)
{
    state.counters["charts_painted"] = benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
}

// Clicks `button` with f1 alternating between 440 and 441 Hz, so that every click changes the
// signals and the spectrum as a teacher's edit does (the same request again would draw no
// chart); the time is that of every thread of the process.
void ClickWithF1Changing(benchmark::State& state, TForm1& form, QPushButton& button)
{
    QLineEdit* frequency = form.findChild<QLineEdit*>(QStringLiteral("ParamEdit%1").arg(row::Frequency1));
    bool raised = false;
    const PaintCounter counter(form);
    for (auto _ : state) {
        state.PauseTiming();
        raised = !raised;
        frequency->setText(raised ? QStringLiteral("441") : QStringLiteral("440"));
        state.ResumeTiming();
        button.click();
        DrawCharts();
    }
    ReportPaints(state, counter);
}

void BM_ApplyClickToCharts(benchmark::State& state)
{
    auto form = MakeWindow(state.range(0) != 0);
    ClickWithF1Changing(state, *form, *form->findChild<QPushButton*>(QStringLiteral("Button1")));
}
BENCHMARK(BM_ApplyClickToCharts)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same click at 1920 x 1080 at a number of points: the charts of 1,048,576 points.
void BM_ApplyClickToChartsAtPoints(benchmark::State& state)
{
    auto form = MakeWindow(true);
    form->SetParamText(row::PointCount, QString::number(state.range(0)));
    form->Apply(); // the transform's tables of roots, made once per count
    DrawCharts();
    ClickWithF1Changing(state, *form, *form->findChild<QPushButton*>(QStringLiteral("Button1")));
}
BENCHMARK(BM_ApplyClickToChartsAtPoints)
    ->Arg(65536)
    ->Arg(1048576)
    ->ArgName("points")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ResampleClickToCharts(benchmark::State& state)
{
    auto form = MakeWindow(state.range(0) != 0);
    form->findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton*>().at(static_cast<int>(state.range(1)))->setChecked(true);
    ClickWithF1Changing(state, *form, *form->findChild<QPushButton*>(QStringLiteral("Button3")));
}
BENCHMARK(BM_ResampleClickToCharts)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"large", "interpolated"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Live recalculation keeping up with a field changed 30 times a second: each iteration is one
// change of f1 followed by the rerun and the three charts drawn. It keeps up while an iteration
// stays under 33 ms; the label says how many changes a second one core follows.
void BM_LiveValueChange(benchmark::State& state)
{
    auto form = MakeWindow(true);
    form->Apply();
    DrawCharts();
    int frequency = 440;
    for (auto _ : state) {
        form->SetParamText(row::Frequency1, QString::number(++frequency));
        form->RerunLastRequest();
        DrawCharts();
    }
    state.counters["changes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveValueChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The phases of an apply, each alone, at the start-up size and at 1920 x 1080. The chart update
// and the paint alternate between the traces of f1 = 440 Hz and of 441 Hz, as the click does:
// the time chart and the spectrum change, the response curve stays.
void BM_ApplyPhase(benchmark::State& state)
{
    auto form = MakeWindow(state.range(1) != 0);
    SignalBench& bench = form->Bench();
    const auto computed = [&](const char* f1) {
        form->SetParamText(row::Frequency1, QString::fromLatin1(f1));
        bench.ApplyRequest();
        return std::array<Trace, 4>{bench.Series1, bench.Series2, bench.Series3, bench.Series4};
    };
    const std::array<std::array<Trace, 4>, 2> traces = {computed("441"), computed("440")};
    int shown = 0;
    const auto showNext = [&] {
        shown = 1 - shown;
        const std::array<Trace, 4>& t = traces[static_cast<std::size_t>(shown)];
        form->ResponseChart().ShowTrace(0, t[0]);
        form->TimeChart().ShowTrace(0, t[1]);
        form->TimeChart().ShowTrace(1, t[2]);
        form->SpectrumChart().ShowTrace(0, t[3]);
    };
    DrawCharts();
    const int phase = static_cast<int>(state.range(0));
    const PaintCounter counter(*form);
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
            showNext();
            state.PauseTiming();
            DrawCharts();
            state.ResumeTiming();
            break;
        case 5:
            state.PauseTiming();
            showNext();
            state.ResumeTiming();
            DrawCharts();
            break;
        }
    }
    const char* names[] = {"parameters", "producers", "transform", "spectrum", "chart update", "paint"};
    state.SetLabel(names[phase]);
    if (phase >= 4)
        ReportPaints(state, counter);
}
BENCHMARK(BM_ApplyPhase)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})
    ->ArgNames({"phase", "large"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The traces of the last apply shown again, as a request that changes nothing shows them, at
// 1920 x 1080: each chart compares its points and draws nothing (charts_painted stays 0).
void BM_UnchangedTracesShownAgain(benchmark::State& state)
{
    auto form = MakeWindow(true);
    form->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    DrawCharts();
    const SignalBench& bench = form->Bench();
    const PaintCounter counter(*form);
    for (auto _ : state) {
        form->ResponseChart().ShowTrace(0, bench.Series1);
        form->TimeChart().ShowTrace(0, bench.Series2);
        form->TimeChart().ShowTrace(1, bench.Series3);
        form->SpectrumChart().ShowTrace(0, bench.Series4);
        DrawCharts();
    }
    ReportPaints(state, counter);
}
BENCHMARK(BM_UnchangedTracesShownAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The spectrum at 1920 x 1080 after an apply with the defaults, drawn again as a zoom or a pan
// draws it: without marks, then with a mark and a name for every predicted line, in the whole
// view and zoomed on the first 3 kHz.
void BM_SpectrumReplotWithMarks(benchmark::State& state)
{
    auto form = MakeWindow(true);
    form->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ChartView& chart = form->SpectrumChart();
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
