// Guards listening as a person uses it, through a recording sound output in place of the
// device: "Écouter la sortie" must hand over exactly the samples and the rate of the son<n>.wav
// that "Créer le Wave" writes (after an apply and after a resample), "Écouter" / "Écouter
// modulé" exactly those of the note file, built off the GUI thread, its refusal still shown and
// a sound asked for meanwhile not replaced by it; "Entrée puis sortie" the input, a silence, the
// output, at one level that clips neither; the status line of the window that asked must say
// what plays, at which level, before it plays; "Arrêter" and Escape must stop
// only while a sound plays; "En boucle" must reach the output, also while playing; a request
// button must stop the sound; refusals (no device, a rate beyond the device) must show the
// French message and change nothing, neither the fields nor the sound already playing.
#include "harmonic_window/harmonic_window.hpp"
#include "sound/listening.hpp"
#include "main_window/main_window.hpp"
#include "shell/application.hpp"
#include "widgets/row_controls.hpp"
#include "bench/param_set.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"
#include "support/recording_sound_output.hpp"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

// The data bytes and rate of a WAV file the program wrote.
SoundClip WrittenClip(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return ClipOfStream(ByteStream(bytes.begin(), bytes.end()));
}

QStringList EntryTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&'));
    }
    return texts;
}

} // namespace

class SoundActionsTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        PrepareProgram();
        output_ = std::make_unique<testing::RecordingSoundOutput>(RateRange{1, 192000});
        windows_ = std::make_unique<ApplicationWindows>();
        form_ = &windows_->main;
    }
    void cleanup()
    {
        harmonics_.reset();
        windows_.reset();
        output_.reset();
        ForgetProgram();
    }

    void entriesOfTheSoundMenu()
    {
        QCOMPARE(EntryTexts(*Menu(*form_, "SoundMenu")),
                 QStringList({QString::fromUtf8("Écouter l'entrée"), QString::fromUtf8("Écouter la sortie"),
                              QString::fromUtf8("Entrée puis sortie"), QString::fromUtf8("Écouter le micro"),
                              QString::fromUtf8("Arrêter"),
                              QString::fromUtf8("En boucle"), QString::fromUtf8("Écouter en continu")}));
        QCOMPARE(Entry(*form_, "StopSoundEntry")->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(Entry(*form_, "LoopEntry")->isCheckable());
        QVERIFY(!Entry(*form_, "LoopEntry")->isChecked());
        QVERIFY(Entry(*form_, "ContinuousEntry")->isCheckable());
        QVERIFY(!Entry(*form_, "ContinuousEntry")->isChecked());
        // Escape is free for the windows while nothing plays.
        QVERIFY(!Entry(*form_, "StopSoundEntry")->isEnabled());
    }

    void outputIsTheExportedFile_data()
    {
        QTest::addColumn<bool>("resample");
        QTest::addColumn<QString>("samplingRate");
        QTest::addColumn<QString>("resamplingRate");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("status");
        QTest::newRow("apply") << false << "22050" << "44100" << 22050
                               << QString::fromUtf8("Écoute de la sortie : 2,97 s à 22050 Hz, 65536 échantillons, ");
        QTest::newRow("resample") << true << "44100" << "8000" << 8000
                                  << QString::fromUtf8("Écoute de la sortie : 8,19 s à 8000 Hz, 65536 échantillons ");
    }
    void outputIsTheExportedFile()
    {
        QFETCH(bool, resample);
        QFETCH(QString, samplingRate);
        QFETCH(QString, resamplingRate);
        QFETCH(int, rate);
        QFETCH(QString, status);
        ParamRow(*form_, row::SamplingRate).field->setText(samplingRate);
        ParamRow(*form_, row::ResamplingRate).field->setText(resamplingRate);
        resample ? form_->Resample() : form_->Apply();

        Entry(*form_, "ListenOutputEntry")->trigger();
        QCOMPARE(output_->started.size(), std::size_t{1});
        const SoundSequence heard = output_->started.back();
        QCOMPARE(heard.size(), std::size_t{1});
        const QString shown = Named<QLabel>(*form_, "StatusLine")->text(); // before the export says what it wrote
        form_->ExportSignal();
        const SoundClip written = WrittenClip(QDir(folder_->path()).filePath(QStringLiteral("son1.wav")));
        QCOMPARE(heard[0].rate, rate);
        QCOMPARE(written.rate, rate);
        QVERIFY(heard[0].samples == written.samples);
        QVERIFY(dialogs_->errors.empty());
        QVERIFY2(shown.startsWith(status), qPrintable(shown));
        QVERIFY2(shown.endsWith(QString::fromUtf8(" écrêté.")) || shown.endsWith(QString::fromUtf8(" écrêtés.")),
                 qPrintable(shown));
        QVERIFY(Entry(*form_, "StopSoundEntry")->isEnabled());
    }

    void inputThenOutput()
    {
        ParamRow(*form_, row::ResamplingRate).field->setText(QStringLiteral("8000"));
        form_->Resample();
        Entry(*form_, "InputThenOutputEntry")->trigger();
        QCOMPARE(output_->started.size(), std::size_t{1});
        const SoundSequence heard = output_->started.back();
        QCOMPARE(heard.size(), std::size_t{3});
        QCOMPARE(heard[0].rate, 44100);
        QCOMPARE(heard[1].samples, ByteStream(2 * 22050, 0));
        QCOMPARE(heard[2].rate, 8000);
        // The defaults reach 3,2 V: both halves are brought under full scale by one level, said once.
        QCOMPARE(heard[0].fullScale, 0);
        QCOMPARE(heard[2].fullScale, 0);
        QString line = Named<QLabel>(*form_, "StatusLine")->text();
        QVERIFY2(line.endsWith(QString::fromUtf8(" dB pour que rien ne soit écrêté, le même pour les deux.")), qPrintable(line));
        Entry(*form_, "ListenInputEntry")->trigger();
        QVERIFY(output_->started.back()[0].samples == heard[0].samples);
        line = Named<QLabel>(*form_, "StatusLine")->text();
        QVERIFY2(QRegularExpression(QString::fromUtf8("^Écoute de l'entrée : .*, aucun écrêté ; niveau d'écoute −\\d+,\\d+ dB pour que rien ne soit écrêté\\.$"))
                     .match(line).hasMatch(), qPrintable(line));
    }

    void noteIsTheExportedNote_data()
    {
        QTest::addColumn<bool>("modulated");
        QTest::newRow("plain") << false;
        QTest::newRow("modulated") << true;
    }
    void noteIsTheExportedNote()
    {
        QFETCH(bool, modulated);
        TForm4& harmonics = windows_->harmonics;
        HarmonicRow(harmonics, 2).enable->setChecked(true);
        HarmonicRow(harmonics, 2).amplitude->setText(QStringLiteral("1,7")); // loud enough to clip
        const QString mainLine = Named<QLabel>(*form_, "StatusLine")->text();
        (modulated ? Named<QPushButton>(harmonics, "ModulatedListenButton") : Named<QPushButton>(harmonics, "ListenButton"))->click();
        QTRY_COMPARE(output_->started.size(), std::size_t{1}); // built on another thread
        // Said in the window that asked for it, which may cover the main one.
        QVERIFY(Named<QLabel>(harmonics, "StatusLine")->text().startsWith(
            QString::fromUtf8(modulated ? "Écoute de la note modulée : " : "Écoute de la note : ")));
        QCOMPARE(Named<QLabel>(*form_, "StatusLine")->text(), mainLine);
        (modulated ? Named<QPushButton>(harmonics, "Button4") : Named<QPushButton>(harmonics, "Button3"))->click();
        const SoundClip written = WrittenClip(QDir(folder_->path()).filePath(QStringLiteral("note 1.wav")));
        const SoundClip heard = output_->started.back()[0];
        QCOMPARE(heard.rate, 44100);
        QVERIFY(heard.samples == written.samples);
        QVERIFY(written.fullScale > 0);
        QVERIFY(dialogs_->errors.empty());
        Entry(*form_, "StopSoundEntry")->trigger();
        QCOMPARE(Named<QLabel>(harmonics, "StatusLine")->text(), QString::fromUtf8("Écoute arrêtée."));
    }

    // The note is built away from the window: its refusal arrives later, in the error box, and a
    // sound asked for meanwhile wins over it.
    void noteBuiltLater()
    {
        harmonics_ = std::make_unique<TForm4>();
        HarmonicRow(*harmonics_, 1).frequency->setText(QStringLiteral("0,1")); // no whole period in the note
        Named<QPushButton>(*harmonics_, "ListenButton")->click();
        QTRY_COMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY(output_->started.empty());

        HarmonicRow(*harmonics_, 1).frequency->setText(QStringLiteral("220"));
        form_->Apply();
        Named<QPushButton>(*harmonics_, "ListenButton")->click();
        Entry(*form_, "ListenOutputEntry")->trigger();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents(); // the note's end reaches the listening
        QCOMPARE(output_->started.size(), std::size_t{1});
        QCOMPARE(output_->started.back()[0].SampleCount(), 65536);
        QVERIFY(output_->Playing());
    }

    void stopAndEscape()
    {
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
        form_->Apply();
        Entry(*form_, "ListenOutputEntry")->trigger();
        QVERIFY(output_->Playing());
        QTest::keyClick(form_, Qt::Key_Escape);
        QVERIFY(!output_->Playing());
        QCOMPARE(Named<QLabel>(*form_, "StatusLine")->text(), QString::fromUtf8("Écoute arrêtée."));
        QVERIFY(!Entry(*form_, "StopSoundEntry")->isEnabled());
        // With nothing playing, Escape reaches nothing of ours.
        const int stops = output_->stops;
        QTest::keyClick(form_, Qt::Key_Escape);
        QCOMPARE(output_->stops, stops);
        // The sound that ends by itself frees the entry too.
        Entry(*form_, "ListenInputEntry")->trigger();
        QVERIFY(Entry(*form_, "StopSoundEntry")->isEnabled());
        output_->ReachEnd();
        QVERIFY(!Entry(*form_, "StopSoundEntry")->isEnabled());
    }

    void loopReachesTheOutputWhilePlaying()
    {
        form_->Apply();
        Entry(*form_, "LoopEntry")->setChecked(true);
        Entry(*form_, "ListenOutputEntry")->trigger();
        QVERIFY(output_->Looping());
        QVERIFY(Named<QLabel>(*form_, "StatusLine")->text().endsWith(QString::fromUtf8(", en boucle.")));
        output_->ReachEnd();
        QVERIFY(output_->Playing());
        Entry(*form_, "LoopEntry")->setChecked(false);
        output_->ReachEnd();
        QVERIFY(!output_->Playing());
    }

    void requestButtonStopsTheSound()
    {
        form_->show();
        form_->Apply();
        Entry(*form_, "ListenOutputEntry")->trigger();
        Named<QPushButton>(*form_, "Button1")->click();
        QVERIFY(!output_->Playing());
        QVERIFY(dialogs_->errors.empty());
    }

    void noDeviceChangesNothing()
    {
        output_.reset();
        output_ = std::make_unique<testing::RecordingSoundOutput>(RateRange{1, 192000}, false);
        form_->Apply();
        const QString typed = QStringLiteral("8000,5"); // a reading would make it "8000"
        ParamRow(*form_, row::SamplingRate).field->setText(typed);
        harmonics_ = std::make_unique<TForm4>();
        HarmonicRow(*harmonics_, 1).amplitude->setText(QStringLiteral("0,10")); // a reading writes "0,1"
        for (QAction* entry : {Entry(*form_, "ListenInputEntry"), Entry(*form_, "ListenOutputEntry"), Entry(*form_, "InputThenOutputEntry")})
            entry->trigger();
        Named<QPushButton>(*harmonics_, "ListenButton")->click();
        QCOMPARE(dialogs_->errors,
                 std::vector<std::string>(4, "Aucune sortie son n'est disponible sur cet ordinateur."));
        QVERIFY(output_->started.empty());
        QCOMPARE(ParamRow(*form_, row::SamplingRate).field->text(), typed);
        QCOMPARE(HarmonicRow(*harmonics_, 1).amplitude->text(), QStringLiteral("0,10"));
    }

    void rateBeyondTheDeviceKeepsTheSoundPlaying()
    {
        output_.reset();
        output_ = std::make_unique<testing::RecordingSoundOutput>(RateRange{8000, 48000});
        form_->Apply();
        Entry(*form_, "ListenOutputEntry")->trigger();
        ParamRow(*form_, row::SamplingRate).field->setText(QStringLiteral("96000"));
        Entry(*form_, "ListenOutputEntry")->trigger();
        QCOMPARE(dialogs_->errors,
                 std::vector<std::string>{"Ce son ne peut pas être joué : sa fréquence d'échantillonnage (96000 Hz) "
                                          "dépasse la plus haute que la sortie son accepte (48000 Hz)."});
        QCOMPARE(output_->started.size(), std::size_t{1});
        QVERIFY(output_->Playing());
    }

private:
    std::unique_ptr<testing::RecordingSoundOutput> output_;
    TForm1* form_ = nullptr; // the main window of windows_
    std::unique_ptr<TForm4> harmonics_;
};

QTEST_MAIN(SoundActionsTest)
#include "test_sound_actions.moc"
