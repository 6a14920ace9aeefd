#pragma once
// The entries of "Fichier" and "Aide" on the main window's menu bar: lessons opened and saved,
// the quick help's experiments, the sound folder, quitting, the quick help and the About box.
// The chart and sound entries are added by their own layers, between the lesson entries and
// the closing ones.
#include <QObject>

class QAction;
class QWidget;

namespace distorsia::app {

struct ApplicationWindows;

class ProgramMenus : public QObject {
    Q_OBJECT
public:
    explicit ProgramMenus(ApplicationWindows& windows);

    // "Fichier": lessons and experiments; then, after whatever other layers add,
    // AddClosingEntries() puts the sound folder and "Quitter" last.
    void AddClosingEntries();

    QAction* openLesson;
    QAction* saveLesson;
    QAction* openSoundFolder;
    QAction* quit;
    QAction* quickHelp;
    QAction* about;
    QAction* lineAnalysis; // "Affichage → Analyse des raies…"

    // The actions themselves, also reachable without a dialog (tests, a lesson given on the
    // command line).
    void OpenLessonFile(const QString& path);
    void SaveLessonFile(const QString& path);
    void RunExperiment(int index);

private:
    void AskOpenLesson();
    void AskSaveLesson();
    void ShowSoundFolder();

    ApplicationWindows& windows_;
};

} // namespace distorsia::app
