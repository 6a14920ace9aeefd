/*
 * Labels the main window's three charts, adds the view and file menu entries that act on them, and
 * passes chart events on to the status line. The constructor must run after the window has created
 * its charts and menus, because it copies the chart pointers and fills both menus. current_
 * follows the last activated chart and is the chart the export dialogs propose. An export that is
 * not cancelled remembers its folder, and a picture export also its size, before anything is
 * written. Every menu action runs its work inside RunHandler.
 */
#include "main_window/chart_actions.hpp"

#include "charts/chart_export.hpp"
#include "charts/chart_export_dialog.hpp"
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "main_window/remembered_toggle.hpp"
#include "dialogs/user_dialogs.hpp"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

namespace distorsia::app {

// Owned by the form through QObject parenting. charts_ is fixed in time, spectrum, response order,
// and current_ starts at the time chart.
ChartActions::ChartActions(TForm1& form)
    : QObject(&form), form_(form), charts_{form.timeChart, form.spectrumChart, form.responseChart},
      current_(form.timeChart)
{
    setObjectName(QStringLiteral("ChartActions"));
    // The first export dialog opens in the user's documents folder.
    lastFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    SetUpCharts();
    AddViewEntries();
    AddFileEntries();
}

void ChartActions::SetUpCharts()
{
    const Quantity volts{QStringLiteral("tension"), QStringLiteral("V")};
    form_.timeChart->SetQuantities({QStringLiteral("temps"), QStringLiteral("s")}, volts);
    form_.timeChart->SetSeriesName(0, QStringLiteral("entrée"));
    form_.timeChart->SetSeriesName(1, QStringLiteral("sortie"));
    form_.spectrumChart->SetQuantities({QStringLiteral("fréquence"), QStringLiteral("Hz")},
                                       {QStringLiteral("amplitude"), QStringLiteral("V")});
    form_.spectrumChart->SetLevelQuantity({QStringLiteral("niveau"), QStringLiteral("dBV")});
    form_.spectrumChart->SetSeriesName(0, QStringLiteral("spectre de la sortie"));
    form_.spectrumChart->SetReadoutKind(ReadoutKind::Peaks);
    form_.responseChart->SetQuantities({QStringLiteral("entrée"), QStringLiteral("V")},
                                       {QStringLiteral("sortie"), QStringLiteral("V")});
    form_.responseChart->SetSeriesName(0, QStringLiteral("courbe de réponse"));
    for (ChartView* chart : charts_) {
        // Each lambda captures its own chart, so an activation sets current_ to the chart that
        // sent it.
        connect(chart, &ChartView::Activated, this, [this, chart] { current_ = chart; });
        connect(chart, &ChartView::ReadoutChanged, this, [this](const QString& text) { form_.ShowStatus(text); });
        connect(chart, &ChartView::PictureCopied, this, [this, chart] {
            form_.ShowStatus(QStringLiteral("Graphique « %1 » copié dans le presse-papiers").arg(chart->accessibleName()));
        });
    }
}

void ChartActions::AddViewEntries()
{
    QMenu& menu = *form_.viewMenu;
    // The legend entry acts on all three charts alike.
    legendAction = RememberedToggle(menu, QStringLiteral("&Légende"), LegendSetting, [this](bool on) {
        for (ChartView* chart : charts_)
            chart->SetLegendVisible(on);
    });
    levelViewAction = RememberedToggle(menu, QStringLiteral("Spectre en &dB"), LevelViewSetting,
                                       [this](bool on) { form_.spectrumChart->SetLevelView(on); });
    // The response curve keeps its size: doubled fonts would fill its 200-pixel panel.
    projectorAction = RememberedToggle(menu, QStringLiteral("Mode &projection"), ProjectorSetting, [this](bool on) {
        form_.timeChart->SetProjectorMode(on);
        form_.spectrumChart->SetProjectorMode(on);
    });
    menu.addSeparator();
    fullViewAction = menu.addAction(QStringLiteral("&Vue complète"));
    fullViewAction->setShortcut(QKeySequence(Qt::Key_Home));
    // Home brings every chart back to its full view, and the status line confirms it.
    connect(fullViewAction, &QAction::triggered, this, [this] { RunHandler([this] { ShowFullViews(); }); });
    fitLinesAction = menu.addAction(QStringLiteral("&Cadrer sur les raies"));
    connect(fitLinesAction, &QAction::triggered, this, [this] { RunHandler([this] { FitSpectrumToLines(); }); });
}

void ChartActions::AddFileEntries()
{
    QMenu& menu = *form_.fileMenu;
    menu.addSeparator();
    exportPictureAction = menu.addAction(QStringLiteral("Exporter le &graphique…"));
    connect(exportPictureAction, &QAction::triggered, this, [this] { RunHandler([this] { AskPicture(); }); });
    exportDataAction = menu.addAction(QStringLiteral("Exporter les &données…"));
    connect(exportDataAction, &QAction::triggered, this, [this] { RunHandler([this] { AskData(); }); });
}

void ChartActions::ShowFullViews()
{
    for (ChartView* chart : charts_)
        chart->ShowFullView();
    form_.ShowStatus(QStringLiteral("Vue complète des graphiques"));
}

void ChartActions::FitSpectrumToLines()
{
    // FitToLines returns false when the spectrum has no line to frame, and the status line then
    // says so.
    if (form_.spectrumChart->FitToLines())
        form_.ShowStatus(QStringLiteral("Spectre cadré sur ses raies"));
    else
        form_.ShowStatus(QStringLiteral("Aucune raie à cadrer : le spectre est vide ou nul"));
}

void ChartActions::WritePicture(ChartView& chart, const QString& path, QSize size)
{
    ExportPicture(chart, path, size);
    // The status is updated only after ExportPicture returns, so a failed write leaves the
    // previous message in place.
    form_.ShowStatus(QStringLiteral("Graphique enregistré : %1").arg(QDir::toNativeSeparators(path)));
}

void ChartActions::WriteData(ChartView& chart, const QString& path)
{
    ExportData(chart, path);
    form_.ShowStatus(QStringLiteral("Données enregistrées : %1").arg(QDir::toNativeSeparators(path)));
}

void ChartActions::AskPicture()
{
    const std::optional<ExportChoice> choice =
        AskPictureExport(&form_, {charts_.begin(), charts_.end()}, current_, pictureSize_, lastFolder_);
    // A cancelled dialog gives no choice and leaves the remembered size and folder untouched.
    if (!choice)
        return;
    // Size and folder are stored before writing, so even a failed write makes the next dialog
    // propose them. A path of /tmp/a.png sets the folder to /tmp.
    pictureSize_ = choice->size;
    lastFolder_ = QFileInfo(choice->path).absolutePath();
    WritePicture(*choice->chart, choice->path, choice->size);
}

void ChartActions::AskData()
{
    // Data exports have no picture size, so only the folder is remembered.
    const std::optional<ExportChoice> choice = AskDataExport(&form_, {charts_.begin(), charts_.end()}, current_, lastFolder_);
    if (!choice)
        return;
    lastFolder_ = QFileInfo(choice->path).absolutePath();
    WriteData(*choice->chart, choice->path);
}

} // namespace distorsia::app
