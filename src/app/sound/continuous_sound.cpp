#include "sound/continuous_sound.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <span>

namespace distorsia::app {
namespace {

// What the device holds ahead: longer than a recalculation at the largest point counts keeps
// the window's thread busy does not matter here (the mixer runs on the device's thread), but
// it must cover a loaded machine's scheduling delays; the change is heard this much later.
constexpr int DeviceBufferMilliseconds = 100;

// The mixer's samples as the sink pulls them, on the device's thread.
class MixerReader : public QIODevice {
public:
    MixerReader(std::shared_ptr<LoopMixer> mixer, std::shared_ptr<std::mutex> lock, QObject* parent)
        : QIODevice(parent), mixer_(std::move(mixer)), lock_(std::move(lock))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; } // never runs dry

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const auto count = static_cast<std::size_t>(maxSize / 2);
        std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(data), count);
        const std::lock_guard guard(*lock_);
        mixer_->Render(out);
        return static_cast<qint64>(count * 2);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<LoopMixer> mixer_;
    std::shared_ptr<std::mutex> lock_;
};

} // namespace

// The sink and its reader, created, run and ended on the device's thread.
class ContinuousDevice : public QObject {
    Q_OBJECT
public:
    ContinuousDevice(std::shared_ptr<LoopMixer> mixer, std::shared_ptr<std::mutex> lock)
        : mixer_(std::move(mixer)), lock_(std::move(lock))
    {
    }

    void Open(const QAudioDevice& device)
    {
        QAudioFormat format;
        format.setSampleRate(mixer_->OutputRate());
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (device.isNull() || !device.isFormatSupported(format)) {
            emit Failed(QString::fromUtf8("La sortie son n'accepte pas le son continu (%1 échantillons par seconde en "
                                          "16 bits mono).")
                            .arg(mixer_->OutputRate()));
            return;
        }
        reader_ = new MixerReader(mixer_, lock_, this);
        sink_ = new QAudioSink(device, format, this);
        sink_->setBufferSize(static_cast<qsizetype>(2 * mixer_->OutputRate() * DeviceBufferMilliseconds / 1000));
        connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)
                emit Failed(QString::fromUtf8("La sortie son a interrompu l'écoute en continu."));
        });
        sink_->start(reader_);
    }

    void Close()
    {
        if (sink_ != nullptr) {
            sink_->disconnect(this);
            sink_->reset(); // drops what the device still holds: silent at once
            sink_->stop();
            delete sink_;
            sink_ = nullptr;
        }
        delete reader_;
        reader_ = nullptr;
    }

signals:
    void Failed(const QString& text);

private:
    std::shared_ptr<LoopMixer> mixer_;
    std::shared_ptr<std::mutex> lock_;
    QAudioSink* sink_ = nullptr;
    MixerReader* reader_ = nullptr;
};

ContinuousSound::ContinuousSound(QObject* parent)
    : QObject(parent),
      mixer_(std::make_shared<LoopMixer>(ContinuousRate, ContinuousRate * CrossFadeMilliseconds / 1000)),
      lock_(std::make_shared<std::mutex>())
{
}

ContinuousSound::~ContinuousSound()
{
    Stop();
}

void ContinuousSound::Play(std::shared_ptr<const LoopSound> sound)
{
    {
        const std::lock_guard guard(*lock_);
        mixer_->Change(std::move(sound));
    }
    if (device_ != nullptr)
        return;
    thread_ = new QThread(this);
    thread_->setObjectName(QStringLiteral("ContinuousSound"));
    device_ = new ContinuousDevice(mixer_, lock_);
    device_->moveToThread(thread_);
    connect(device_, &ContinuousDevice::Failed, this, [this](const QString& text) {
        Stop();
        emit Failed(text);
    }, Qt::QueuedConnection);
    thread_->start();
    // Asked here: the list of devices belongs to the window's thread.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QMetaObject::invokeMethod(device_, [device = device_, output = device] { device->Open(output); }, Qt::QueuedConnection);
}

void ContinuousSound::Stop()
{
    if (device_ == nullptr)
        return;
    // Closed on its own thread, waited for, then the thread ends and deletes it.
    QMetaObject::invokeMethod(device_, [device = device_] { device->Close(); }, Qt::BlockingQueuedConnection);
    device_->disconnect(this);
    thread_->quit();
    thread_->wait();
    delete device_; // its thread has ended: nothing of it runs any more
    device_ = nullptr;
    delete thread_;
    thread_ = nullptr;
    const std::lock_guard guard(*lock_);
    mixer_->Clear();
}

} // namespace distorsia::app

#include "continuous_sound.moc"
