// The charts taken away, offscreen, after an apply with the defaults in a 1920 x 1080 window:
// each chart drawn and encoded as a 1920 x 1080 picture in memory (PNG, SVG, PDF), the PNG
// written to a file as the menu does (atomic write with its flush to disk), and each chart's
// traces as CSV text; and the session's report, its A4 page drawn as PDF in memory and written
// to a file as "Exporter un compte rendu…" does.
//   build/benchmarks/chart_export_benchmark
#include "charts/chart_export.hpp"
#include "charts/chart_view.hpp"
#include "core/csv_text.hpp"
#include "main_window/main_window.hpp"
#include "core/number_text.hpp"
#include "report/report.hpp"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace distorsia;
using namespace distorsia::app;

const QSize FullHd(1920, 1080);
const char* const ChartNames[] = {"time", "spectrum", "response"};

TForm1& Window()
{
    static std::unique_ptr<TForm1> form = [] {
        auto made = std::make_unique<TForm1>();
        made->setGeometry(0, 0, 1920, 1080);
        made->show();
        QApplication::processEvents();
        made->Apply();
        QApplication::processEvents();
        return made;
    }();
    return *form;
}

ChartView& Chart(std::int64_t index)
{
    TForm1& form = Window();
    ChartView* charts[] = {&form.TimeChart(), &form.SpectrumChart(), &form.ResponseChart()};
    return *charts[index];
}

void BM_PictureBytes(benchmark::State& state)
{
    ChartView& chart = Chart(state.range(0));
    const auto format = static_cast<PictureFormat>(state.range(1));
    std::size_t size = 0;
    for (auto _ : state)
        size = static_cast<std::size_t>(PictureBytes(chart, format, FullHd).size());
    const char* formats[] = {"PNG", "SVG", "PDF"};
    state.SetLabel(std::string(ChartNames[state.range(0)]) + " " + formats[state.range(1)] + ", " +
                   std::to_string(size / 1024) + " KiB");
}
BENCHMARK(BM_PictureBytes)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->ArgNames({"chart", "format"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What "Exporter le graphique…" costs after its dialogs: PNG drawn, encoded and written whole.
void BM_ExportPngFile(benchmark::State& state)
{
    ChartView& chart = Chart(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("graphique.png"));
    for (auto _ : state)
        ExportPicture(chart, path, FullHd);
    state.SetLabel(ChartNames[state.range(0)]);
}
BENCHMARK(BM_ExportPngFile)->DenseRange(0, 2)->ArgName("chart")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvText(benchmark::State& state)
{
    ChartView& chart = Chart(state.range(0));
    std::size_t size = 0;
    for (auto _ : state)
        size = CsvText(ChartColumns(chart).columns, DecimalSeparator()).size();
    state.SetLabel(std::string(ChartNames[state.range(0)]) + ", " + std::to_string(size / 1024) + " KiB");
}
BENCHMARK(BM_CsvText)->DenseRange(0, 2)->ArgName("chart")->Unit(benchmark::kMillisecond)->UseRealTime();

// The report of the window as the shell gathers it (shell/file_commands.cpp), without a lesson.
ReportSources Report()
{
    TForm1& form = Window();
    ReportSources sources;
    sources.made = QDateTime::currentDateTime();
    for (int k = 1; k <= ParamCount; ++k)
        sources.rows.SetText(k, form.ParamText(k).toStdString());
    sources.values = form.Bench().values;
    sources.pointCount = form.Bench().SignalPointCount;
    sources.analysis = form.Analysis();
    sources.timeChart = &form.TimeChart();
    sources.spectrumChart = &form.SpectrumChart();
    sources.responseChart = &form.ResponseChart();
    return sources;
}

void BM_ReportPdf(benchmark::State& state)
{
    const ReportSources sources = Report();
    ReportDocument document;
    for (auto _ : state)
        document = ReportPdf(sources);
    state.SetLabel(std::to_string(document.pages) + " page(s), " + std::to_string(document.pdf.size() / 1024) + " KiB");
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteReport(benchmark::State& state)
{
    const ReportSources sources = Report();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compte rendu.pdf"));
    for (auto _ : state)
        WriteReport(sources, path);
}
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
