/*
 * Sets up the three charts with their quantities, series names and readout. It tracks the chart
 * last activated and reports each action through the status sink. The display commands are passed
 * on to every chart, or to the one they concern. The exports first ask a dialog, seeded with the
 * current chart, the last picture size and the remembered folder. They then write the file and
 * report the path.
 */
#include "charts/chart_commands.hpp"

#include "charts/chart_export.hpp"
#include "charts/chart_export_dialog.hpp"
#include "charts/chart_view.hpp"
#include "settings/last_folder.hpp"

#include <QDir>
#include <QWidget>

namespace distorsia::app {
namespace {

// The kind of dialog whose folder is remembered: pictures and data of the charts share one.
const QString ChartDialogs = QStringLiteral("graphiques");

} // namespace

// current_ starts at the spectrum until a chart is activated. The order in charts_ (time,
// spectrum, response) is the order the export dialogs list them.
ChartCommands::ChartCommands(ChartView& time, ChartView& spectrum, ChartView& response, StatusSink status,
                             QWidget& dialogParent)
    : time_(time), spectrum_(spectrum), response_(response),
      charts_{&time, &spectrum, &response}, status_(std::move(status)), dialogParent_(dialogParent), current_(&spectrum)
{
    setObjectName(QStringLiteral("ChartCommands"));
    const Quantity volts{QStringLiteral("tension"), QStringLiteral("V")};
    time_.SetQuantities({QStringLiteral("temps"), QStringLiteral("s")}, volts);
    time_.SetSeriesName(0, QStringLiteral("entrée"));
    time_.SetSeriesName(1, QStringLiteral("sortie"));
    spectrum_.SetQuantities({QStringLiteral("fréquence"), QStringLiteral("Hz")},
                            {QStringLiteral("amplitude"), QStringLiteral("V")});
    spectrum_.SetLevelQuantity({QStringLiteral("niveau"), QStringLiteral("dBV")});
    spectrum_.SetSeriesName(0, QStringLiteral("spectre de la sortie"));
    spectrum_.SetReadoutKind(ReadoutKind::Peaks);
    response_.SetQuantities({QStringLiteral("entrée"), QStringLiteral("V")}, {QStringLiteral("sortie"), QStringLiteral("V")});
    response_.SetSeriesName(0, QStringLiteral("courbe de réponse"));
    for (ChartView* chart : charts_) {
        // Each chart's own pointer is captured, so current_ follows whichever chart signalled
        // last.
        connect(chart, &ChartView::Activated, this, [this, chart] { current_ = chart; });
        connect(chart, &ChartView::PictureCopied, this, [this, chart] {
            status_(QStringLiteral("Graphique « %1 » copié dans le presse-papiers").arg(chart->accessibleName()));
        });
    }
}

void ChartCommands::SetLegendVisible(bool on)
{
    for (ChartView* chart : charts_)
        chart->SetLegendVisible(on);
}

void ChartCommands::SetLevelView(bool on)
{
    spectrum_.SetLevelView(on);
}

void ChartCommands::SetProjectorMode(bool on)
{
    time_.SetProjectorMode(on);
    spectrum_.SetProjectorMode(on);
}

void ChartCommands::ShowFullViews()
{
    for (ChartView* chart : charts_)
        chart->ShowFullView();
    status_(QStringLiteral("Vue complète des graphiques"));
}

void ChartCommands::FitSpectrumToLines()
{
    // FitToLines returns false when it has nothing to fit, and the status line then says why.
    if (spectrum_.FitToLines())
        status_(QStringLiteral("Spectre cadré sur ses raies"));
    else
        status_(QStringLiteral("Aucune raie à cadrer : le spectre est vide ou nul"));
}

// ExportPicture throws on failure, so the report is given only after a successful write.
void ChartCommands::WritePicture(ChartView& chart, const QString& path, QSize size)
{
    ExportPicture(chart, path, size);
    status_(QStringLiteral("Graphique enregistré : %1").arg(QDir::toNativeSeparators(path)));
}

void ChartCommands::WriteData(ChartView& chart, const QString& path)
{
    ExportData(chart, path);
    status_(QStringLiteral("Données enregistrées : %1").arg(QDir::toNativeSeparators(path)));
}

void ChartCommands::AskPicture()
{
    const std::optional<ExportChoice> choice = AskPictureExport(&dialogParent_, {charts_.begin(), charts_.end()},
                                                                current_, pictureSize_, LastFolder(ChartDialogs));
    // A cancelled dialog or file choice leaves the size, the folder and the disk untouched.
    if (!choice)
        return;
    // The size is kept in the member, so the next picture dialog of this session proposes it.
    pictureSize_ = choice->size;
    // The folder is remembered before writing, so it is kept even if the write then fails.
    RememberFolderOf(ChartDialogs, choice->path);
    WritePicture(*choice->chart, choice->path, choice->size);
}

void ChartCommands::AskData()
{
    const std::optional<ExportChoice> choice =
        AskDataExport(&dialogParent_, {charts_.begin(), charts_.end()}, current_, LastFolder(ChartDialogs));
    if (!choice)
        return;
    RememberFolderOf(ChartDialogs, choice->path);
    WriteData(*choice->chart, choice->path);
}

} // namespace distorsia::app
