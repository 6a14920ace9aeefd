/*
 * Builds the lesson, experiment, line-analysis and help entries of the main window's menus and
 * carries out what they ask for. The constructor puts the lesson entries and the experiments
 * submenu ahead of whatever "Fichier" already holds. AddClosingEntries must be called later, once
 * the other layers have added theirs, to append the sound folder and "Quitter". The dialog-driven
 * handlers run their work through RunHandler, so a thrown DistorsiaError reaches the error box.
 * OpenLessonFile, SaveLessonFile and RunExperiment throw straight to their caller. windows_ is the
 * shared set of windows that every handler reads and changes.
 */
#include "shell/program_menus.hpp"

#include "shell/application.hpp"
#include "shell/lesson_windows.hpp"
#include "widgets/row_controls.hpp"
#include "settings/sound_folder.hpp"
#include "dialogs/user_dialogs.hpp"
#include "settings/last_folder.hpp"
#include "widgets/window_placement.hpp"
#include "bench/experiments.hpp"
#include "core/errors.hpp"
#include "core/atomic_file.hpp"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace distorsia::app {
namespace {

const QString LessonDialogs = QStringLiteral("lecons");
const QString LessonFilter = QString::fromUtf8("Leçons Distorsia (*.json);;Tous les fichiers (*)");

// Appends the entry at the menu's end; an empty key sequence leaves the entry without a shortcut.
QAction* AddEntry(QMenu* menu, const char* text, const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

QString Plain(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

ProgramMenus::ProgramMenus(ApplicationWindows& windows) : QObject(&windows.main), windows_(windows)
{
    TForm1& main = windows.main;
    // The lessons come first in "Fichier", before what the window's own layers have put there.
    QAction* first = main.fileMenu->actions().value(0);
    openLesson = new QAction(Plain("&Ouvrir une leçon…"), main.fileMenu);
    openLesson->setShortcut(QKeySequence::Open);
    saveLesson = new QAction(Plain("&Enregistrer la leçon…"), main.fileMenu);
    saveLesson->setShortcut(QKeySequence::Save);
    // When "Fichier" is still empty, first is null and both insertActions and insertMenu append,
    // so the lesson entries still come before the experiments submenu.
    main.fileMenu->insertActions(first, {openLesson, saveLesson});
    auto* experiments = new QMenu(Plain("E&xpériences"), main.fileMenu);
    main.fileMenu->insertMenu(first, experiments);
    experiments->setObjectName(QStringLiteral("ExperimentsMenu"));
    // Each entry captures only its index i, and RunExperiment looks the experiment up again with
    // at() when triggered; the leading '&' makes the title's first letter its mnemonic.
    for (int i = 0; i < static_cast<int>(Experiments().size()); ++i) {
        const std::string title(Experiments()[static_cast<std::size_t>(i)].title);
        QAction* entry = experiments->addAction(QStringLiteral("&") + QString::fromStdString(title));
        connect(entry, &QAction::triggered, this, [this, i] { RunExperiment(i); });
    }
    // The separator goes in only when an entry follows and is not itself a separator, so no two
    // separators stack up and an otherwise empty menu gets none.
    if (first != nullptr && !first->isSeparator())
        main.fileMenu->insertSeparator(first);

    lineAnalysis = AddEntry(main.viewMenu, "Analyse des &raies…");
    connect(lineAnalysis, &QAction::triggered, this, [this] { ShowModeless(&windows_.lineAnalysis); });
    // Every finished analysis refreshes the line-analysis window, shown or not, so opening it
    // later shows the latest result; when there is no analysis, the failure text is shown instead.
    connect(&main, &TForm1::Analysed, this, [this] {
        const TForm1& analysed = windows_.main;
        if (analysed.Analysis())
            windows_.lineAnalysis.ShowAnalysis(*analysed.Analysis());
        else
            windows_.lineAnalysis.ShowNoAnalysis(QString::fromStdString(analysed.AnalysisFailure()));
    });

    quickHelp = AddEntry(main.helpMenu, "&Aide rapide", QKeySequence::HelpContents);
    about = AddEntry(main.helpMenu, "À &propos de Distorsia");
    // F1 also from the harmonic window.
    windows.harmonics.addAction(quickHelp);

    connect(openLesson, &QAction::triggered, this, [this] { AskOpenLesson(); });
    connect(saveLesson, &QAction::triggered, this, [this] { AskSaveLesson(); });
    connect(quickHelp, &QAction::triggered, this, [this] { ShowModeless(&windows_.help); });
    connect(about, &QAction::triggered, this, [this] { ShowModeless(&windows_.about); });
}

// Must run after the other layers have filled "Fichier", since addSeparator and AddEntry append at
// the menu's end; "Quitter" closes the main window directly rather than through RunHandler.
void ProgramMenus::AddClosingEntries()
{
    TForm1& main = windows_.main;
    main.fileMenu->addSeparator();
    openSoundFolder = AddEntry(main.fileMenu, "Ouvrir le &dossier des sons");
    main.fileMenu->addSeparator();
    quit = AddEntry(main.fileMenu, "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(openSoundFolder, &QAction::triggered, this, [this] { RunHandler([this] { ShowSoundFolder(); }); });
    connect(quit, &QAction::triggered, &main, &QWidget::close);
}

// A throw from the open, the size check or the parse escapes before ShowLesson runs, so the
// windows keep what they showed.
void ProgramMenus::OpenLessonFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DistorsiaError("Cette leçon ne peut pas être ouverte : le fichier " + path.toStdString() +
                             " ne se lit pas (" + file.errorString().toStdString() + ")");
    CheckLessonFileSize(file.size()); // a huge file is refused without reading it
    const Lesson lesson = LessonFromJson(file.readAll());
    ShowLesson(lesson, windows_.main, windows_.harmonics);
    windows_.main.ShowStatus(Plain("Leçon « %1 » ouverte ; cliquez sur un bouton de calcul pour la voir.")
                                 .arg(QFileInfo(path).fileName()));
}

void ProgramMenus::SaveLessonFile(const QString& path)
{
    // The whole lesson is captured and serialised before anything is written, then handed over as
    // a byte span of the JSON.
    const QByteArray bytes = LessonToJson(CaptureLesson(windows_.main, windows_.harmonics));
    WriteFileAtomically(path.toStdString(),
                        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    windows_.main.ShowStatus(Plain("Leçon enregistrée dans %1.").arg(QDir::toNativeSeparators(path)));
}

// Every parameter row is first ticked and given the preset's text; then the rows listed in cleared
// are unticked. Rows that are not listed therefore end up ticked. A row without a box only gets
// its text. Every row listed in cleared must have a box.
void ProgramMenus::RunExperiment(int index)
{
    const Experiment& experiment = Experiments().at(static_cast<std::size_t>(index));
    TForm1& main = windows_.main;
    ParamTable texts;
    PresetExperiment(experiment, texts);
    for (int k = 1; k <= ParamCount; ++k) {
        const ParamRowControls& row = main.ParamRow(k);
        if (row.box != nullptr)
            row.box->setChecked(true);
        row.field->setText(QString::fromStdString(texts.Text(k)));
    }
    for (int k : experiment.cleared)
        main.ParamRow(k).box->setChecked(false);
    main.ShowStatus(Plain("Expérience %1").arg(QString::fromStdString(std::string(experiment.title))));
    // An Apply experiment runs the full request; the other kind resets the curve form to index 0
    // before resampling.
    if (experiment.request == ExperimentRequest::Apply) {
        main.Apply();
    } else {
        main.SetCurveFormIndex(0);
        main.Resample();
    }
}

void ProgramMenus::AskOpenLesson()
{
    const QString path = QFileDialog::getOpenFileName(&windows_.main, Plain("Ouvrir une leçon"),
                                                      LastFolder(LessonDialogs), LessonFilter);
    // A cancelled dialog returns an empty path, so nothing is remembered or opened.
    if (path.isEmpty())
        return;
    // The folder is remembered before the lesson is opened, so even a lesson that fails to open
    // sets where the next dialog starts.
    RememberFolderOf(LessonDialogs, path);
    RunHandler([this, &path] { OpenLessonFile(path); });
}

void ProgramMenus::AskSaveLesson()
{
    QString path = QFileDialog::getSaveFileName(&windows_.main, Plain("Enregistrer la leçon"),
                                                QDir(LastFolder(LessonDialogs)).filePath(Plain("leçon.json")),
                                                LessonFilter);
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets ".json": "cours" becomes "cours.json", while "cours.txt"
    // keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    RememberFolderOf(LessonDialogs, path);
    RunHandler([this, &path] { SaveLessonFile(path); });
}

void ProgramMenus::ShowSoundFolder()
{
    const QString folder = QString::fromStdString(SoundFolderPath());
    // mkpath creates the folder when it is missing, so the first request opens an empty folder
    // instead of failing; openUrl is tried only once mkpath succeeds, and either failure throws.
    if (!QDir().mkpath(folder) || !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        throw DistorsiaError("Le dossier des sons " + folder.toStdString() +
                             " n'a pas pu être ouvert : aucun gestionnaire de fichiers n'a répondu");
    windows_.main.ShowStatus(Plain("Dossier des sons : %1").arg(QDir::toNativeSeparators(folder)));
}

} // namespace distorsia::app
