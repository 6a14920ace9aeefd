// Guards a lesson that comes back whole. Its charts after "Ouvrir et calculer" differed from the
// charts saved, pixel for pixel (a zoom lost to the refit that drawing does, dB or the predicted
// lines forgotten, the "Zoom 40 x" strip taken from another chart size); a plain "Ouvrir" that
// computed, or that left the menus' choices and the analysis window as they were; a version 1
// file that changed the view on the screen; the question box missing, its buttons unnamed, or
// its choice ignored; the real sound lost when the lesson moves with its sounds, its selection
// forgotten, or a missing sound refusing the whole lesson without saying which file; the
// teacher's note lost on the way through a file, kept past the length a lesson holds, not shown
// in its panel (nor shown again from "Affichage" once closed), or left out of the report.
#include "shell/application.hpp"
#include "shell/lesson_windows.hpp"
#include "charts/chart_view.hpp"
#include "lessons/lesson_file.hpp"
#include "widgets/lesson_notes_panel.hpp"
#include "settings/program_settings.hpp"
#include "support/modal_answers.hpp"
#include "support/named_controls.hpp"
#include "support/program_windows.hpp"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <sndfile.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

constexpr QSize WindowSize{1280, 860};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One second of a 220 Hz tone at a quarter of full scale, mono.
void WriteTone(const QString& path)
{
    const int rate = 8000;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    QVERIFY(out != nullptr);
    std::vector<float> samples(static_cast<std::size_t>(rate));
    for (int i = 0; i < rate; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<float>(0.25 * std::sin(2 * std::numbers::pi * 220 * i / rate));
    sf_writef_float(out, samples.data(), rate);
    sf_close(out);
}

std::array<ChartView*, 3> Charts(const TForm1& main)
{
    return {&main.TimeChart(), &main.SpectrumChart(), &main.ResponseChart()};
}

std::array<QImage, 3> Pictures(const TForm1& main)
{
    std::array<QImage, 3> pictures;
    const auto charts = Charts(main);
    for (std::size_t c = 0; c < charts.size(); ++c) {
        charts[c]->ReplotNow();
        pictures[c] = charts[c]->grab().toImage();
    }
    return pictures;
}

ModalAnswers::Step Click(const char* button)
{
    return [button](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        QVERIFY2(box != nullptr, dialog.metaObject()->className());
        Named<QAbstractButton>(*box, button)->click();
    };
}

ModalAnswers::Step ChooseFile(const QString& path)
{
    return [path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY2(files != nullptr, dialog.metaObject()->className());
        files->setDirectory(QFileInfo(path).absolutePath());
        QLineEdit* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        field->setText(QFileInfo(path).fileName());
        QTest::keyClick(field, Qt::Key_Return);
    };
}

// The notes dialog: `text` typed, then OK.
ModalAnswers::Step TypeNotes(const QString& text)
{
    return [text](QDialog& dialog) {
        Named<QPlainTextEdit>(dialog, "LessonNotesEdit")->setPlainText(text);
        dialog.accept();
    };
}

} // namespace

class LessonViewTest : public QObject, private ProgramWindows {
    Q_OBJECT

private slots:
    void init() { OpenWindows(); }
    void cleanup() { CloseWindows(); }

