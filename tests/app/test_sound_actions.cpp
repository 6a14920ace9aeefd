// Guards listening as a person uses it, through a recording sound output in place of the
// device: "Écouter la sortie" must hand over exactly the samples and the rate of the son<n>.wav
// that "Créer le Wave" writes (after an apply and after a resample), "Écouter" / "Écouter
// modulé" exactly those of the note file, built off the GUI thread, its refusal still shown and
// a sound asked for meanwhile not replaced by it; "Entrée puis sortie" the input, a silence, the
// output; the status line must say what plays before it plays; "Arrêter" and Escape must stop
// only while a sound plays; "En boucle" must reach the output, also while playing; a request
// button must stop the sound; refusals (no device, a rate beyond the device) must show the
// French message and change nothing, neither the fields nor the sound already playing.
#include "harmonic_window/harmonic_window.hpp"
#include "sound/listening.hpp"
#include "main_window/main_window.hpp"
#include "widgets/row_controls.hpp"
#include "main_window/sound_actions.hpp"
#include "bench/param_set.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/recording_sound_output.hpp"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;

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

class SoundActionsTest : public QObject, private testing::OneWindow<TForm1> {
    Q_OBJECT

private slots:
    void init()
    {
        output_ = std::make_unique<testing::RecordingSoundOutput>(RateRange{1, 192000});
        OpenForm(Shown::No);
        actions_ = form_->findChild<SoundActions*>();
        QVERIFY(actions_ != nullptr);
    }
    void cleanup()
    {
        harmonics_.reset();
        CloseForm();
        output_.reset();
    }

