/*
 * Serves the bytes of clips [first, last) of a shared sequence in order. clip_ and offset_ mark
 * the next byte to serve. At each pass's end, again_ decides whether to start over at first_. Only
 * a refusal, or a run with no bytes at all, sets finished_.
 */
#include "sound/clip_run_reader.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace distorsia::app {

ClipRunReader::ClipRunReader(std::shared_ptr<const SoundSequence> sequence, std::size_t first, std::size_t last,
                             std::function<bool()> again, QObject* parent)
    : QIODevice(parent), sequence_(std::move(sequence)), first_(first), last_(last), again_(std::move(again)),
      clip_(first)
{
    for (std::size_t i = first_; i < last_; ++i)
        runBytes_ += static_cast<qint64>((*sequence_)[i].samples.size());
    // An empty run starts finished, otherwise readData would loop forever from last_ back to
    // first_ without copying anything.
    finished_ = runBytes_ == 0;
    // Unbuffered: QIODevice would otherwise read ahead into a copy of its own.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ClipRunReader::bytesAvailable() const
{
    if (finished_)
        return QIODevice::bytesAvailable();
    // Counts only what remains of this pass. With clips of 4000 and 6000 bytes and 1000 already
    // served, left is -1000 + 4000 + 6000 = 9000.
    qint64 left = -static_cast<qint64>(offset_);
    for (std::size_t i = clip_; i < last_; ++i)
        left += static_cast<qint64>((*sequence_)[i].samples.size());
    return left + QIODevice::bytesAvailable();
}

qint64 ClipRunReader::readData(char* data, qint64 maxSize)
{
    qint64 copied = 0;
    while (copied < maxSize && !finished_) {
        if (clip_ == last_) {
            // Asked at the end of each pass, so that unticking "En boucle" ends the current one.
            if (!again_ || !again_()) {
                finished_ = true;
                break;
            }
            clip_ = first_;
            offset_ = 0;
            continue;
        }
        const ByteStream& samples = (*sequence_)[clip_].samples;
        // Capped by what is left of the clip and by the room in data: with 500 bytes left in the
        // clip and 2000 of room, 500 are copied and the loop moves to the next clip.
        const std::size_t count = std::min(samples.size() - offset_, static_cast<std::size_t>(maxSize - copied));
        std::memcpy(data + copied, samples.data() + offset_, count);
        copied += static_cast<qint64>(count);
        offset_ += count;
        if (offset_ == samples.size()) {
            ++clip_;
            offset_ = 0;
        }
    }
    served_ += copied;
    if (copied > 0 && firstRead_)
        std::exchange(firstRead_, nullptr)();
    return copied;
}

qint64 ClipRunReader::writeData(const char*, qint64)
{
    return -1;
}

} // namespace distorsia::app
