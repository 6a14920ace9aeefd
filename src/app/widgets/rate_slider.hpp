#pragma once
// The sampling rate as a slider: a logarithmic scale from LowestSlidRate to HighestSlidRate Hz,
// so that each step changes the rate by the same ratio (the octaves below 2·f1 are as wide as
// those above). It shows the rate it stands at, and says a move by RateMoved; a rate set from
// outside (a typed field) moves it without saying so.
#include <QWidget>

class QLabel;
class QSlider;

namespace distorsia::app {

inline constexpr int LowestSlidRate = 1000;   // Hz
inline constexpr int HighestSlidRate = 96000; // Hz
// Slider positions from LowestSlidRate to HighestSlidRate: about 0.23 % of rate apart.
inline constexpr int RateSliderPositions = 2000;

// The whole rate in Hz at a slider position, and the position nearest a rate (the ends for a
// rate outside the scale, or one that is not a number).
int RateAtPosition(int position);
int PositionOfRate(double hz);

class RateSlider : public QWidget {
    Q_OBJECT
public:
    explicit RateSlider(QWidget* parent = nullptr);

    // Moves the slider to `hz` (or to an end, when outside the scale) without RateMoved.
    void ShowRate(double hz);
    int Rate() const;
    QSlider& Slider() const { return *slider_; }

signals:
    // The user moved the slider: mouse, wheel or keys.
    void RateMoved(int hz);

private:
    void ShowValue(int hz);

    QLabel* caption_;
    QSlider* slider_;
    QLabel* value_;
    bool showing_ = false; // moved by ShowRate, not by the user
};

} // namespace distorsia::app
