// The rate slider (or, with "gain", the drive's in live mode) moved 30 times a second for 5 s
// while "Écouter en continu" plays, through a private sound server whose null output is
// recorded: prints the updates shown (requests run to their end), the longest and the median
// time between them and from a move to its update, the longest gap in the recorded sound and its
// largest step between two samples. Run by hand, offscreen:
//   QT_QPA_PLATFORM=offscreen build/benchmarks/slide_probe [points] [gain]
// with pulseaudio and parec installed (Debian's pulseaudio and pulseaudio-utils). It changes the
// settings of the user running it: run it with HOME set to a scratch folder.
#include "shell/application.hpp"
#include "main_window/main_window.hpp"
#include "sound/listening.hpp"
#include "widgets/rate_slider.hpp"
#include "bench/param_set.hpp"
#include "support/monitor_recording.hpp"
#include "support/private_sound_server.hpp"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    PrivateSoundServer server; // before Qt Multimedia first looks for a device
    if (!server.Failure().empty()) {
        std::cout << "no private sound server: " << server.Failure() << '\n';
        return 1;
    }
    QTemporaryDir folder;
    {
        const std::unique_ptr<ApplicationWindows> windows = CreateWindows();
        TForm1& main = windows->main;
        bool drive = false;
        for (int a = 1; a < argc; ++a) {
            if (QByteArray(argv[a]) == "gain")
                drive = true;
            else
                main.SetParamText(row::PointCount, QString::fromLocal8Bit(argv[a]));
        }
        main.show();
        QSlider& slider = main.SamplingRateSlider().Slider();
        slider.setValue(PositionOfRate(2000));
        QElapsedTimer wait;
        wait.start();
        while (!main.Analysis() && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

        MonitorRecorder recorder(folder.filePath(QStringLiteral("slide.raw")));
        auto* continuous = main.findChild<QAction*>(QStringLiteral("ContinuousEntry"));
        continuous->trigger();
        if (!SoundListening().Continuous()) {
            std::cout << "the continuous sound did not start\n";
            return 1;
        }
        QTest::qWait(1500); // the server's first start is not what is measured
        // What the sound says while the slide goes on: a stop would be announced.
        QString announced;
        QObject::connect(&SoundListening(), &Listening::Announced, [&](const QString& text) { announced = text; });

        // From 2 000 Hz down to 1 000 Hz and back (or the drive across its range), again and
        // again: 150 moves in 5 s.
        std::vector<qint64> shown;
        std::vector<qint64> latencies; // from a move to the update that shows it
        qint64 lastMove = -1;
        QElapsedTimer clock;
        QObject::connect(&main, &TForm1::Computed, [&] {
            shown.push_back(clock.elapsed());
            if (lastMove >= 0)
                latencies.push_back(shown.back() - lastMove);
            lastMove = -1;
        });
        QSlider* moved = &slider;
        if (drive) {
            main.SetLiveRecalculation(true);
            moved = main.findChild<QSlider*>(QStringLiteral("DriveSlider"));
        }
        QTimer mover;
        mover.setTimerType(Qt::PreciseTimer);
        int moves = 0;
        QObject::connect(&mover, &QTimer::timeout, [&] {
            const int phase = moves % 60;
            if (lastMove < 0)
                lastMove = clock.elapsed();
            if (drive) { // -20 dB to +20 dB and back, in tenths
                moved->setValue(phase < 30 ? -200 + 400 * phase / 30 : 200 - 400 * (phase - 30) / 30);
            } else {
                const int from = PositionOfRate(2000);
                moved->setValue(phase < 30 ? from - from * phase / 30 : from * (phase - 30) / 30);
            }
            if (++moves == 150)
                mover.stop();
        });
        clock.start();
        mover.start(1000 / 30);
        // Waits as a program does, for the next event, rather than polling.
        while (mover.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double moving = clock.elapsed() / 1000.0;
        QTest::qWait(500);
        SoundListening().Stop();
        const std::vector<std::int16_t> recorded = recorder.Finish();

        std::vector<qint64> between;
        for (std::size_t i = 1; i < shown.size(); ++i)
            between.push_back(shown[i] - shown[i - 1]);
        std::sort(between.begin(), between.end());
        // A gap is silence, samples at zero; a quiet passage of the sound itself (tones beating,
        // a drive of -20 dB) is no gap.
        const SoundFlow flow = FlowOf(recorded, 1);
        std::sort(latencies.begin(), latencies.end());
        std::cout << "points " << main.ParamText(row::PointCount).toStdString() << "; moves " << moves << " in "
                  << moving << " s; updates shown " << shown.size();
        if (!between.empty())
            std::cout << " (" << static_cast<double>(shown.size() - 1) * 1000.0 / static_cast<double>(shown.back() - shown.front())
                      << " a second), between them median " << between[between.size() / 2] << " ms, longest "
                      << between.back() << " ms";
        if (!latencies.empty())
            std::cout << "; from a move to its update median " << latencies[latencies.size() / 2] << " ms, longest "
                      << latencies.back() << " ms";
        std::cout << "\nrecorded sound " << static_cast<double>(flow.last - flow.first) / MonitorRate
                  << " s; longest gap " << 1000.0 * static_cast<double>(flow.longestQuiet) / MonitorRate
                  << " ms, ending " << static_cast<double>(flow.longestQuietEnd - flow.first) / MonitorRate
                  << " s into it; largest step between samples " << flow.largestStep << ", "
                  << static_cast<double>(flow.largestStepAt - flow.first) / MonitorRate << " s into it\n"
                  << "last said of the sound: " << announced.toStdString() << '\n';
    }
    delete &SoundListening(); // with its device, before the server goes
    return 0;
}
