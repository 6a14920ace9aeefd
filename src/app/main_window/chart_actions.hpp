#pragma once
// The main window's chart entries: "Affichage" (colour key, spectrum in dB, projector mode,
// whole view, fit to the lines) and "Fichier" (picture and data exports). Created once at the
// end of the window's constructor; it gives the three charts their units and series names,
// remembers the checkable entries in QSettings (keys under "affichage/"), and tells the status
// line what it did and what the readout reads.
#include <QObject>
#include <QSize>
#include <QString>

#include <array>

class QAction;

namespace distorsia::app {

class ChartView;
class TForm1;

// QSettings keys of the remembered entries.
inline constexpr const char* LegendSetting = "affichage/legende";
inline constexpr const char* LevelViewSetting = "affichage/spectre_db";
inline constexpr const char* ProjectorSetting = "affichage/projection";

class ChartActions : public QObject {
    Q_OBJECT
public:
    // A child of `form`, which it outlives never.
    explicit ChartActions(TForm1& form);

    QAction* legendAction;        // "Légende", checkable
    QAction* levelViewAction;     // "Spectre en dB", checkable
    QAction* projectorAction;     // "Mode projection", checkable
    QAction* fullViewAction;      // "Vue complète", Home
    QAction* fitLinesAction;      // "Cadrer sur les raies"
    QAction* exportPictureAction; // "Exporter le graphique…"
    QAction* exportDataAction;    // "Exporter les données…"

    // The chart the exports propose: the last one the mouse entered or the focus reached
    // (the time chart before any).
    ChartView* CurrentChart() const { return current_; }

    // The exports once the dialogs have chosen, with the status line's report; a failure is
    // the exception of chart_export.hpp.
    void WritePicture(ChartView& chart, const QString& path, QSize size);
    void WriteData(ChartView& chart, const QString& path);

private:
    void SetUpCharts();
    void AddViewEntries();
    void AddFileEntries();
    void ShowFullViews();
    void FitSpectrumToLines();
    void AskPicture();
    void AskData();

    TForm1& form_;
    std::array<ChartView*, 3> charts_;
    ChartView* current_;
    QSize pictureSize_{1920, 1080};
    QString lastFolder_;
};

} // namespace distorsia::app
