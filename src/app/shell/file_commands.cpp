/*
 * Carries out the file menu's commands: opening and saving lessons, running the preset experiments
 * and ready curves, opening the sound folder, and exporting or printing the report. Every command
 * reaches the windows through the shared ApplicationWindows. The lesson notes and the lesson's
 * file name are kept here. They are set when a lesson is opened or saved and read back by
 * SaveLessonFile and ReportNow. The Ask commands show their dialog first and remember its folder.
 * They then run the work through RunHandler, where the failures they raise are handled.
 */
#include "shell/file_commands.hpp"

#include "shell/application.hpp"
#include "charts/chart_view.hpp"
#include "shell/lesson_windows.hpp"
#include "settings/sound_folder.hpp"
#include "dialogs/lesson_notes_dialog.hpp"
#include "dialogs/save_file_dialog.hpp"
#include "dialogs/user_dialogs.hpp"
#include "settings/last_folder.hpp"
#include "widgets/lesson_notes_panel.hpp"
#include "widgets/wait_cursor.hpp"
#include "widgets/window_placement.hpp"
#include "bench/experiments.hpp"
#include "bench/ideal_curves.hpp"
#include "core/atomic_file.hpp"
#include "core/errors.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace distorsia::app {
namespace {

// One dialog kind for both opening and saving, so both start in the same folder.
const QString LessonDialogs = QStringLiteral("lecons");
const QString LessonFilter = QString::fromUtf8("Leçons Distorsia (*.json);;Tous les fichiers (*)");
const QString ReportDialogs = QStringLiteral("comptes_rendus");

// For example, 1 gives "1 page" and 3 gives "3 pages".
QString Pages(int pages)
{
    return pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
}

QString Plain(const char* text)
{
    return QString::fromUtf8(text);
}

// Translates the lesson's kept request into the main window's request; None maps to None.
TForm1::Request MainWindowRequest(LessonRequest request)
{
    switch (request) {
    case LessonRequest::Apply:
        return TForm1::Request::Apply;
    case LessonRequest::Resample:
        return TForm1::Request::Resample;
    case LessonRequest::None:
        break;
    }
    return TForm1::Request::None;
}

// The reverse of MainWindowRequest, used when a lesson is saved.
LessonRequest KeptRequest(TForm1::Request request)
{
    switch (request) {
    case TForm1::Request::Apply:
        return LessonRequest::Apply;
    case TForm1::Request::Resample:
        return LessonRequest::Resample;
    case TForm1::Request::None:
        break;
    }
    return LessonRequest::None;
}

// Asks how a lesson that holds a request opens: computed (the default, Return), plain, or not
// at all (Escape).
std::optional<LessonOpening> AskLessonOpening(QWidget& parent, const QString& name)
{
    QMessageBox box(QMessageBox::Question, Plain("Ouvrir une leçon"),
                    Plain("La leçon « %1 » garde son dernier calcul. Le refaire à l'ouverture, pour retrouver les "
                          "graphiques tels qu'ils ont été enregistrés ?")
                        .arg(name),
                    QMessageBox::NoButton, &parent);
    box.setObjectName(QStringLiteral("LessonOpeningBox"));
    QPushButton* compute = box.addButton(Plain("Ouvrir et &calculer"), QMessageBox::AcceptRole);
    QPushButton* plain = box.addButton(Plain("&Ouvrir"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(Plain("Annuler"), QMessageBox::RejectRole);
    compute->setObjectName(QStringLiteral("ComputeLessonButton"));
    plain->setObjectName(QStringLiteral("PlainLessonButton"));
    cancel->setObjectName(QStringLiteral("CancelLessonButton"));
    compute->setAccessibleName(Plain("Ouvrir et calculer"));
    plain->setAccessibleName(Plain("Ouvrir sans calculer"));
    cancel->setAccessibleName(Plain("Annuler l'ouverture"));
    box.setDefaultButton(compute);
    box.setEscapeButton(cancel);
    // Escape clicks the cancel button. Any outcome other than the two opening buttons gives
    // nullopt, so the lesson does not open.
    box.exec();
    if (box.clickedButton() == compute)
        return LessonOpening::Compute;
    if (box.clickedButton() == plain)
        return LessonOpening::Plain;
    return std::nullopt;
}

} // namespace

// The notes panel is a child of the main window and stays hidden until a lesson brings notes.
FileCommands::FileCommands(ApplicationWindows& windows)
    : windows_(windows), notesPanel_(new LessonNotesPanel(&windows.main))
{
    setObjectName(QStringLiteral("FileCommands"));
    // Left of the charts: "Paramètres" keeps the right edge it always had.
    windows_.main.addDockWidget(Qt::LeftDockWidgetArea, notesPanel_);
    notesPanel_->hide();
}

// notes_ is what gets saved with the lesson and printed in the report. The panel shows only when
// there are notes.
void FileCommands::SetLessonNotes(const QString& notes)
{
    notes_ = notes;
    notesPanel_->SetNotes(notes);
    notesPanel_->setVisible(!notes.isEmpty());
}

// Cancelling keeps the notes as they were. Accepting with empty text clears them and hides the
// panel.
void FileCommands::AskLessonNotes()
{
    LessonNotesDialog dialog(notes_, LessonLongestText, &windows_.main);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetLessonNotes(dialog.Notes());
    windows_.main.ShowStatus(notes_.isEmpty() ? Plain("La leçon n'a plus de note.")
                                              : Plain("Note de la leçon gardée ; elle sera enregistrée avec la leçon."));
}

// Opens without asking how; anything the read or the parse raises reaches the caller.
void FileCommands::OpenLessonFile(const QString& path, LessonOpening how)
{
    ShowWholeLesson(LessonFromJson(ReadLessonFile(path)), path, how);
}

// The order is rows first, then view settings and the optional kept request, then live
// recalculation, notes and name, then the real sound, and finally one status line. The charts are
// framed as saved only when the request actually produced a spectrum.
void FileCommands::ShowWholeLesson(const Lesson& lesson, const QString& path, LessonOpening how)
{
    TForm1& main = windows_.main;
    const QString name = QFileInfo(path).fileName();
    // The rows are set, not typed: no rerun while they change (the drive would queue one).
    main.SetLiveRecalculation(false);
    ShowLesson(lesson, main, windows_.harmonics);
    bool computed = false;
    if (lesson.view) {
        ShowViewSettings(*lesson.view, windows_);
        main.SetLiveRecalculation(false); // until the request below has run
        main.SetLastRequest(MainWindowRequest(lesson.request));
        // A plain opening, or a lesson with no kept request, leaves the charts for the user to
        // compute.
        if (how == LessonOpening::Compute && lesson.request != LessonRequest::None) {
            // Drawn from the whole view, then framed as kept: drawing fits automatic axes.
            for (ChartView* chart : {&main.TimeChart(), &main.SpectrumChart(), &main.ResponseChart()})
                chart->ShowFullView();
            if (lesson.request == LessonRequest::Apply)
                main.Apply();
            else
                main.Resample();
            // A request refused (its error told) leaves the charts as they were: no framing
            // meant for other traces.
            computed = main.SpectrumForm().has_value();
            if (computed)
                ShowViewFraming(*lesson.view, main);
        }
    }
    // Live recalculation returns to what the menu entry says on every path, whether the lesson had
    // a view or not.
    main.SetLiveRecalculation(windows_.actions.Entry(QStringLiteral("LiveRecalculationEntry"))->isChecked());
    SetLessonNotes(lesson.notes);
    lessonName_ = name;

    // Stays empty when the lesson has no real sound or its file is found; otherwise it is appended
    // to the status line.
    QString missing;
    if (lesson.realSound) {
        // The kept file name is resolved against the lesson's own path before its existence is
        // checked.
        const QString sound = PathOfLessonSound(path, lesson.realSound->file);
        if (QFileInfo(sound).isFile()) {
            const LessonRealSound& kept = *lesson.realSound;
            ShowModeless(&windows_.recording);
            windows_.recording.SetChoices({kept.channel, kept.view, kept.unit, kept.gainDecibels});
            // The selection is passed as start and length. For example, start 1000 and end 5000
            // open with a length of 4000.
            windows_.recording.Open(sound, std::pair{kept.start, kept.end - kept.start});
        } else {
            missing = Plain(" Son réel introuvable : %1.").arg(QDir::toNativeSeparators(sound));
        }
    }
    main.ShowStatus((computed ? Plain("Leçon « %1 » ouverte et calculée.")
                              : Plain("Leçon « %1 » ouverte ; cliquez sur un bouton de calcul pour la voir."))
                        .arg(name) +
                    missing);
}

// Captures the rows, the view, the last request and the notes, adds the real sound when there is
// one, and writes the lesson as JSON to `path`.
void FileCommands::SaveLessonFile(const QString& path)
{
    Lesson lesson = CaptureLesson(windows_.main, windows_.harmonics);
    lesson.view = CaptureView(windows_);
    lesson.request = KeptRequest(windows_.main.LastRequest());
    lesson.notes = notes_;
    // The real sound only where its window shows one read from a file.
    const QString sound = windows_.recording.FilePath();
    // A hidden window, or a sound not read from a file, saves no real sound.
    if (windows_.recording.isVisible() && !sound.isEmpty()) {
        const auto [start, length] = windows_.recording.Selection();
        const RecordingWindow::Choices choices = windows_.recording.CurrentChoices();
        // The end is stored as start plus length, the reverse of the subtraction made when a
        // lesson is opened.
        lesson.realSound = LessonRealSound{PathFromLesson(path, sound), start, start + length, choices.channel,
                                           choices.view, choices.unit, choices.gainDecibels};
    }
    const QByteArray bytes = LessonToJson(lesson);
    WriteFileAtomically(path.toStdString(),
                        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    // Set only after the write returns, so a write that raises keeps the previous name.
    lessonName_ = QFileInfo(path).fileName();
    windows_.main.ShowStatus(Plain("Leçon enregistrée dans %1.").arg(QDir::toNativeSeparators(path)));
}

// Experiments().at throws std::out_of_range for an index outside the list.
void FileCommands::RunExperiment(int index)
{
    const Experiment& experiment = Experiments().at(static_cast<std::size_t>(index));
    TForm1& main = windows_.main;
    ParamTable texts;
    PresetExperiment(experiment, texts);
    // Every row gets the experiment's text. Rows that have a box are first ticked, and the rows
    // listed in `cleared` are then unticked.
    for (int k = 1; k <= ParamCount; ++k) {
        if (k <= LastRowWithBox)
            main.SetParamTicked(k, true);
        main.SetParamText(k, QString::fromStdString(texts.Text(k)));
    }
    for (int k : experiment.cleared)
        main.SetParamTicked(k, false);
    // The experiments are written for the curve fed the test signal itself.
    main.SetDriveDecibels(0.0);
    main.ShowStatus(Plain("Expérience %1").arg(QString::fromStdString(std::string(experiment.title))));
    // The spectrum starts from its whole view, so that its vertical axis fits the new lines...
    ChartView& spectrum = main.SpectrumChart();
    spectrum.ShowFullView();
    if (experiment.request == ExperimentRequest::Apply) {
        main.Apply();
    } else {
        // Resample experiments first select the curve form at index 0.
        main.SetCurveFormIndex(0);
        main.Resample();
    }
    // ...then shows the lines the experiment is about rather than half the sampling rate: at
    // 65,536 Hz, tones below 2 kHz would stand crammed at the left edge, their names overlapping.
    spectrum.FitToLines();
}

// The same as an experiment, but it writes one of the ready curves and always runs Apply between
// the full view and the fit to the lines.
void FileCommands::RunReadyCurve(int index)
{
    const IdealCurveEntry& entry = IdealCurves().at(static_cast<std::size_t>(index));
    TForm1& main = windows_.main;
    main.WriteReadyCurve(entry.curve);
    main.ShowStatus(Plain("Courbe type %1").arg(QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()))));
    ChartView& spectrum = main.SpectrumChart();
    spectrum.ShowFullView();
    main.Apply();
    spectrum.FitToLines();
}

void FileCommands::AskOpenLesson()
{
    const QString path = QFileDialog::getOpenFileName(&windows_.main, Plain("Ouvrir une leçon"),
                                                      LastFolder(LessonDialogs), LessonFilter);
    if (path.isEmpty())
        return;
    // The folder is remembered before the file is read, so a lesson that fails to parse still
    // moves the next dialog there.
    RememberFolderOf(LessonDialogs, path);
    RunHandler([this, &path] {
        const Lesson lesson = LessonFromJson(ReadLessonFile(path));
        LessonOpening how = LessonOpening::Plain;
        // The user is asked only when the lesson kept both a view and a request. Otherwise it
        // opens plain.
        if (lesson.view && lesson.request != LessonRequest::None) {
            const std::optional<LessonOpening> chosen = AskLessonOpening(windows_.main, QFileInfo(path).fileName());
            if (!chosen)
                return;
            how = *chosen;
        }
        ShowWholeLesson(lesson, path, how);
    });
}

void FileCommands::AskSaveLesson()
{
    // The dialog suggests "leçon.json" in the folder used last for lessons.
    const QString path = AskSaveFileName(&windows_.main, Plain("Enregistrer la leçon"),
                                         QDir(LastFolder(LessonDialogs)).filePath(Plain("leçon.json")), LessonFilter);
    if (path.isEmpty())
        return;
    RememberFolderOf(LessonDialogs, path);
    RunHandler([this, &path] { SaveLessonFile(path); });
}

void FileCommands::ShowSoundFolder()
{
    const QString folder = QString::fromStdString(SoundFolderPath());
    // mkpath creates the folder when it is missing. If it fails, or no handler opens the folder,
    // an error is raised and no status is shown.
    if (!QDir().mkpath(folder) || !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        throw DistorsiaError("Le dossier des sons " + folder.toStdString() +
                             " n'a pas pu être ouvert : aucun gestionnaire de fichiers n'a répondu");
    windows_.main.ShowStatus(Plain("Dossier des sons : %1").arg(QDir::toNativeSeparators(folder)));
}

// Takes a snapshot of the current state for the report, copying the texts and values. The three
// charts are passed as pointers into the main window, so the sources are valid only while the
// windows exist.
ReportSources FileCommands::ReportNow() const
{
    const TForm1& main = windows_.main;
    ReportSources sources;
    sources.made = QDateTime::currentDateTime();
    sources.lesson = lessonName_;
    sources.notes = notes_;
    for (int k = 1; k <= ParamCount; ++k) {
        sources.rows.SetText(k, main.ParamText(k).toStdString());
        // Rows past LastRowWithBox have no box and always count as ticked.
        sources.rows.ticked[static_cast<std::size_t>(k)] = k > LastRowWithBox || main.ParamTicked(k);
    }
    SignalBench& bench = windows_.main.Bench();
    sources.values = bench.values;
    sources.pointCount = bench.SignalPointCount;
    sources.analysis = main.Analysis();
    // With no spectrum computed, the form falls back to Staircase.
    sources.form = main.SpectrumForm().value_or(SamplingForm::Staircase);
    sources.noAnalysis = QString::fromStdString(main.AnalysisFailure());
    sources.timeChart = &main.TimeChart();
    sources.spectrumChart = &main.SpectrumChart();
    sources.responseChart = &main.ResponseChart();
    return sources;
}

void FileCommands::ExportReportFile(const QString& path)
{
    const WaitCursor busy; // the pages are drawn on the GUI thread
    // The number of pages written is shown in the status line, for example "Compte rendu (2 pages)
    // enregistré dans ...".
    const int pages = WriteReport(ReportNow(), path);
    windows_.main.ShowStatus(Plain("Compte rendu (%1) enregistré dans %2.").arg(Pages(pages), QDir::toNativeSeparators(path)));
}

void FileCommands::AskExportReport()
{
    // The dialog adds ".pdf" itself, so that "séance" asks before replacing "séance.pdf".
    const QString path = AskSaveFileName(&windows_.main, Plain("Exporter un compte rendu"),
                                         QDir(LastFolder(ReportDialogs)).filePath(Plain("compte rendu.pdf")),
                                         Plain("Document PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The folder is remembered as soon as a name is chosen, even if the export then fails.
    RememberFolderOf(ReportDialogs, path);
    RunHandler([this, &path] { ExportReportFile(path); });
}

void FileCommands::AskPrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer is set up for the report before the dialog opens, so the dialog starts from
    // those settings and the user can change them.
    PrepareReportPrinter(printer);
    QPrintDialog dialog(&printer, &windows_.main);
    dialog.setWindowTitle(Plain("Imprimer le compte rendu"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunHandler([this, &printer] {
        const WaitCursor busy; // the pages are drawn on the GUI thread
        const int pages = PrintReport(ReportNow(), printer);
        // Printing to a file names the file; otherwise the printer's name is shown.
        const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                                 : QDir::toNativeSeparators(printer.outputFileName());
        windows_.main.ShowStatus(Plain("Compte rendu (%1) envoyé à %2.").arg(Pages(pages), where));
    });
}

} // namespace distorsia::app
