#pragma once
// The computer's default sound input, heard through Qt Multimedia: its samples, one channel at
// full scale ±1, kept for the last MicrophoneSeconds, for a live spectrum and for "Enregistrer".
#include <QObject>
#include <QString>

#include <cstddef>
#include <vector>

class QAudioSource;
class QIODevice;

namespace distorsia::app {

inline constexpr int MicrophoneSeconds = 10;

class Microphone : public QObject {
    Q_OBJECT
public:
    explicit Microphone(QObject* parent = nullptr);
    ~Microphone() override;

    // Opens the default input. Refused with a French error, nothing started, when the computer
    // has none or it cannot be opened (busy, or access refused).
    void Start();
    void Stop();
    bool Running() const { return source_ != nullptr; }
    int Rate() const { return rate_; }
    // The last `count` samples heard, oldest first; fewer while fewer have been heard.
    std::vector<float> Last(std::size_t count) const;
    std::size_t Heard() const { return heard_; }

signals:
    void SamplesArrived();
    // The input stopped on its own: unplugged, taken by another program, or an error.
    void Lost(const QString& why);

private:
    void Read();

    QAudioSource* source_ = nullptr;
    QIODevice* io_ = nullptr;
    int rate_ = 0;
    bool floats_ = true; // the device's samples: 32-bit floats, or 16-bit integers
    std::vector<float> ring_;
    std::size_t heard_ = 0; // samples heard since Start
};

} // namespace distorsia::app
