/*
 * Opens the default input in mono, preferring float samples and falling back to 16-bit ones, with
 * a buffer of a few milliseconds. Each readyRead turns the bytes into floats within ±1 and writes
 * them into a ring that holds MicrophoneSeconds of sound, while heard_ counts every sample since
 * Start. Last reads the newest samples back from that count. Stop disconnects and deletes the
 * source. A stop caused by an error calls Stop and then emits Lost.
 */
#include "sound/microphone.hpp"

#include "core/errors.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace distorsia::app {

Microphone::Microphone(QObject* parent) : QObject(parent) {}

Microphone::~Microphone()
{
    Stop();
}

void Microphone::Start()
{
    // A second Start while running does nothing, so the ring and the count are kept.
    if (Running())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw DistorsiaError("Aucun micro n'est disponible sur cet ordinateur : branchez-en un, ou choisissez une "
                             "entrée dans les réglages du son du système");
    QAudioFormat format = device.preferredFormat();
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    // The same rate and channel count are tried again with 16-bit integers when the device refuses
    // floats.
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        throw DistorsiaError("Le micro « " + device.description().toStdString() +
                             " » n'offre ni échantillons flottants ni 16 bits en mono");
    auto* source = new QAudioSource(device, format, this);
    // Small fragments: the live spectrum follows the sound at 30 updates a second within some
    // 60 ms, and the backend's own default delivers seconds at a time.
    source->setBufferSize(format.bytesForDuration(5'000));
    QIODevice* io = source->start();
    if (io == nullptr || source->error() != QAudio::NoError) {
        delete source;
        throw DistorsiaError("Le micro « " + device.description().toStdString() +
                             " » n'a pas pu être ouvert : un autre programme l'utilise peut-être, ou son accès est refusé");
    }
    source_ = source;
    io_ = io;
    rate_ = format.sampleRate();
    floats_ = format.sampleFormat() == QAudioFormat::Float;
    // The ring holds rate × MicrophoneSeconds samples, for example 48,000 × 10 = 480,000, and
    // heard_ restarts at zero so that Last sees only this run.
    ring_.assign(static_cast<std::size_t>(rate_) * MicrophoneSeconds, 0.0f);
    heard_ = 0;
    connect(io_, &QIODevice::readyRead, this, &Microphone::Read);
    connect(source_, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        // Only a stop that carries an error counts as lost; Stop disconnects this connection
        // before deleting, so a requested stop sends no Lost.
        if (state == QAudio::StoppedState && source_ != nullptr && source_->error() != QAudio::NoError) {
            Stop();
            emit Lost(QStringLiteral("Le micro s'est arrêté : il a été débranché ou pris par un autre programme."));
        }
    });
}

void Microphone::Stop()
{
    if (source_ == nullptr)
        return;
    // source_ is cleared before anything else, so Running is already false while the source is
    // torn down.
    QAudioSource* source = source_;
    source_ = nullptr;
    if (io_ != nullptr)
        io_->disconnect(this);
    io_ = nullptr;
    source->disconnect(this);
    // Deleted at once, which stops it: Qt 6.4's PulseAudio source crashes in its destructor when
    // stop() came first and the deletion later.
    delete source;
}

void Microphone::Read()
{
    if (io_ == nullptr)
        return;
    const QByteArray bytes = io_->readAll();
    const std::size_t width = floats_ ? sizeof(float) : sizeof(std::int16_t);
    const std::size_t count = static_cast<std::size_t>(bytes.size()) / width;
    for (std::size_t i = 0; i < count; ++i) {
        float v;
        if (floats_) {
            std::memcpy(&v, bytes.constData() + i * width, sizeof v);
        } else {
            std::int16_t s;
            std::memcpy(&s, bytes.constData() + i * width, sizeof s);
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            v = static_cast<float>(s) / 32768.0f;
        }
        // The slot wraps round the ring, overwriting the oldest sample; a non-finite value is
        // stored as 0.
        ring_[heard_ % ring_.size()] = std::isfinite(v) ? v : 0.0f;
        ++heard_;
    }
    if (count > 0)
        emit SamplesArrived();
}

std::vector<float> Microphone::Last(std::size_t count) const
{
    // Clamped to what was heard and to what the ring keeps: asking 1,000 after 300 samples gives
    // 300.
    count = std::min({count, heard_, ring_.size()});
    std::vector<float> out(count);
    for (std::size_t k = 0; k < count; ++k)
        out[k] = ring_[(heard_ - count + k) % ring_.size()];
    return out;
}

} // namespace distorsia::app
