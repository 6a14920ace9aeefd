#include "shell/predicted_line_marks.hpp"

#include "charts/chart_view.hpp"
#include "line_analysis/line_analysis_window.hpp"
#include "main_window/main_window.hpp"
#include "dialogs/user_dialogs.hpp"


#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

// Products up to this order are what a class looks for (2f1, f1+f2, 2f2−f1): a mark names all
// of them where several fall on one line (2 × 440 = 880 Hz = f3 with the default tones).
constexpr std::int64_t NamedOrder = 3;
constexpr std::size_t MostNamesOnAMark = 4; // more would hide the neighbours' names

QString MarkName(const SpectralLine& line)
{
    const std::int64_t named = std::max(NamedOrder, line.origins.front().order);
    QStringList names;
    for (const LineOrigin& origin : line.origins) {
        if (origin.order > named)
            continue;
        if (static_cast<std::size_t>(names.size()) == MostNamesOnAMark) {
            names.back() += QString::fromUtf8("…");
            break;
        }
        names << QString::fromStdString(origin.name);
    }
    return names.join(QStringLiteral(", "));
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
    if (!shown_ || !analysis) {
        chart.ClearLineMarks();
        return;
    }
    std::vector<LineMark> marks;
    for (const SpectralLine& line : analysis->prediction.lines)
        marks.push_back({line.frequency, std::abs(line.amplitude), MarkName(line)});
    chart.SetLineMarks(std::move(marks));
}

} // namespace distorsia::app
