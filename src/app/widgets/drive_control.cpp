#include "widgets/drive_control.hpp"

#include "bench/drive.hpp"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace distorsia::app {
namespace {

constexpr int TenthsPerDecibel = 10; // the slider's steps, the spin box's one decimal

int Tenths(double decibels)
{
    return static_cast<int>(std::lround(decibels * TenthsPerDecibel));
}

} // namespace

DriveControl::DriveControl(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(QString::fromUtf8("&Gain d'entrée"), this)), slider_(new QSlider(Qt::Horizontal, this)),
      spin_(new QDoubleSpinBox(this))
{
    setObjectName(QStringLiteral("DriveControl"));
    const QString name = QString::fromUtf8("Gain d'entrée");
    const QString meaning = QString::fromUtf8("gain en dB devant la courbe : la courbe reçoit l'entrée multipliée par "
                                              "10^(dB/20) ; 0 dB la laisse telle quelle");
    caption_->setObjectName(QStringLiteral("DriveCaption"));
    caption_->setBuddy(spin_);

    slider_->setObjectName(QStringLiteral("DriveSlider"));
    slider_->setRange(Tenths(SmallestDriveDecibels), Tenths(LargestDriveDecibels));
    slider_->setSingleStep(TenthsPerDecibel / 2);
    slider_->setPageStep(3 * TenthsPerDecibel);
    slider_->setValue(0);
    slider_->setAccessibleName(name);
    slider_->setAccessibleDescription(meaning);
    slider_->setToolTip(meaning);

    spin_->setObjectName(QStringLiteral("DriveSpinBox"));
    spin_->setRange(SmallestDriveDecibels, LargestDriveDecibels);
    spin_->setDecimals(1);
    spin_->setSingleStep(0.5);
    spin_->setSuffix(QStringLiteral("\u00A0dB"));
    spin_->setValue(0.0);
    spin_->setKeyboardTracking(false); // a value typed counts once it is whole, not at each digit
    spin_->setAccessibleName(name);
    spin_->setAccessibleDescription(meaning);
    spin_->setToolTip(meaning);

    // The caption and the value on one line, the slider under them across the whole width: in
    // the 200 pixels of "Paramètres" a slider beside both would be too short to drag.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(3, 1, 3, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(0);
    layout->addWidget(caption_, 0, 0);
    layout->addWidget(spin_, 0, 1, Qt::AlignRight);
    layout->addWidget(slider_, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // the chart under it takes the height

    connect(slider_, &QSlider::valueChanged, this, [this](int tenths) {
        const double decibels = static_cast<double>(tenths) / TenthsPerDecibel;
        {
            const QSignalBlocker quiet(spin_);
            spin_->setValue(decibels);
        }
        emit DecibelsChanged(decibels);
    });
    connect(spin_, &QDoubleSpinBox::valueChanged, this, [this](double decibels) {
        {
            const QSignalBlocker quiet(slider_);
            slider_->setValue(Tenths(decibels));
        }
        emit DecibelsChanged(decibels);
    });
}

double DriveControl::Decibels() const
{
    return spin_->value();
}

void DriveControl::SetDecibels(double decibels)
{
    // The spin box clamps and rounds; the slider follows through its signal.
    spin_->setValue(decibels);
}

} // namespace distorsia::app
