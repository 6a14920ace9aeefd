// Guards "Son réel" as a teacher uses it: a file opened from "Fichier" (Ctrl+Maj+O) is read off
// the window's thread and shown with its format and full scale; a note's fundamental is named and
// the curve's harmonics raise its THD after the curve; the gain moves what enters the curve; a
// selection dragged with the mouse is followed by the other views as it moves; a
// file that is not sound says why in the error box and leaves the window as it was; the
// processed sound is written at the file's rate, numbered in the sound folder without replacing an
// earlier export; the selection heard before then after the curve, alternating in a loop whose
// control follows the Son menu's; every control has a name a person would say.
#include "shell/application.hpp"
#include "support/modal_answers.hpp"
#include "support/named_controls.hpp"
#include "support/recording_sound_output.hpp"
#include "support/program_windows.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <qcustomplot.h>
#include <QtTest>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

// One second of a 220 Hz note with weak harmonics, at 0,25 of full scale.
void WriteNote(const QString& path, int rate)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    QVERIFY(out != nullptr);
    std::vector<float> frames(2 * static_cast<std::size_t>(rate));
    for (int i = 0; i < rate; ++i) {
        const double t = static_cast<double>(i) / rate;
        const float v = static_cast<float>(0.25 * std::sin(2 * std::numbers::pi * 220 * t) +
                                           0.01 * std::sin(2 * std::numbers::pi * 440 * t));
        frames[2 * static_cast<std::size_t>(i)] = v;
        frames[2 * static_cast<std::size_t>(i) + 1] = v;
    }
    sf_writef_float(out, frames.data(), rate);
    sf_close(out);
}

} // namespace

class RecordingWindowTest : public QObject, private ProgramWindows {
    Q_OBJECT

private slots:
    void init() { OpenWindows(); }
    void cleanup() { CloseWindows(); }

    void entryAndNames()
    {
        QAction* entry = windows_->actions.Entry(QStringLiteral("OpenRecordingEntry"));
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        RecordingWindow& window = windows_->recording;
        QCOMPARE(window.windowTitle(), QStringLiteral("Son réel"));
        for (const char* name : {"ChannelBox", "InputGainBox", "CurveViewBox", "SpectrumUnitBox", "SelectionStartBox",
                                 "SelectionLengthBox", "SpectrogramWindowBox", "SpectrogramOverlapBox"})
            QVERIFY2(!Named<QWidget>(window, name)->accessibleName().isEmpty(), name);
        for (const char* name : {"EnvelopePlot", "SelectionSpectrum", "Spectrogram", "RecordingStatus"})
            QVERIFY2(!Named<QWidget>(window, name)->accessibleName().isEmpty(), name);
    }

    void noteBeforeAndAfterTheCurve()
    {
        const QString path = folder_->filePath(QStringLiteral("note.wav"));
        WriteNote(path, 44100);
        RecordingWindow& window = windows_->recording;
        window.show();
        window.Open(path);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Reading(), 10000);
        QVERIFY(window.HasSound());
        QVERIFY2(dialogs_->errors.empty(), dialogs_->errors.empty() ? "" : dialogs_->errors.front().c_str());
        const QString file = Named<QLabel>(window, "SoundFileLabel")->text();
        QVERIFY2(file.contains(QStringLiteral("WAV, 16 bits")) && file.contains(QStringLiteral("stéréo")), qPrintable(file));
        QVERIFY2(file.contains(QStringLiteral("Pleine échelle = ±1,6 V")), qPrintable(file));
        window.SetSelection(0.2, 0.5);
        const QString analysis = window.AnalysisText();
        QVERIFY2(analysis.startsWith(QStringLiteral("Fondamental 220")), qPrintable(analysis));
        // 0,01/0,25 = 4 % of second harmonic before; the default curve adds its own after.
        QVERIFY2(analysis.contains(QStringLiteral("Avant la courbe : THD_F 4 %")), qPrintable(analysis));
        const qsizetype after = analysis.indexOf(QStringLiteral("après : THD_F "));
        QVERIFY(after > 0);
        const double thdAfter = QLocale(QLocale::French).toDouble(analysis.mid(after + 14).section(QLatin1Char(' '), 0, 0));
        QVERIFY2(thdAfter > 4.5, qPrintable(analysis));

