#include "shell/file_commands.hpp"

#include "shell/application.hpp"
#include "charts/chart_view.hpp"
#include "shell/lesson_windows.hpp"
#include "settings/sound_folder.hpp"
#include "dialogs/save_file_dialog.hpp"
#include "dialogs/user_dialogs.hpp"
#include "settings/last_folder.hpp"
#include "widgets/wait_cursor.hpp"
#include "bench/experiments.hpp"
#include "bench/ideal_curves.hpp"
#include "core/atomic_file.hpp"
#include "core/errors.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace distorsia::app {
namespace {

const QString LessonDialogs = QStringLiteral("lecons");
const QString LessonFilter = QString::fromUtf8("Leçons Distorsia (*.json);;Tous les fichiers (*)");
const QString ReportDialogs = QStringLiteral("comptes_rendus");

QString Pages(int pages)
{
    return pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
}

QString Plain(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

FileCommands::FileCommands(ApplicationWindows& windows) : windows_(windows)
{
    setObjectName(QStringLiteral("FileCommands"));
}

void FileCommands::OpenLessonFile(const QString& path)
{
    const Lesson lesson = LessonFromJson(ReadLessonFile(path));
    ShowLesson(lesson, windows_.main, windows_.harmonics);
    lessonName_ = QFileInfo(path).fileName();
    windows_.main.ShowStatus(Plain("Leçon « %1 » ouverte ; cliquez sur un bouton de calcul pour la voir.")
                                 .arg(QFileInfo(path).fileName()));
}

void FileCommands::SaveLessonFile(const QString& path)
{
    const QByteArray bytes = LessonToJson(CaptureLesson(windows_.main, windows_.harmonics));
    WriteFileAtomically(path.toStdString(),
                        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    lessonName_ = QFileInfo(path).fileName();
    windows_.main.ShowStatus(Plain("Leçon enregistrée dans %1.").arg(QDir::toNativeSeparators(path)));
}

void FileCommands::RunExperiment(int index)
{
    const Experiment& experiment = Experiments().at(static_cast<std::size_t>(index));
    TForm1& main = windows_.main;
    ParamTable texts;
    PresetExperiment(experiment, texts);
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
        main.SetCurveFormIndex(0);
        main.Resample();
    }
    // ...then shows the lines the experiment is about rather than half the sampling rate: at
    // 65,536 Hz, tones below 2 kHz would stand crammed at the left edge, their names overlapping.
    spectrum.FitToLines();
}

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
    RememberFolderOf(LessonDialogs, path);
    RunHandler([this, &path] { OpenLessonFile(path); });
}

void FileCommands::AskSaveLesson()
{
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
    if (!QDir().mkpath(folder) || !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        throw DistorsiaError("Le dossier des sons " + folder.toStdString() +
                             " n'a pas pu être ouvert : aucun gestionnaire de fichiers n'a répondu");
    windows_.main.ShowStatus(Plain("Dossier des sons : %1").arg(QDir::toNativeSeparators(folder)));
}

ReportSources FileCommands::ReportNow() const
{
    const TForm1& main = windows_.main;
    ReportSources sources;
    sources.made = QDateTime::currentDateTime();
    sources.lesson = lessonName_;
    for (int k = 1; k <= ParamCount; ++k) {
        sources.rows.SetText(k, main.ParamText(k).toStdString());
        sources.rows.ticked[static_cast<std::size_t>(k)] = k > LastRowWithBox || main.ParamTicked(k);
    }
    SignalBench& bench = windows_.main.Bench();
    sources.values = bench.values;
    sources.pointCount = bench.SignalPointCount;
    sources.analysis = main.Analysis();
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
    RememberFolderOf(ReportDialogs, path);
    RunHandler([this, &path] { ExportReportFile(path); });
}

void FileCommands::AskPrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    PrepareReportPrinter(printer);
    QPrintDialog dialog(&printer, &windows_.main);
    dialog.setWindowTitle(Plain("Imprimer le compte rendu"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunHandler([this, &printer] {
        const WaitCursor busy; // the pages are drawn on the GUI thread
        const int pages = PrintReport(ReportNow(), printer);
        const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                                 : QDir::toNativeSeparators(printer.outputFileName());
        windows_.main.ShowStatus(Plain("Compte rendu (%1) envoyé à %2.").arg(Pages(pages), where));
    });
}

} // namespace distorsia::app
