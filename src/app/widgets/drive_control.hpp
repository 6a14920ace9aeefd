#pragma once
// "Gain d'entrée": the drive in dB as a slider and a spin box side by side, either of which moves
// the other. The slider is what a hand drags along; the spin box takes a typed value and the
// arrow keys. Both have the accessible name a person would say, and the caption is the spin box's
// buddy, so Alt+G reaches it.
#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QSlider;

namespace distorsia::app {

class DriveControl : public QWidget {
    Q_OBJECT
public:
    explicit DriveControl(QWidget* parent = nullptr);

    double Decibels() const;
    // Clamped to the drive's range and rounded to its tenth of a dB, as the spin box shows it.
    void SetDecibels(double decibels);

    QDoubleSpinBox& SpinBox() const { return *spin_; }
    QSlider& Slider() const { return *slider_; }

signals:
    // Each change, whether dragged, typed, stepped or set, once.
    void DecibelsChanged(double decibels);

private:
    QLabel* caption_;
    QSlider* slider_;     // tenths of a dB
    QDoubleSpinBox* spin_;
};

} // namespace distorsia::app
