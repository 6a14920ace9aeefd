// Hears a known sine through a real sound server's input: guards against a microphone whose
// samples are read at the wrong width or scale, a live spectrum that does not follow the sound
// (it must update many times a second) or names the wrong fundamental, "Enregistrer 10 s" that
// does not reach "Son réel". The server is Debian's pulseaudio in a private runtime folder; its
// default input hears its null output (through its monitor), into which paplay plays a 440 Hz sine.
#include "shell/application.hpp"
#include "sound/listening.hpp"
#include "sound/microphone.hpp"
#include "support/named_controls.hpp"
#include "support/private_sound_server.hpp"
#include "support/program_windows.hpp"

#include <sndfile.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {
PrivateSoundServer* server = nullptr;

// 30 s of 440 Hz at 0,5 of full scale, played into the null output for the microphone to hear.
class PlayedSine {
public:
    explicit PlayedSine(const QString& folder)
    {
        const QString path = folder + QStringLiteral("/sine.wav");
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* out = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
        std::vector<float> x(48000 * 30);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / 48000));
        sf_writef_float(out, x.data(), static_cast<sf_count_t>(x.size()));
        sf_close(out);
        player_.start(QStringLiteral("paplay"), {QStringLiteral("--device=null"), path});
        player_.waitForStarted(5000);
    }
    ~PlayedSine()
    {
        player_.kill();
        player_.waitForFinished(2000);
    }

private:
    QProcess player_;
};
}

class MicrophoneTest : public QObject, private ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        if (!server->Failure().empty())
            QSKIP(server->Failure().c_str());
        OpenWindows();
    }
    void cleanup() { CloseWindows(); }

    void hearsTheSineAndNamesIt()
    {
        PlayedSine sine(folder_->path());
        MicrophoneWindow& window = windows_->microphone;
        window.Listen();
        QVERIFY2(dialogs_->errors.empty(), dialogs_->errors.empty() ? "" : dialogs_->errors.front().c_str());
        QTRY_VERIFY_WITH_TIMEOUT(window.Updates() >= 10, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window.FundamentalText().startsWith(QStringLiteral("Fondamental 440 Hz")), 5000);

        QTest::mouseClick(Named<QAbstractButton>(window, "MicrophoneRecordButton"), Qt::LeftButton);
        QVERIFY(windows_->recording.HasSound());
        windows_->recording.SetSelection(0, 0.2);
        QVERIFY2(windows_->recording.AnalysisText().startsWith(QStringLiteral("Fondamental 440 Hz")),
                 qPrintable(windows_->recording.AnalysisText()));
        window.close();
    }

    void readsItsSamplesAtFullScale()
    {
        PlayedSine sine(folder_->path());
        Microphone microphone;
        microphone.Start();
        QTRY_VERIFY_WITH_TIMEOUT(microphone.Heard() >= 8192, 10000);
        float peak = 0;
        for (float v : microphone.Last(8192))
            peak = std::max(peak, std::fabs(v));
        // The sine's 0,5 of full scale, whatever width the device gives (the first samples may
        // be the silence before paplay's sound arrives).
        QVERIFY2(std::fabs(peak - 0.5f) < 0.02f, qPrintable(QString::number(peak)));
        microphone.Stop();
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Before Qt Multimedia first looks for a device, which it does once per process.
    // Qt lists no monitor as an input: a source remapped from the null output's monitor is one.
    PrivateSoundServer privateServer({QStringLiteral("module-remap-source master=null.monitor source_name=mic")});
    server = &privateServer;
    if (privateServer.Failure().empty())
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), QStringLiteral("mic")});
    MicrophoneTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    delete &SoundListening();
    return failed;
}

#include "test_microphone.moc"
