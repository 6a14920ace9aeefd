#pragma once
// What left a private sound server (private_sound_server.hpp), recorded by parec from its null
// sink's monitor as 16-bit mono, and the two faults a listener hears in a sound that should
// flow on: a gap (a run of near-silence) and a click (a step between two samples larger than
// the sound itself makes).
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace distorsia::testing {

constexpr int MonitorRate = 44100; // the null sink's own rate

class MonitorRecorder {
public:
    explicit MonitorRecorder(const QString& file) : file_(file)
    {
        recorder_.setStandardOutputFile(file);
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("-d"), QStringLiteral("null.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=%1").arg(MonitorRate), QStringLiteral("--latency-msec=20")});
        started_ = recorder_.waitForStarted(5000);
        QTest::qWait(500); // connected and recording before the sound starts
    }
    bool Started() const { return started_; }
    // Ends the recording and reads it.
    std::vector<std::int16_t> Finish()
    {
        QTest::qWait(500); // the device's last buffer reaches the monitor
        recorder_.terminate();
        recorder_.waitForFinished(5000);
        QFile file(file_);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size() / 2));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                   static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
        return samples;
    }

private:
    QString file_;
    QProcess recorder_;
    bool started_ = false;
};

// From the first to the last sample louder than `quiet`: the longest run of samples at most
// `quiet` (in samples), the largest step between two neighbours, and where the sound was.
struct SoundFlow {
    std::size_t first = 0;
    std::size_t last = 0; // one past
    std::size_t longestQuiet = 0;
    std::size_t longestQuietEnd = 0; // where it ended
    int largestStep = 0;
    std::size_t largestStepAt = 0;
    bool heard = false;
};

inline SoundFlow FlowOf(const std::vector<std::int16_t>& samples, int quiet)
{
    SoundFlow flow;
    const auto loud = [quiet](std::int16_t s) { return std::abs(static_cast<int>(s)) > quiet; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end())
        return flow;
    flow.heard = true;
    flow.first = static_cast<std::size_t>(first - samples.begin());
    flow.last = static_cast<std::size_t>(samples.rend() - std::find_if(samples.rbegin(), samples.rend(), loud));
    std::size_t run = 0;
    for (std::size_t i = flow.first; i < flow.last; ++i) {
        run = loud(samples[i]) ? 0 : run + 1;
        if (run > flow.longestQuiet) {
            flow.longestQuiet = run;
            flow.longestQuietEnd = i + 1;
        }
        if (i > flow.first) {
            const int step = std::abs(samples[i] - samples[i - 1]);
            if (step > flow.largestStep) {
                flow.largestStep = step;
                flow.largestStepAt = i;
            }
        }
    }
    return flow;
}

} // namespace distorsia::testing
