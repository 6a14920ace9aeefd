#include "sound/continuous_sound.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <vector>

namespace distorsia::app {
namespace {

// What the device holds ahead of what is heard. On a loaded machine the device's thread may
// wait its turn for a good part of this; a change is heard at most this much later.
constexpr int DeviceBufferMilliseconds = 200;
// How often the device's thread tops the buffer up: whatever it has room for each time, so
// that a late turn is made up at the next.
constexpr int FeedMilliseconds = 10;

} // namespace

// The sink and the timer that feeds it, created, run and ended on the device's thread.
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
        sink_ = new QAudioSink(device, format, this);
        sink_->setBufferSize(static_cast<qsizetype>(2 * mixer_->OutputRate() * DeviceBufferMilliseconds / 1000));
        connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)
                emit Failed(QString::fromUtf8("La sortie son a interrompu l'écoute en continu."));
        });
        // Pushed rather than pulled: a pulling sink takes one period a tick and never makes up
        // for a late one, where the feed below fills all the room there is.
        input_ = sink_->start();
        feed_ = new QTimer(this);
        feed_->setTimerType(Qt::PreciseTimer);
        connect(feed_, &QTimer::timeout, this, [this] { Feed(); });
        feed_->start(FeedMilliseconds);
        Feed();
    }

    void Close()
    {
        delete feed_;
        feed_ = nullptr;
        input_ = nullptr;
        if (sink_ != nullptr) {
            sink_->disconnect(this);
            sink_->reset(); // drops what the device still holds: silent at once
            sink_->stop();
            delete sink_;
            sink_ = nullptr;
        }
    }

signals:
    void Failed(const QString& text);

private:
    std::shared_ptr<LoopMixer> mixer_;
    std::shared_ptr<std::mutex> lock_;
    void Feed()
    {
        if (sink_ == nullptr || input_ == nullptr)
            return;
        const auto room = static_cast<std::size_t>(sink_->bytesFree() / 2);
        if (room == 0)
            return;
        samples_.resize(room);
        {
            const std::lock_guard guard(*lock_);
            mixer_->Render(samples_);
        }
        input_->write(reinterpret_cast<const char*>(samples_.data()), static_cast<qint64>(room * 2));
    }

    QAudioSink* sink_ = nullptr;
    QIODevice* input_ = nullptr; // the sink's, written to
    QTimer* feed_ = nullptr;
    std::vector<std::int16_t> samples_;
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
