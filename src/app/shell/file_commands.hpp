#pragma once
// What the "Fichier" entries do beyond the charts: lessons opened and saved, the quick help's
// experiments run, the sound folder shown, the session's report written as PDF or printed.
#include "report/report.hpp"

#include <QObject>

namespace distorsia::app {

struct ApplicationWindows;

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(ApplicationWindows& windows);

    // The dialogs, then the action.
    void AskOpenLesson();
    void AskSaveLesson();
    // The actions themselves, also reachable without a dialog (tests, a lesson given on the
    // command line).
    void OpenLessonFile(const QString& path);
    void SaveLessonFile(const QString& path);
    void RunExperiment(int index);
    // "Fichier → Courbes types": the fit of the ready-made curve `index` (IdealCurves() order)
    // written into a0..a6, then applied as an experiment is.
    void RunReadyCurve(int index);
    void ShowSoundFolder();

    // "Exporter un compte rendu…" and "Imprimer…".
    void AskExportReport();
    void AskPrintReport();
    // What the windows show now, gathered for the report: the lesson last opened or saved, the
    // main window's rows, curve, charts and analysis.
    ReportSources ReportNow() const;
    void ExportReportFile(const QString& path);

private:
    ApplicationWindows& windows_;
    QString lessonName_; // the lesson file last opened or saved; empty before any
};

} // namespace distorsia::app
