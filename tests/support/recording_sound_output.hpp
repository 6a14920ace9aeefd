#pragma once
// A sound output without a device: records every sequence handed to it, plays "until told",
// and installs itself as the program's output for the lifetime of a test.
#include "sound/listening.hpp"
#include "sound/sound_output.hpp"

#include <memory>
#include <vector>

namespace distorsia::testing {

class RecordingSoundOutput : public app::SoundOutput {
public:
    explicit RecordingSoundOutput(RateRange rates = {1, 384000}, bool available = true)
        : rates_(rates), available_(available)
    {
        app::SoundListening().UseOutput(this);
    }
    ~RecordingSoundOutput() override { app::SoundListening().UseOutput(nullptr); }
    RecordingSoundOutput(const RecordingSoundOutput&) = delete;
    RecordingSoundOutput& operator=(const RecordingSoundOutput&) = delete;

    bool Available() const override { return available_; }
    RateRange Rates() const override { return rates_; }
    void Start(std::shared_ptr<const SoundSequence> sequence) override
    {
        started.push_back(*sequence);
        const bool was = playing_;
        playing_ = true;
        if (!was)
            emit PlayingChanged(true);
    }
    void Stop() override
    {
        ++stops;
        if (!playing_)
            return;
        playing_ = false;
        emit PlayingChanged(false);
    }
    bool Playing() const override { return playing_; }

    // The device reached the end of the sequence: it plays on when looping, as the device does.
    void ReachEnd()
    {
        if (!playing_ || Looping())
            return;
        playing_ = false;
        emit PlayingChanged(false);
    }

    std::vector<SoundSequence> started; // every sequence, in order
    int stops = 0;                     // calls of Stop, also when nothing played

private:
    RateRange rates_;
    bool available_;
    bool playing_ = false;
};

} // namespace distorsia::testing
