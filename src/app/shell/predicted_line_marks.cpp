/*
 * Keeps the spectrum chart's predicted-line marks and highlighted line in step with the main
 * window's analysis. After each TForm1::Analysed, the old highlight is cleared and the marks are
 * rebuilt from the latest analysis, one per predicted line, but only while they are switched on. A
 * line selected in the line analysis window highlights its frequency until the next analysis
 * clears it. SetShown records the switch and redraws at once.
 */
#include "shell/predicted_line_marks.hpp"

#include "analysis/line_origin_summary.hpp"
#include "charts/chart_view.hpp"
#include "line_analysis/line_analysis_window.hpp"
#include "main_window/main_window.hpp"
#include "dialogs/user_dialogs.hpp"


#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

// Lines of an opened name on the chart: a spectrum has room for a dozen; the tooltip, the
// table and the CSV give the rest.
constexpr std::size_t OpenedNameLines = 10;

// One mark per line: its frequency, the magnitude of its amplitude, the short origin name, and the
// list of origins cut to OpenedNameLines, which is left empty when the summary has a single entry.
LineMark MarkOf(const SpectralLine& line, const LinePrediction& prediction)
{
    const OriginSummary summary = SummarizeOrigins(line, prediction.source, prediction.rate);
    const std::string name = OriginSummaryText(line, summary);
    const std::string list = OriginListText(line, summary, false, OpenedNameLines);
    // A name that stands alone has nothing to open.
    const bool alone = summary.entries.size() == 1;
    return {line.frequency, std::abs(line.amplitude), QString::fromStdString(name),
            alone ? QString() : QString::fromStdString(list)};
}

} // namespace

PredictedLineMarks::PredictedLineMarks(TForm1& main, LineAnalysisWindow& lineAnalysis) : main_(main)
{
    setObjectName(QStringLiteral("PredictedLineMarks"));
    connect(&main, &TForm1::Analysed, this, [this] {
        RunHandler([this] {
            main_.SpectrumChart().HighlightLine(std::nullopt);
            ShowMarks();
        });
    });
    connect(&lineAnalysis, &LineAnalysisWindow::LineSelected, this,
            [this](double frequency) { RunHandler([this, frequency] { main_.SpectrumChart().HighlightLine(frequency); }); });
}

void PredictedLineMarks::SetShown(bool on)
{
    shown_ = on;
    ShowMarks();
}

void PredictedLineMarks::ShowMarks()
{
    ChartView& chart = main_.SpectrumChart();
    const std::optional<SpectrumAnalysis>& analysis = main_.Analysis();
    // With the switch off, or with no analysis after a failed request, any marks left from before
    // are removed rather than kept.
    if (!shown_ || !analysis) {
        chart.ClearLineMarks();
        return;
    }
    std::vector<LineMark> marks;
    for (const SpectralLine& line : analysis->prediction.lines)
        marks.push_back(MarkOf(line, analysis->prediction));
    chart.SetLineMarks(std::move(marks));
}

} // namespace distorsia::app
