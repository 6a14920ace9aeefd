// Plays through a real sound server with a null output and records what leaves it: guards
// against a sound layer that hands the device other samples than "Créer le Wave" writes
// (wrong bytes, wrong rate, a lost or repeated stretch, the sink started on the wrong format),
// one that never ends or never says so, a loop with a gap or a missing pass, one that stays
// silent after the sound server restarts, at once or after longer than Qt Multimedia waits for
// it, or fails without a word while it is away, and a sound player process that plays on after
// "Arrêter", ignores "En boucle" or is left running. The server is
// Debian's pulseaudio, started by the test in a private runtime folder (as root it needs -n and
// explicit modules); the test skips, saying why, only where that server cannot start.
#include "sound/listening.hpp"
#include "main_window/main_window.hpp"
#include "shell/application.hpp"
#include "sound/qt_sound_output.hpp"
#include "widgets/row_controls.hpp"
#include "bench/bench_sounds.hpp"
#include "bench/param_set.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"
#include "support/private_sound_server.hpp"
#include "wave/sound_clip.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

constexpr int RecordingRate = 44100;  // the null sink's own rate: samples at it pass unchanged
constexpr int SampleTolerance = 2;    // 16-bit units lost to the mono-stereo-mono mixing at most
constexpr std::size_t AnchorSamples = 512; // a stretch of the sound found at one place in the recording
// The monitor drops the first fragment it records once a sound starts (20 ms at parec's latency,
// the same with pacat as the player): the recording may begin up to this many samples late.
constexpr std::size_t RecorderLostStart = 2205; // 50 ms

PrivateSoundServer* server = nullptr;

// parec on the null sink's monitor, 16-bit mono at RecordingRate, into a file.
class Recorder {
public:
    explicit Recorder(const QString& file)
    {
        recorder_.setStandardOutputFile(file);
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("-d"), QStringLiteral("null.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=%1").arg(RecordingRate), QStringLiteral("--latency-msec=20")});
        started_ = recorder_.waitForStarted(5000);
        QTest::qWait(500); // connected and recording before the sound starts
    }
    bool Started() const { return started_; }
    void Finish()
    {
        QTest::qWait(500); // the device's last buffer reaches the monitor
        recorder_.terminate();
        recorder_.waitForFinished(5000);
    }

private:
    QProcess recorder_;
    bool started_ = false;
};

std::vector<short> Samples(const ByteStream& bytes)
{
    std::vector<short> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

ByteStream FileBytes(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return ByteStream(bytes.begin(), bytes.end());
}

bool Same(short a, short b)
{
    return std::abs(a - b) <= SampleTolerance;
}

// Where samples [first, first + count) of `played` stand in `recorded`.
std::optional<std::size_t> Find(const std::vector<short>& recorded, const std::vector<short>& played,
                                std::size_t first, std::size_t count)
{
    for (std::size_t at = 0; at + count <= recorded.size(); ++at) {
        std::size_t i = 0;
        while (i < count && Same(recorded[at + i], played[first + i]))
            ++i;
        if (i == count)
            return at;
    }
    return std::nullopt;
}

// Follows `played` from sample `first` through `recorded` from `at`, every sample in order. Only
// silence may come between two samples: the server fills with it when the program is late (an
// underrun on a loaded machine), which costs time but changes no sample. Returns the index of
// the first played sample not found, and counts the silent samples skipped.
std::size_t Follow(const std::vector<short>& recorded, std::size_t at, const std::vector<short>& played,
                   std::size_t first, std::size_t& silence)
{
    std::size_t i = first;
    while (i < played.size() && at < recorded.size()) {
        if (Same(recorded[at], played[i])) {
            ++i;
        } else if (recorded[at] == 0) {
            ++silence;
        } else {
            break;
        }
        ++at;
    }
    return i;
}

// The normalized cross-correlation of `recorded` from `at` with `expected`, over `count` samples.
double Correlation(const std::vector<short>& recorded, std::size_t at, const std::vector<double>& expected,
                   std::size_t count)
{
    double product = 0.0;
    double recordedEnergy = 0.0;
    double expectedEnergy = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double r = recorded[at + i];
        product += r * expected[i];
        recordedEnergy += r * r;
        expectedEnergy += expected[i] * expected[i];
    }
    return recordedEnergy > 0.0 && expectedEnergy > 0.0 ? product / std::sqrt(recordedEnergy * expectedEnergy) : 0.0;
}