    // The issue's own case: charts set up by a teacher, saved, then a fresh program at its
    // defaults opens the lesson: "Ouvrir" computes nothing, "Ouvrir et calculer" gives the same
    // pictures.
    void computedOpeningRedrawsTheSameCharts_data()
    {
        QTest::addColumn<bool>("resample");
        QTest::addColumn<bool>("timeZoom");
        QTest::addColumn<bool>("readyCurve"); // soft clipping, its ideal behind the response curve
        QTest::newRow("apply, spectrum zoomed by the wheel") << false << false << false;
        QTest::newRow("resample, time chart at 40 x") << true << true << false;
        QTest::newRow("apply, a ready-made curve and its ideal") << false << false << true;
    }
    void computedOpeningRedrawsTheSameCharts()
    {
        QFETCH(bool, resample);
        QFETCH(bool, timeZoom);
        QFETCH(bool, readyCurve);
        ShowMain();
        TForm1& main = windows_->main;
        if (readyCurve)
            main.WriteReadyCurve(IdealCurve::SoftClip);
        Entry(main, QStringLiteral("LevelViewEntry"))->setChecked(true);
        Entry(main, QStringLiteral("PredictedLinesEntry"))->setChecked(true);
        resample ? main.Resample() : main.Apply();
        ChartView& spectrum = main.SpectrumChart();
        spectrum.ZoomAxes(Qt::Horizontal | Qt::Vertical, 0.37, spectrum.PlotArea().center() + QPoint(-40, 25));
        main.ResponseChart().ZoomAxes(Qt::Vertical, 1.7, main.ResponseChart().PlotArea().center());
        main.SetTimeChartZoomed(timeZoom);
        const std::array<QImage, 3> before = Pictures(main);
        const QString path = folder_->filePath(QString::fromUtf8("leçon.json"));
        windows_->actions.Files().SaveLessonFile(path);

        // A program at its defaults.
        windows_.reset();
        ProgramSettings().clear();
        windows_ = std::make_unique<ApplicationWindows>();
        ShowMain();
        TForm1& fresh = windows_->main;
        windows_->actions.Files().OpenLessonFile(path, LessonOpening::Plain);
        QVERIFY(Entry(fresh, QStringLiteral("LevelViewEntry"))->isChecked());
        QVERIFY(Entry(fresh, QStringLiteral("PredictedLinesEntry"))->isChecked());
        QCOMPARE(fresh.TimeChart().PointCount(0), 0); // nothing computed
        QVERIFY(fresh.LastRequest() == (resample ? TForm1::Request::Resample : TForm1::Request::Apply));
        QVERIFY(Pictures(fresh) != before);

        windows_->actions.Files().OpenLessonFile(path, LessonOpening::Compute);
        const std::array<QImage, 3> after = Pictures(fresh);
        for (std::size_t c = 0; c < after.size(); ++c)
            QVERIFY2(after[c] == before[c], Charts(fresh)[c]->Title().toUtf8().constData());
        QVERIFY(fresh.SpectrumChart().ZoomMarkVisible());
        QCOMPARE(fresh.TimeChartZoomed(), timeZoom);
        QVERIFY(fresh.ReadyCurve() == (readyCurve ? std::optional(IdealCurve::SoftClip) : std::nullopt));
        QCOMPARE(fresh.ResponseChart().GuideText().isEmpty(), !readyCurve);
        QVERIFY(dialogs_->errors.empty());
    }

    // A lesson whose kept request is refused on opening (1,000 points): the error
    // is told, and the charts keep their ranges rather than take ones meant for other traces.
    void aRefusedRequestFramesNothing()
    {
        ShowMain();
        TForm1& main = windows_->main;
        main.Apply();
        ChartView& spectrum = main.SpectrumChart();
        spectrum.ZoomAxes(Qt::Horizontal | Qt::Vertical, 0.37, spectrum.PlotArea().center());
        const QString path = folder_->filePath(QStringLiteral("refus.json"));
        windows_->actions.Files().SaveLessonFile(path);
        QByteArray bytes = ReadAll(path);
        const QByteArray points = "\"texte\": \"65536\"";
        QCOMPARE(bytes.count(points), 1);
        bytes.replace(points, "\"texte\": \"1000\"");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        windows_.reset();
        windows_ = std::make_unique<ApplicationWindows>();
        ShowMain();
        windows_->actions.Files().OpenLessonFile(path, LessonOpening::Compute);
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Nombre de points refusé (1000)."});
        dialogs_->errors.clear();
        dialogs_->advices.clear();
        QVERIFY(!windows_->main.SpectrumChart().ZoomMarkVisible());
        QVERIFY(windows_->main.SpectrumChart().AutomaticAxes());
    }

