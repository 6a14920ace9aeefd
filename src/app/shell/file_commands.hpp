#pragma once
// What the "Fichier" entries do beyond the charts: lessons opened (computed or not) and saved with
// their note, the quick help's experiments run, the sound folder shown, the session's report
// written as PDF or printed.
#include "lessons/lesson_file.hpp"
#include "report/report.hpp"

#include <QObject>

namespace distorsia::app {

struct ApplicationWindows;
class LessonNotesPanel;

// How a lesson opens: its texts and settings only, computing nothing (as a lesson always
// opened), or also its last request run again, the charts then framed as they were saved.
enum class LessonOpening { Plain, Compute };

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(ApplicationWindows& windows);

    // The dialogs, then the action.
    void AskOpenLesson();
    void AskSaveLesson();
    // The actions themselves, also reachable without a dialog (tests, a lesson given on the
    // command line).
    void OpenLessonFile(const QString& path, LessonOpening how = LessonOpening::Plain);
    void SaveLessonFile(const QString& path);
    // "Notes de la leçon…": the dialog, then the note kept with the lesson and shown in the panel.
    void AskLessonNotes();
    // The note of the lesson, shown in the side panel ("Notes de la leçon") while not empty.
    void SetLessonNotes(const QString& notes);
    const QString& LessonNotes() const { return notes_; }
    LessonNotesPanel& NotesPanel() const { return *notesPanel_; }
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
    void ShowWholeLesson(const Lesson& lesson, const QString& path, LessonOpening how);

    ApplicationWindows& windows_;
    QString lessonName_; // the lesson file last opened or saved; empty before any
    QString notes_;
    LessonNotesPanel* notesPanel_; // docked in the main window, which owns it
};

} // namespace distorsia::app
