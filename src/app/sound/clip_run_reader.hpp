#pragma once
// The samples of consecutive clips of one rate, served to a pull-mode audio sink straight from
// the shared sequence: the sound is built once, and the sink only copies the few thousand bytes
// it asks for each time.
#include "wave/sound_clip.hpp"

#include <QIODevice>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace distorsia::app {

class ClipRunReader : public QIODevice {
public:
    // Clips [first, last) of `sequence`, which all have one rate. At the end of the last one,
    // `again` decides whether to start over from the first (a looping sound of one rate plays
    // without a gap). Opened for reading.
    ClipRunReader(std::shared_ptr<const SoundSequence> sequence, std::size_t first, std::size_t last,
                  std::function<bool()> again, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override { return finished_; }
    // Bytes served so far, every pass included.
    qint64 Served() const { return served_; }
    // Called once, when the sink first takes bytes: the sound leaves the program.
    void WhenFirstRead(std::function<void()> firstRead) { firstRead_ = std::move(firstRead); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    std::shared_ptr<const SoundSequence> sequence_;
    std::size_t first_;
    std::size_t last_;
    std::function<bool()> again_;
    std::function<void()> firstRead_;
    qint64 runBytes_ = 0; // once through
    qint64 served_ = 0;
    std::size_t clip_;        // the clip being read
    std::size_t offset_ = 0;  // bytes of it already served
    bool finished_ = false;
};

} // namespace distorsia::app
