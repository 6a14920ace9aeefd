// Plays "Écouter en continu" through a private sound server with a null output while the rate
// slider moves, and records what leaves it: guards against a continuous sound with a gap at a
// change (a device left without samples while the window recalculates, a sink opened again for
// each new sound), a change that clicks (the new sound switched in without a fade, or from
// another moment of the loop), a sound that does not follow the slider (still the first output
// at the end), one that a request button stops though the entry is ticked, and an "Arrêter"
// that leaves it playing or its entry ticked. The server is Debian's pulseaudio, started by the
// test in a private runtime folder; the test skips, saying why, only where it cannot start.
#include "main_window/main_window.hpp"
#include "shell/application.hpp"
#include "sound/listening.hpp"
#include "widgets/rate_slider.hpp"
#include "bench/param_set.hpp"
#include "support/monitor_recording.hpp"
#include "support/named_controls.hpp"
#include "support/private_sound_server.hpp"
#include "support/program_windows.hpp"

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

PrivateSoundServer* server = nullptr;

constexpr double ToneHz = 600.0;       // Hz: its alias crosses it as the rate passes 1 200 Hz
constexpr double Amplitude = 16384.0; // 0,8 V in sample units
constexpr int Quiet = 300;            // below this a sample counts as silence (2 % of the tone)
constexpr std::size_t LongestGap = MonitorRate / 100; // 10 ms

// The amplitude of the component at `hz` in samples [from, to) at the monitor's rate.
double AmplitudeAt(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to, double hz)
{
    std::complex<double> sum;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) *
               std::polar(1.0, -2.0 * std::numbers::pi * hz * static_cast<double>(i - from) / MonitorRate);
    return 2.0 * std::abs(sum) / static_cast<double>(to - from);
}

} // namespace

class ContinuousSoundTest : public QObject, protected ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        if (!server->Failure().empty())
            QSKIP(("no private sound server: " + server->Failure()).c_str());
        OpenWindows();
        form_ = &windows_->main;
        // One tone through a straight line: what is heard is the tone or its alias, nothing else.
        form_->SetParamText(row::A0, QStringLiteral("0"));
        form_->SetParamText(row::A0 + 1, QStringLiteral("1"));
        for (int k = row::A0 + 2; k < row::A0 + 7; ++k)
            form_->SetParamText(k, QStringLiteral("0"));
        form_->SetParamText(row::Frequency1, QStringLiteral("600"));
        form_->SetParamTicked(row::Frequency2, false);
        form_->SetParamText(row::PointCount, QStringLiteral("16384"));
    }
    void cleanup()
    {
        SoundListening().Stop();
        CloseWindows();
    }

    void slideHasNoGapNorClick()
    {
        QSlider& slider = form_->SamplingRateSlider().Slider();
        slider.setValue(PositionOfRate(1400)); // computes: the tone itself, below the half rate
        QTRY_VERIFY(form_->Analysis().has_value());
        QCOMPARE(form_->ParamText(row::SamplingRate), QStringLiteral("%1").arg(RateAtPosition(PositionOfRate(1400))));

        MonitorRecorder recorder(folder_->filePath(QStringLiteral("continuous.raw")));
        QVERIFY2(recorder.Started(), "parec did not start");
        QAction* continuous = Entry(*form_, QStringLiteral("ContinuousEntry"));
        continuous->trigger();
        QVERIFY(continuous->isChecked());
        QVERIFY(SoundListening().Continuous());
        QTest::qWait(1000);

        // Down past 2 x 600 Hz and back, a step each 60 ms, as a held key does: the alias slides
        // down to 400 Hz at 1 000 Hz. Pressing "Appliquer" on the way leaves the sound playing.
        slider.setFocus();
        const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Right,
                                Qt::Key_PageUp, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Left};
        for (int round = 0; round < 3; ++round)
            for (Qt::Key key : keys) {
                QTest::keyClick(&slider, key);
                QTest::qWait(60);
            }
        QTest::mouseClick(Named<QWidget>(*form_, QStringLiteral("Button1")), Qt::LeftButton);
        QVERIFY(SoundListening().Continuous());
        slider.setValue(0); // 1 000 Hz: the 600 Hz tone is heard as its 400 Hz alias
        QTest::qWait(700);
        QCOMPARE(form_->ParamText(row::SamplingRate), QStringLiteral("1000"));

        Entry(*form_, QStringLiteral("StopSoundEntry"))->trigger();
        QVERIFY(!SoundListening().Playing());
        QVERIFY(!continuous->isChecked());
        const std::vector<std::int16_t> recorded = recorder.Finish();

        const SoundFlow flow = FlowOf(recorded, Quiet);
        QVERIFY2(flow.heard, "nothing was recorded");
        QVERIFY2(flow.last - flow.first > static_cast<std::size_t>(2 * MonitorRate), qPrintable(QStringLiteral("%1 s of sound").arg(static_cast<double>(flow.last - flow.first) / MonitorRate)));
        QVERIFY2(flow.longestQuiet <= LongestGap,
                 qPrintable(QStringLiteral("a gap of %1 ms, %2 s after the sound started, %3 s before its end")
                                .arg(1000.0 * static_cast<double>(flow.longestQuiet) / MonitorRate)
                                .arg(static_cast<double>(flow.longestQuietEnd - flow.first) / MonitorRate)
                                .arg(static_cast<double>(flow.last - flow.longestQuietEnd) / MonitorRate)));
        // The steepest the loudest tone heard (600 Hz) moves between two samples, with what two
        // full sounds fading over 30 ms add, and a quarter for the server's conversion.
        const double steepest = 1.25 * (2.0 * std::numbers::pi * ToneHz * Amplitude / MonitorRate + 2.0 * Amplitude / (0.030 * MonitorRate));
        QVERIFY2(flow.largestStep <= steepest, qPrintable(QStringLiteral("a step of %1 at %2 s (at most %3)")
                                                              .arg(flow.largestStep)
                                                              .arg(static_cast<double>(flow.largestStepAt) / MonitorRate)
                                                              .arg(steepest)));
        // The end is the last rate's sound: the alias, not the tone.
        const std::size_t to = flow.last - MonitorRate / 20;
        const std::size_t from = to - MonitorRate / 5; // 200 ms: both on whole cycles
        QVERIFY2(AmplitudeAt(recorded, from, to, 400.0) > 0.7 * Amplitude,
                 qPrintable(QString::number(AmplitudeAt(recorded, from, to, 400.0))));
        QVERIFY2(AmplitudeAt(recorded, from, to, 600.0) < 0.05 * Amplitude,
                 qPrintable(QString::number(AmplitudeAt(recorded, from, to, 600.0))));
    }

    // Started before any request, the continuous sound is refused in French and its entry stays
    // unticked.
    void refusedBeforeAnyRequest()
    {
        QAction* continuous = Entry(*form_, QStringLiteral("ContinuousEntry"));
        continuous->trigger();
        QVERIFY(!continuous->isChecked());
        QVERIFY(!SoundListening().Playing());
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY2(dialogs_->errors.front().find("Aucun signal à écouter") != std::string::npos, dialogs_->errors.front().c_str());
    }

private:
    TForm1* form_ = nullptr;
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Before Qt Multimedia first looks for a device, which it does once per process.
    PrivateSoundServer privateServer;
    server = &privateServer;
    ContinuousSoundTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    // The program's listening and its device go before the server does.
    delete &SoundListening();
    return failed;
}

#include "test_continuous_sound.moc"