// Said while the output does not answer and is tried again.
const QString WaitingText = QString::fromUtf8(
    "La sortie son ne répond pas : nouvel essai pendant quelques secondes (le serveur son redémarre peut-être)…");

// Said when the wait is over and no output has answered.
const QString NoAnswerText =
    QString::fromUtf8("Aucune sortie son ne répond. Vérifiez le son de l'ordinateur, puis relancez l'écoute.");

// The sound player processes this test program has started and that still run, read from
// /proc ("comm" holds the first 15 characters of a program's name).
std::vector<int> Players()
{
    std::vector<int> players;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (pid.toInt() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the name may hold spaces, the last ')' closes it.
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1).startsWith("distorsia-sound") && rest.size() > 1 && rest[1] == self)
            players.push_back(pid.toInt());
    }
    return players;
}

// Two tones whose sum never repeats within the sound: a stretch of it is found at one place only.
void UnrepeatingTones(TForm1& form)
{
    ParamRow(form, row::Frequency1).field->setText(QStringLiteral("441,37"));
    ParamRow(form, row::Frequency2).field->setText(QStringLiteral("659,83"));
}

} // namespace

class SoundDeviceTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        if (!server->Failure().empty())
            QSKIP(("no private sound server: " + server->Failure()).c_str());
        PrepareProgram();
        windows_ = std::make_unique<ApplicationWindows>();
        form_ = &windows_->main;
        QVERIFY2(SoundListening().Output().Available(), "the null sink is not seen as a sound output");
    }
    void cleanup()
    {
        SoundListening().Stop();
        windows_.reset();
        ForgetProgram();
    }

    // The recording of "Écouter la sortie" holds son1.wav of the same parameters, in order.
    void outputMatchesTheExportedFile()
    {
        UnrepeatingTones(*form_);
        form_->Apply();
        Recorder recorder(folder_->filePath(QStringLiteral("recording.raw")));
        QVERIFY(recorder.Started());
        QSignalSpy ended(&SoundListening(), &Listening::PlayingChanged);
        QElapsedTimer click;
        click.start();
        Entry(*form_, "ListenOutputEntry")->trigger();
        const double built = static_cast<double>(click.nsecsElapsed()) / 1e6;
        QVERIFY2(dialogs_->errors.empty(), dialogs_->errors.empty() ? "" : dialogs_->errors.front().c_str());
        QVERIFY(SoundListening().Playing());
        QTRY_VERIFY_WITH_TIMEOUT(!SoundListening().Playing(), 15000);
        recorder.Finish();
        if (auto* device = qobject_cast<QtSoundOutput*>(&SoundListening().Output()))
            qInfo("click to first samples handed to the server: %.1f ms (%.1f ms building the sound)",
                  built + device->FirstBytesDelay(), built);

        form_->ExportSignal();
        const SoundClip written = ClipOfStream(FileBytes(folder_->filePath(QStringLiteral("son1.wav"))));
        QCOMPARE(written.rate, RecordingRate);
        const std::vector<short> samples = Samples(written.samples);
        const std::vector<short> recorded = Samples(FileBytes(folder_->filePath(QStringLiteral("recording.raw"))));
        const std::optional<std::size_t> anchor = Find(recorded, samples, RecorderLostStart, AnchorSamples);
        QVERIFY2(anchor.has_value(), "the sound is not in the recording");
        std::size_t before = 0; // samples before the anchor, recorded just before it
        while (before < RecorderLostStart && before < *anchor &&
               Same(recorded[*anchor - before - 1], samples[RecorderLostStart - before - 1]))
            ++before;
        std::size_t silence = 0;
        const std::size_t end = Follow(recorded, *anchor, samples, RecorderLostStart, silence);
        qInfo("recorded from sample %zu to the end; %zu silent samples inserted by the server",
              RecorderLostStart - before, silence);
        QCOMPARE(end, samples.size());
    }

    // "Entrée puis sortie" with the output at another rate: the input sample for sample, the
    // silence, then the output on a sink of its own rate, which the server resamples to the
    // null sink's: found by cross-correlation with the output's samples at the recording's rate.
    void inputThenOutputAtAnotherRate()
    {
        UnrepeatingTones(*form_);
        ParamRow(*form_, row::ResamplingRate).field->setText(QStringLiteral("22050"));
        form_->Resample();
        Recorder recorder(folder_->filePath(QStringLiteral("comparison.raw")));
        QVERIFY(recorder.Started());
        Entry(*form_, "InputThenOutputEntry")->trigger();
        QVERIFY2(dialogs_->errors.empty(), dialogs_->errors.empty() ? "" : dialogs_->errors.front().c_str());
        QTRY_VERIFY_WITH_TIMEOUT(!SoundListening().Playing(), 20000);
        recorder.Finish();

        const SoundSequence sequence = ComparisonSound(form_->Bench(), {1, 384000});
        const std::vector<short> input = Samples(sequence[0].samples);
        const std::vector<short> output = Samples(sequence[2].samples);
        QCOMPARE(sequence[2].rate, RecordingRate / 2);
        const std::vector<short> recorded = Samples(FileBytes(folder_->filePath(QStringLiteral("comparison.raw"))));

        const std::optional<std::size_t> anchor = Find(recorded, input, RecorderLostStart, AnchorSamples);
        QVERIFY2(anchor.has_value(), "the input is not in the recording");
        std::size_t silence = 0;
        std::size_t at = *anchor;
        QCOMPARE(Follow(recorded, at, input, RecorderLostStart, silence), input.size());
        at += input.size() - RecorderLostStart + silence;

        // The gap: the silence of the sequence, and the time the second sink takes to start.
        std::size_t gap = 0;
        while (at + gap < recorded.size() && std::abs(recorded[at + gap]) <= SampleTolerance)
            ++gap;
        qInfo("silence between input and output: %.0f ms", 1000.0 * static_cast<double>(gap) / RecordingRate);
        QVERIFY(gap >= static_cast<std::size_t>(RecordingRate) * ComparisonGapMilliseconds / 1000 * 9 / 10);
        QVERIFY(gap <= static_cast<std::size_t>(RecordingRate) * 2);

        // The output doubled to the recording's rate by halfway points, against the recording
        // around where it starts; the server's own filter shifts it by a few samples at most.
        std::vector<double> expected(2 * output.size() - 1);
        for (std::size_t k = 0; k < output.size(); ++k) {
            expected[2 * k] = output[k];
            if (k + 1 < output.size())
                expected[2 * k + 1] = (output[k] + output[k + 1]) / 2.0;
        }
        const std::size_t start = at + gap;
        const std::size_t count = static_cast<std::size_t>(RecordingRate); // one second
        QVERIFY(start + count + 400 < recorded.size());
        double best = 0.0;
        for (std::size_t lag = 0; lag < 400 && start + lag >= 200; ++lag)
            best = std::max(best, Correlation(recorded, start + lag - 200, expected, count));
        qInfo("output found with a correlation of %.4f", best);
        QVERIFY(best > 0.99);
    }

    // "En boucle" plays the input again and again without a gap until "Arrêter".
    void loopRepeatsWithoutAGap()
    {
        UnrepeatingTones(*form_);
        form_->Apply();
        Recorder recorder(folder_->filePath(QStringLiteral("loop.raw")));
        QVERIFY(recorder.Started());
        Entry(*form_, "LoopEntry")->setChecked(true);
        Entry(*form_, "ListenInputEntry")->trigger();
        QVERIFY(SoundListening().Playing());
        QTest::qWait(4500); // 65,536 samples at 44,100 Hz: about three passes, the server's start included
        QVERIFY(SoundListening().Playing());
        Entry(*form_, "StopSoundEntry")->trigger();
        QVERIFY(!SoundListening().Playing());
        recorder.Finish();

        const std::vector<short> samples = Samples(InputSound(form_->Bench(), {1, 384000}).samples);
        const std::vector<short> recorded = Samples(FileBytes(folder_->filePath(QStringLiteral("loop.raw"))));
        // The end of one pass runs straight into the start of the next.
        std::vector<short> seam(samples.end() - AnchorSamples, samples.end());
        seam.insert(seam.end(), samples.begin(), samples.begin() + AnchorSamples);
        QVERIFY2(Find(recorded, seam, 0, seam.size()).has_value(), "no seam between two passes in the recording");
    }

    // The sound server restarts while the program runs (a crash, a new session), back at once or
    // after longer than Qt Multimedia waits for it (one new try, 3 s after losing it; after that
    // only a new process reaches the server, which the sound player program is). A sound that
    // was playing ends with its message; "Écouter" while the server is away says in French that
    // the output does not answer and tries again: a server back soon plays it; one away longer
    // ends the wait with its message. Either way the next "Écouter" is heard.
    void soundComesBackAfterTheServerRestarts_data()
    {
        QTest::addColumn<int>("awayMilliseconds");
        QTest::addColumn<QString>("saidBeforeReturn");
        QTest::newRow("back at once") << 0 << WaitingText;
        QTest::newRow("away 6 s") << 6000 << NoAnswerText;
    }
    void soundComesBackAfterTheServerRestarts()
    {
        QFETCH(int, awayMilliseconds);
        QFETCH(QString, saidBeforeReturn);
        UnrepeatingTones(*form_);
        form_->Apply();
        auto* device = qobject_cast<QtSoundOutput*>(&SoundListening().Output());
        QVERIFY(device != nullptr);
        Entry(*form_, "ListenInputEntry")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(device->FirstBytesDelay() >= 0, 5000);

        server->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!SoundListening().Playing(), 5000);
        QCOMPARE(Status(), QStringLiteral("La sortie son a interrompu la lecture."));

        Entry(*form_, "ListenInputEntry")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Status(), WaitingText, 3000);
        QVERIFY(SoundListening().Playing()); // "Arrêter" still ends the wait
        QTest::qWait(awayMilliseconds);
        QTRY_COMPARE_WITH_TIMEOUT(Status(), saidBeforeReturn, 10000);
        server->Start();
        QVERIFY2(server->Failure().empty(), server->Failure().c_str());
        if (SoundListening().Playing()) {
            QTRY_VERIFY_WITH_TIMEOUT(device->FirstBytesDelay() >= 0, 10000);
            QVERIFY2(Status().startsWith(QString::fromUtf8("Écoute de l'entrée : ")), qPrintable(Status()));
            Entry(*form_, "StopSoundEntry")->trigger();
        }

        Recorder recorder(folder_->filePath(QStringLiteral("after_restart.raw")));
        QVERIFY(recorder.Started());
        Entry(*form_, "ListenInputEntry")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!SoundListening().Playing(), 15000);
        recorder.Finish();
        QVERIFY2(Status().startsWith(QString::fromUtf8("Écoute de l'entrée : ")), qPrintable(Status()));
        const std::vector<short> samples = Samples(InputSound(form_->Bench(), {1, 384000}).samples);
        const std::vector<short> recorded = Samples(FileBytes(folder_->filePath(QStringLiteral("after_restart.raw"))));
        QVERIFY2(Find(recorded, samples, RecorderLostStart, AnchorSamples).has_value(),
                 "the sound is not in the new server's recording");
        QVERIFY(dialogs_->errors.empty());
        QTRY_VERIFY_WITH_TIMEOUT(Players().empty(), 5000);
    }

    // After the long absence above, Qt Multimedia in this process has given the server up: the
    // sound player program plays, loops, and goes silent and away at "Arrêter"; unticking
    // "En boucle" ends the sound after the pass that plays.
    void playerLoopsAndStops()
    {
        UnrepeatingTones(*form_);
        form_->Apply();
        auto* device = qobject_cast<QtSoundOutput*>(&SoundListening().Output());
        QVERIFY(device != nullptr);
        Recorder recorder(folder_->filePath(QStringLiteral("player_loop.raw")));
        QVERIFY(recorder.Started());
        Entry(*form_, "LoopEntry")->setChecked(true);
        Entry(*form_, "ListenInputEntry")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(device->FirstBytesDelay() >= 0, 5000);
        QCOMPARE(Players().size(), std::size_t{1});
        QTest::qWait(4500); // as in loopRepeatsWithoutAGap: passes of 1,49 s, the server's start included
        QVERIFY(SoundListening().Playing());
        Entry(*form_, "StopSoundEntry")->trigger();
        QVERIFY(!SoundListening().Playing());
        recorder.Finish(); // half a second after "Arrêter"
        QTRY_VERIFY_WITH_TIMEOUT(Players().empty(), 2000);

        const std::vector<short> samples = Samples(InputSound(form_->Bench(), {1, 384000}).samples);
        const std::vector<short> recorded = Samples(FileBytes(folder_->filePath(QStringLiteral("player_loop.raw"))));
        std::vector<short> seam(samples.end() - AnchorSamples, samples.end());
        seam.insert(seam.end(), samples.begin(), samples.begin() + AnchorSamples);
        QVERIFY2(Find(recorded, seam, 0, seam.size()).has_value(), "no seam between two passes in the recording");
        // The server's latency and the recorder's own: then silence, not the rest of the pass.
        std::size_t silentEnd = 0;
        while (silentEnd < recorded.size() && recorded[recorded.size() - 1 - silentEnd] == 0)
            ++silentEnd;
        qInfo("silence recorded after \"Arrêter\": %.0f ms", 1000.0 * static_cast<double>(silentEnd) / RecordingRate);
        QVERIFY(silentEnd >= static_cast<std::size_t>(RecordingRate) * 3 / 10);

        Entry(*form_, "ListenInputEntry")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(device->FirstBytesDelay() >= 0, 5000);
        Entry(*form_, "LoopEntry")->setChecked(false);
        QTRY_VERIFY_WITH_TIMEOUT(!SoundListening().Playing(), 5000);
        QVERIFY2(Status().startsWith(QString::fromUtf8("Écoute de l'entrée : ")), qPrintable(Status()));
        QTRY_VERIFY_WITH_TIMEOUT(Players().empty(), 2000);
        QVERIFY(dialogs_->errors.empty());
    }

    // A server that stays away: the wait ends with a French message saying what to do, and the
    // sound is over.
    void serverThatStaysAwayIsSaid()
    {
        form_->Apply();
        server->Stop();
        Entry(*form_, "ListenInputEntry")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Status(), WaitingText, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(Status(), NoAnswerText, 15000);
        QVERIFY(!SoundListening().Playing());
        QVERIFY(dialogs_->errors.empty());
        QTRY_VERIFY_WITH_TIMEOUT(Players().empty(), 2000);
        server->Start();
    }

private:
    QString Status() const { return Named<QLabel>(*form_, "StatusLine")->text(); }

    TForm1* form_ = nullptr; // the main window of windows_
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Before Qt Multimedia first looks for a device, which it does once per process.
    PrivateSoundServer privateServer;
    server = &privateServer;
    if (auto* device = qobject_cast<QtSoundOutput*>(&SoundListening().Output()))
        device->SetPlayerProgram(QStringLiteral(DISTORSIA_SOUND_PLAYER));
    SoundDeviceTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    // The program's listening and its device go before the server does.
    delete &SoundListening();
    return failed;
}

#include "test_sound_device.moc"