    void entriesOfTheSoundMenu()
    {
        QCOMPARE(EntryTexts(*form_->soundMenu),
                 QStringList({QString::fromUtf8("Écouter l'entrée"), QString::fromUtf8("Écouter la sortie"),
                              QString::fromUtf8("Entrée puis sortie"), QString::fromUtf8("Arrêter"),
                              QString::fromUtf8("En boucle")}));
        QCOMPARE(actions_->stop->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(actions_->loop->isCheckable());
        QVERIFY(!actions_->loop->isChecked());
        // Escape is free for the windows while nothing plays.
        QVERIFY(!actions_->stop->isEnabled());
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
        form_->ParamRow(row::SamplingRate).field->setText(samplingRate);
        form_->ParamRow(row::ResamplingRate).field->setText(resamplingRate);
        resample ? form_->Resample() : form_->Apply();

        actions_->listenOutput->trigger();
        QCOMPARE(output_->started.size(), std::size_t{1});
        const SoundSequence heard = output_->started.back();
        QCOMPARE(heard.size(), std::size_t{1});
        const QString shown = form_->statusLabel->text(); // before the export says what it wrote
        form_->ExportSignal();
        const SoundClip written = WrittenClip(QDir(folder_->path()).filePath(QStringLiteral("son1.wav")));
        QCOMPARE(heard[0].rate, rate);
        QCOMPARE(written.rate, rate);
        QVERIFY(heard[0].samples == written.samples);
        QVERIFY(dialogs_->errors.empty());
        QVERIFY2(shown.startsWith(status), qPrintable(shown));
        QVERIFY2(shown.endsWith(QString::fromUtf8(" écrêté.")) || shown.endsWith(QString::fromUtf8(" écrêtés.")),
                 qPrintable(shown));
        QVERIFY(actions_->stop->isEnabled());
    }

    void inputThenOutput()
    {
        form_->ParamRow(row::ResamplingRate).field->setText(QStringLiteral("8000"));
        form_->Resample();
        actions_->inputThenOutput->trigger();
        QCOMPARE(output_->started.size(), std::size_t{1});
        const SoundSequence heard = output_->started.back();
        QCOMPARE(heard.size(), std::size_t{3});
        QCOMPARE(heard[0].rate, 44100);
        QCOMPARE(heard[1].samples, ByteStream(2 * 22050, 0));
        QCOMPARE(heard[2].rate, 8000);
        actions_->listenInput->trigger();
        QVERIFY(output_->started.back()[0].samples == heard[0].samples);
        QVERIFY(form_->statusLabel->text().startsWith(QString::fromUtf8("Écoute de l'entrée : ")));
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
        harmonics_ = std::make_unique<TForm4>();
        harmonics_->HarmonicRow(2).enable->setChecked(true);
        harmonics_->HarmonicRow(2).amplitude->setText(QStringLiteral("1,7")); // loud enough to clip
        (modulated ? harmonics_->modulatedListenButton : harmonics_->listenButton)->click();
        QTRY_COMPARE(output_->started.size(), std::size_t{1}); // built on another thread
        (modulated ? harmonics_->modulatedExportButton : harmonics_->exportButton)->click();
        const SoundClip written = WrittenClip(QDir(folder_->path()).filePath(QStringLiteral("note 1.wav")));
        const SoundClip heard = output_->started.back()[0];
        QCOMPARE(heard.rate, 44100);
        QVERIFY(heard.samples == written.samples);
        QVERIFY(written.fullScale > 0);
        QVERIFY(dialogs_->errors.empty());
        QVERIFY(form_->statusLabel->text().startsWith(
            QString::fromUtf8(modulated ? "Écoute de la note modulée : " : "Écoute de la note : ")));
    }

    // The note is built away from the window: its refusal arrives later, in the error box, and a
    // sound asked for meanwhile wins over it.
    void noteBuiltLater()
    {
        harmonics_ = std::make_unique<TForm4>();
        harmonics_->HarmonicRow(1).frequency->setText(QStringLiteral("0,1")); // no whole period in the note
        harmonics_->listenButton->click();
        QTRY_COMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY(output_->started.empty());

        harmonics_->HarmonicRow(1).frequency->setText(QStringLiteral("220"));
        form_->Apply();
        harmonics_->listenButton->click();
        actions_->listenOutput->trigger();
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
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->Apply();
        actions_->listenOutput->trigger();
        QVERIFY(output_->Playing());
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QVERIFY(!output_->Playing());
        QCOMPARE(form_->statusLabel->text(), QString::fromUtf8("Écoute arrêtée."));
        QVERIFY(!actions_->stop->isEnabled());
        // With nothing playing, Escape reaches nothing of ours.
        const int stops = output_->stops;
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QCOMPARE(output_->stops, stops);
        // The sound that ends by itself frees the entry too.
        actions_->listenInput->trigger();
        QVERIFY(actions_->stop->isEnabled());
        output_->ReachEnd();
        QVERIFY(!actions_->stop->isEnabled());
    }

    void loopReachesTheOutputWhilePlaying()
    {
        form_->Apply();
        actions_->loop->setChecked(true);
        actions_->listenOutput->trigger();
        QVERIFY(output_->Looping());
        QVERIFY(form_->statusLabel->text().endsWith(QString::fromUtf8(", en boucle.")));
        output_->ReachEnd();
        QVERIFY(output_->Playing());
        actions_->loop->setChecked(false);
        output_->ReachEnd();
        QVERIFY(!output_->Playing());
    }

    void requestButtonStopsTheSound()
    {
        form_->show();
        form_->Apply();
        actions_->listenOutput->trigger();
        form_->applyButton->click();
        QVERIFY(!output_->Playing());
        QVERIFY(dialogs_->errors.empty());
    }

    void noDeviceChangesNothing()
    {
        output_.reset();
        output_ = std::make_unique<testing::RecordingSoundOutput>(RateRange{1, 192000}, false);
        form_->Apply();
        const QString typed = QStringLiteral("8000,5"); // a reading would make it "8000"
        form_->ParamRow(row::SamplingRate).field->setText(typed);
        harmonics_ = std::make_unique<TForm4>();
        harmonics_->HarmonicRow(1).amplitude->setText(QStringLiteral("0,10")); // a reading writes "0,1"
        for (QAction* entry : {actions_->listenInput, actions_->listenOutput, actions_->inputThenOutput})
            entry->trigger();
        harmonics_->listenButton->click();
        QCOMPARE(dialogs_->errors,
                 std::vector<std::string>(4, "Aucune sortie son n'est disponible sur cet ordinateur."));
        QVERIFY(output_->started.empty());
        QCOMPARE(form_->ParamRow(row::SamplingRate).field->text(), typed);
        QCOMPARE(harmonics_->HarmonicRow(1).amplitude->text(), QStringLiteral("0,10"));
    }

    void rateBeyondTheDeviceKeepsTheSoundPlaying()
    {
        output_.reset();
        output_ = std::make_unique<testing::RecordingSoundOutput>(RateRange{8000, 48000});
        form_->Apply();
        actions_->listenOutput->trigger();
        form_->ParamRow(row::SamplingRate).field->setText(QStringLiteral("96000"));
        actions_->listenOutput->trigger();
        QCOMPARE(dialogs_->errors,
                 std::vector<std::string>{"Ce son ne peut pas être joué : sa fréquence d'échantillonnage (96000 Hz) "
                                          "dépasse la plus haute que la sortie son accepte (48000 Hz)."});
        QCOMPARE(output_->started.size(), std::size_t{1});
        QVERIFY(output_->Playing());
    }

private:
    std::unique_ptr<testing::RecordingSoundOutput> output_;
    std::unique_ptr<TForm4> harmonics_;
    SoundActions* actions_ = nullptr;
};

QTEST_MAIN(SoundActionsTest)
#include "test_sound_actions.moc"
