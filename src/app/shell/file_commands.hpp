#pragma once
// What the "Fichier" entries do beyond the charts: lessons opened and saved, the quick help's
// experiments run, the sound folder shown.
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

private:
    ApplicationWindows& windows_;
};

} // namespace distorsia::app