        // +12 dB in front of the curve: more distortion after it.
        Named<QDoubleSpinBox>(window, "InputGainBox")->setValue(12);
        QTRY_VERIFY(window.AnalysisText() != analysis);
        const QString louder = window.AnalysisText();
        const qsizetype at = louder.indexOf(QStringLiteral("après : THD_F "));
        QVERIFY(QLocale(QLocale::French).toDouble(louder.mid(at + 14).section(QLatin1Char(' '), 0, 0)) > thdAfter);
    }

    // A file dropped on the main window opens in "Son réel".
    void droppedOnTheMainWindow()
    {
        const QString path = folder_->filePath(QStringLiteral("dropped.wav"));
        WriteNote(path, 8000);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        TForm1& main = windows_->main;
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &drop);
        QVERIFY(windows_->recording.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!windows_->recording.Reading(), 10000);
        QVERIFY(windows_->recording.HasSound());
        QVERIFY(Named<QLabel>(windows_->recording, "SoundFileLabel")->text().contains(QStringLiteral("8 000 Hz")) ||
                Named<QLabel>(windows_->recording, "SoundFileLabel")->text().contains(QString::fromUtf8("8\u202F000 Hz")));
        delete data;
    }

    void notSoundSaysWhy()
    {
        const QString path = folder_->filePath(QStringLiteral("notes.wav"));
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("pas un son");
        text.close();
        RecordingWindow& window = windows_->recording;
        window.Open(path);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Reading(), 10000);
        QTRY_COMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(dialogs_->errors.front()).contains(QStringLiteral("« notes.wav » n'est pas un son")),
                 dialogs_->errors.front().c_str());
        QVERIFY(!window.HasSound());
        QVERIFY(!Named<QAbstractButton>(window, "ListenSelectionButton")->isEnabled());
    }

    // A selection dragged with the mouse is followed by the other views as it moves, and the
    // arrow keys move it by a tenth of its length.
    void selectionDraggedAndMovedByKeys()
    {
        const QString path = folder_->filePath(QStringLiteral("note.wav"));
        WriteNote(path, 8000);
        RecordingWindow& window = windows_->recording;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Open(path);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Reading(), 10000);
        auto* envelope = Named<QWidget>(window, "EnvelopePlot");
        auto* plot = envelope->findChild<QCustomPlot*>();
        QVERIFY(plot != nullptr);
        plot->replot();
        const auto at = [plot](double seconds) {
            return QPointF(plot->xAxis->coordToPixel(seconds), plot->axisRect()->center().y());
        };
        const auto send = [plot](QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
            QMouseEvent event(type, p, plot->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(plot, &event);
        };
        auto* start = Named<QDoubleSpinBox>(window, "SelectionStartBox");
        auto* length = Named<QDoubleSpinBox>(window, "SelectionLengthBox");
        const double pixel = 1 / (plot->xAxis->coordToPixel(1) - plot->xAxis->coordToPixel(0)); // s
        send(QEvent::MouseButtonPress, at(0.1), Qt::LeftButton);
        send(QEvent::MouseMove, at(0.4), Qt::LeftButton);
        // Still held: the spectrum's view follows already.
        QTRY_VERIFY(std::fabs(length->value() - 0.3) < 2 * pixel);
        send(QEvent::MouseMove, at(0.6), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(0.6), Qt::NoButton);
        QTRY_VERIFY(std::fabs(length->value() - 0.5) < 2 * pixel);
        QVERIFY(std::fabs(start->value() - 0.1) < 2 * pixel);
        QVERIFY2(window.AnalysisText().startsWith(QStringLiteral("Fondamental 220")), qPrintable(window.AnalysisText()));

        const double before = start->value();
        QTest::keyClick(envelope, Qt::Key_Right);
        QTRY_VERIFY(std::fabs(start->value() - (before + length->value() / 10)) < 1e-3);
        QTest::keyClick(envelope, Qt::Key_Right, Qt::ShiftModifier);
        QTRY_VERIFY(length->value() > 0.5 + 0.04);
    }

    // Proposed in the sound folder after the highest number there, so that nothing earlier is
    // replaced; another name is written where it is typed. Both at the file's rate and length.
    void processedSoundExported()
    {
        const QString path = folder_->filePath(QStringLiteral("note.wav"));
        WriteNote(path, 22050);
        QFile earlier(folder_->filePath(QStringLiteral("son traité 3.wav")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        RecordingWindow& window = windows_->recording;
        window.show();
        window.Open(path);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Reading(), 10000);
        QVERIFY(QDir().mkpath(folder_->filePath(QStringLiteral("ailleurs"))));
        const struct {
            QString folder;  // gone to in the dialog; empty: the proposed name kept
            QString typed;
            QString written; // relative to the temporary folder
        } cases[] = {
            {QString(), QString(), QStringLiteral("son traité 4.wav")},
            {QString(), QString(), QStringLiteral("son traité 5.wav")},
            {folder_->filePath(QStringLiteral("ailleurs")), QStringLiteral("guitare"), QStringLiteral("ailleurs/guitare.wav")},
        };
        for (const auto& c : cases) {
            ModalAnswers answers({[&c](QDialog& dialog) {
                QLineEdit* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(field != nullptr);
                if (!c.folder.isEmpty()) {
                    qobject_cast<QFileDialog*>(&dialog)->setDirectory(c.folder);
                    field->setText(c.typed);
                }
                QTest::keyClick(field, Qt::Key_Return);
            }});
            Named<QAbstractButton>(window, "ExportProcessedButton")->click();
            QCOMPARE(answers.StepsLeft(), std::size_t{0});
            const QString written = folder_->filePath(c.written);
            SF_INFO info{};
            SNDFILE* file = sf_open(written.toLocal8Bit().constData(), SFM_READ, &info);
            QVERIFY2(file != nullptr, qPrintable(written + QLatin1Char(' ') + window.StatusText()));
            sf_close(file);
            QCOMPARE(info.samplerate, 22050);
            QCOMPARE(info.frames, sf_count_t{22050});
            QVERIFY2(window.StatusText().contains(QFileInfo(written).fileName()), qPrintable(window.StatusText()));
        }
        QCOMPARE(QFileInfo(folder_->filePath(QStringLiteral("son traité 3.wav"))).size(), qint64{0});
    }

    // The selection before then after the curve, at one level; in a loop ("En boucle" here or in
    // the Son menu, which follow each other) the two alternate with the same pause between each.
    void listenedBeforeAndAfter_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("clips");
        QTest::newRow("once") << false << 3;
        QTest::newRow("A/B in a loop") << true << 4;
    }
    void listenedBeforeAndAfter()
    {
        QFETCH(bool, loop);
        QFETCH(int, clips);
        RecordingSoundOutput output;
        const QString path = folder_->filePath(QStringLiteral("note.wav"));
        WriteNote(path, 8000);
        RecordingWindow& window = windows_->recording;
        window.show();
        window.Open(path);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Reading(), 10000);
        window.SetSelection(0.25, 0.5);
        QAction* menuLoop = windows_->actions.Entry(QStringLiteral("LoopEntry"));
        Named<QAbstractButton>(window, "RecordingLoopBox")->setChecked(loop);
        QCOMPARE(menuLoop->isChecked(), loop);
        QCOMPARE(output.Looping(), loop);
        Named<QAbstractButton>(window, "ListenSelectionButton")->click();
        QCOMPARE(output.started.size(), std::size_t{1});
        const SoundSequence& played = output.started.front();
        QCOMPARE(static_cast<int>(played.size()), clips);
        QCOMPARE(played[0].SampleCount(), 4000);
        QCOMPARE(played[2].SampleCount(), 4000);
        QCOMPARE(played[0].gain, played[2].gain);
        QVERIFY(played[1].SampleCount() > 0);
        if (loop)
            QCOMPARE(played[3].SampleCount(), played[1].SampleCount());
        QVERIFY(Named<QAbstractButton>(window, "RecordingStopButton")->isEnabled());
        Named<QAbstractButton>(window, "RecordingStopButton")->click();
        QVERIFY(!output.Playing());
        // And back from the menu.
        menuLoop->setChecked(!loop);
        QCOMPARE(Named<QAbstractButton>(window, "RecordingLoopBox")->isChecked(), !loop);
    }
};

QTEST_MAIN(RecordingWindowTest)
#include "test_recording_window.moc"