    // A plain opening puts back every choice of the menus and the windows open, and frames
    // nothing; a version 1 file leaves them all as they are.
    void plainOpeningRestoresTheSettings()
    {
        TForm1& main = windows_->main;
        for (const char* id : {"LevelViewEntry", "PredictedLinesEntry", "LiveRecalculationEntry", "HannWindowEntry",
                               "IdealAntiAliasEntry"})
            Entry(main, QLatin1String(id))->setChecked(true);
        Entry(main, QStringLiteral("LineAnalysisEntry"))->trigger();
        const LessonView saved = CaptureView(*windows_);
        QVERIFY(saved.window == AnalysisWindow::Hann);
        QVERIFY(saved.filter == AntiAliasFilter::Ideal);
        QVERIFY(saved.lineAnalysisOpen);
        const QString path = folder_->filePath(QStringLiteral("vue.json"));
        windows_->actions.Files().SaveLessonFile(path);

        windows_.reset();
        ProgramSettings().clear();
        windows_ = std::make_unique<ApplicationWindows>();
        QVERIFY(!(CaptureView(*windows_) == saved));
        windows_->actions.Files().OpenLessonFile(path);
        QVERIFY(CaptureView(*windows_) == saved);
        QVERIFY(windows_->main.Bench().Window == AnalysisWindow::Hann);
        QVERIFY(windows_->main.Bench().Filter == AntiAliasFilter::Ideal);

        // The same file as version 1: the texts only.
        QJsonObject root = QJsonDocument::fromJson(ReadAll(path)).object();
        root.insert(QStringLiteral("version"), 1);
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
        older.write(QJsonDocument(root).toJson());
        older.close();
        windows_.reset();
        ProgramSettings().clear();
        windows_ = std::make_unique<ApplicationWindows>();
        const LessonView untouched = CaptureView(*windows_);
        windows_->actions.Files().OpenLessonFile(path);
        QVERIFY(CaptureView(*windows_) == untouched);
        QVERIFY(dialogs_->errors.empty());
    }

    // Through the menu: the file dialog, then the question, only for a lesson with a request.
    void openingAsksWhatToDo_data()
    {
        QTest::addColumn<bool>("withRequest");
        QTest::addColumn<QString>("button"); // empty: no question
        QTest::addColumn<bool>("computed");
        QTest::addColumn<bool>("opened");
        QTest::newRow("compute") << true << QStringLiteral("ComputeLessonButton") << true << true;
        QTest::newRow("plain") << true << QStringLiteral("PlainLessonButton") << false << true;
        QTest::newRow("cancel") << true << QStringLiteral("CancelLessonButton") << false << false;
        QTest::newRow("no request, no question") << false << QString() << false << true;
    }
    void openingAsksWhatToDo()
    {
        QFETCH(bool, withRequest);
        QFETCH(QString, button);
        QFETCH(bool, computed);
        QFETCH(bool, opened);
        TForm1& main = windows_->main;
        ParamRow(main, 3).field->setText(QStringLiteral("0,3"));
        if (withRequest)
            main.Apply();
        const QString path = folder_->filePath(QStringLiteral("question.json"));
        windows_->actions.Files().SaveLessonFile(path);
        windows_ = std::make_unique<ApplicationWindows>();
        const QString defaultText = ParamRow(windows_->main, 3).field->text();

        std::vector<ModalAnswers::Step> steps{ChooseFile(path)};
        QString text;
        QStringList names;
        QString defaultButton;
        if (!button.isEmpty())
            steps.push_back([&](QDialog& dialog) {
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                QVERIFY(box != nullptr);
                text = box->text();
                for (QAbstractButton* b : box->buttons())
                    names << b->accessibleName();
                defaultButton = box->defaultButton()->objectName();
                Click(button.toUtf8().constData())(dialog);
            });
        ModalAnswers answers(std::move(steps));
        windows_->actions.Files().AskOpenLesson();
        QCOMPARE(answers.StepsLeft(), std::size_t{0});
        QCOMPARE(answers.unexpected, 0);
        if (!button.isEmpty()) {
            QCOMPARE(text, QString::fromUtf8("La leçon « question.json » garde son dernier calcul. Le refaire à l'ouverture, "
                                             "pour retrouver les graphiques tels qu'ils ont été enregistrés ?"));
            names.sort();
            QCOMPARE(names, QStringList({QString::fromUtf8("Annuler l'ouverture"), QStringLiteral("Ouvrir et calculer"),
                                         QStringLiteral("Ouvrir sans calculer")}));
            QCOMPARE(defaultButton, QStringLiteral("ComputeLessonButton"));
        }
        QCOMPARE(ParamRow(windows_->main, 3).field->text(), opened ? QStringLiteral("0,3") : defaultText);
        QCOMPARE(windows_->main.TimeChart().PointCount(0) > 0, computed);
        QVERIFY(dialogs_->errors.empty());
    }

    // The real sound kept relative to the lesson: found again where the lesson moved with it,
    // with its selection; missing, the rest of the lesson opens and the status line names it.
    void realSoundFollowsTheLesson()
    {
        QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("cours/sons")));
        const QString sound = folder_->filePath(QStringLiteral("cours/sons/la.wav"));
        WriteTone(sound);
        RecordingWindow& recording = windows_->recording;
        recording.show();
        recording.Open(sound);
        QTRY_VERIFY_WITH_TIMEOUT(recording.HasSound(), 10000);
        recording.SetSelection(0.25, 0.5);
        recording.SetChoices({2, 1, 1, -6.5}); // the right channel, before, in volts, -6.5 dB
        ParamRow(windows_->main, 3).field->setText(QStringLiteral("0,3"));
        const QString lesson = folder_->filePath(QString::fromUtf8("cours/leçon.json"));
        windows_->actions.Files().SaveLessonFile(lesson);
        QVERIFY(ReadAll(lesson).contains("\"fichier\": \"sons/la.wav\""));

        // The folder moved elsewhere, as on a USB key.
        QVERIFY(QDir(folder_->path()).rename(QStringLiteral("cours"), QStringLiteral("cle")));
        windows_ = std::make_unique<ApplicationWindows>();
        windows_->actions.Files().OpenLessonFile(folder_->filePath(QString::fromUtf8("cle/leçon.json")));
        RecordingWindow& reopened = windows_->recording;
        QVERIFY(reopened.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(reopened.HasSound() && !reopened.Reading(), 10000);
        QCOMPARE(reopened.FilePath(), folder_->filePath(QStringLiteral("cle/sons/la.wav")));
        QCOMPARE(reopened.Selection(), std::pair(0.25, 0.5));
        const RecordingWindow::Choices choices = reopened.CurrentChoices();
        QCOMPARE(choices.channel, 2);
        QCOMPARE(choices.view, 1);
        QCOMPARE(choices.unit, 1);
        QCOMPARE(choices.gainDecibels, -6.5);

        QVERIFY(QFile::remove(folder_->filePath(QStringLiteral("cle/sons/la.wav"))));
        windows_ = std::make_unique<ApplicationWindows>();
        windows_->actions.Files().OpenLessonFile(folder_->filePath(QString::fromUtf8("cle/leçon.json")));
        QCOMPARE(ParamRow(windows_->main, 3).field->text(), QStringLiteral("0,3"));
        QVERIFY(!windows_->recording.isVisible());
        QVERIFY(Named<QLabel>(windows_->main, "StatusLine")->text().endsWith(
            QString::fromUtf8(" Son réel introuvable : %1.").arg(folder_->filePath(QStringLiteral("cle/sons/la.wav")))));
        QVERIFY(dialogs_->errors.empty());
    }

    // Typed in its dialog, shown in the panel, kept in the file, printed on the report.
    void notesComeBackAndReachTheReport()
    {
        ShowMain(); // the panel's menu entry follows what is on the screen
        FileCommands& files = windows_->actions.Files();
        LessonNotesPanel& panel = files.NotesPanel();
        QVERIFY(!panel.isVisibleTo(&windows_->main));
        const QString notes = QString::fromUtf8("Écoutez d'abord l'entrée.\nPuis comparez H2 et H3.");
        {
            // Too long: refused in the dialog, which stays open; then a note that fits.
            ModalAnswers answers({[](QDialog& dialog) {
                                      Named<QPlainTextEdit>(dialog, "LessonNotesEdit")->setPlainText(QString(32768, QLatin1Char('x')));
                                      dialog.accept();
                                      QVERIFY(dialog.isVisible());
                                      QCOMPARE(Named<QLabel>(dialog, "LessonNotesWarning")->text(),
                                               QString::fromUtf8("La note fait 32768 caractères ; une leçon en garde au plus "
                                                                 "32767 : raccourcissez-la."));
                                      TypeNotes(QString(32767, QLatin1Char('x')))(dialog);
                                  }});
            Entry(windows_->main, QStringLiteral("LessonNotesEntry"))->trigger();
            QCOMPARE(answers.StepsLeft(), std::size_t{0});
            QCOMPARE(files.LessonNotes().size(), qsizetype{32767});
        }
        {
            ModalAnswers answers({TypeNotes(notes)});
            Entry(windows_->main, QStringLiteral("LessonNotesEntry"))->trigger();
            QCOMPARE(answers.StepsLeft(), std::size_t{0});
        }
        QVERIFY(panel.isVisibleTo(&windows_->main));
        QCOMPARE(Named<QPlainTextEdit>(panel, "LessonNotesText")->toPlainText(), notes);
        // Closed and shown again from "Affichage".
        QAction* shown = panel.toggleViewAction();
        QVERIFY(shown->isChecked());
        shown->trigger();
        QVERIFY(!panel.isVisibleTo(&windows_->main));
        shown->trigger();
        QVERIFY(panel.isVisibleTo(&windows_->main));
        {
            ModalAnswers answers({[](QDialog& dialog) { dialog.reject(); }});
            Entry(windows_->main, QStringLiteral("LessonNotesEntry"))->trigger();
        }
        QCOMPARE(files.LessonNotes(), notes); // "Annuler" keeps the note
        QCOMPARE(files.ReportNow().notes, notes);
        const QString path = folder_->filePath(QStringLiteral("notes.json"));
        files.SaveLessonFile(path);

        windows_ = std::make_unique<ApplicationWindows>();
        windows_->actions.Files().OpenLessonFile(path);
        QVERIFY(windows_->actions.Files().NotesPanel().isVisibleTo(&windows_->main));
        QCOMPARE(Named<QPlainTextEdit>(windows_->actions.Files().NotesPanel(), "LessonNotesText")->toPlainText(), notes);
        QCOMPARE(windows_->actions.Files().ReportNow().notes, notes);

        // Emptied: no key in the file, no panel.
        {
            ModalAnswers answers({TypeNotes(QString())});
            Entry(windows_->main, QStringLiteral("LessonNotesEntry"))->trigger();
        }
        QVERIFY(!windows_->actions.Files().NotesPanel().isVisibleTo(&windows_->main));
        windows_->actions.Files().SaveLessonFile(path);
        QVERIFY(!ReadAll(path).contains("\"notes\""));
        QVERIFY(dialogs_->errors.empty());
    }

    // In the window as the program opens it, 330 pixels wide, the panel docked would cover
    // "Paramètres": it floats beside the window, and docks once the window is wide, and floats
    // again when it is narrow again.
    void notesFloatBesideANarrowWindow()
    {
        TForm1& main = windows_->main;
        main.resize(330, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        FileCommands& files = windows_->actions.Files();
        files.SetLessonNotes(QStringLiteral("Une note."));
        LessonNotesPanel& panel = files.NotesPanel();
        QTRY_VERIFY(panel.isVisible());
        QVERIFY(panel.isFloating());
        QVERIFY(!panel.geometry().intersects(main.frameGeometry()));
        main.resize(1200, 700);
        QTRY_VERIFY(!panel.isFloating());
        QVERIFY(panel.isVisible());
        main.resize(330, 700);
        QTRY_VERIFY(panel.isFloating());
    }

private:
    void ShowMain()
    {
        windows_->main.resize(WindowSize);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
    }
};

QTEST_MAIN(LessonViewTest)
#include "test_lesson_view.moc"
