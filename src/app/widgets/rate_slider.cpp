/*
 * Maps the sampling rate to slider positions on a logarithmic scale and back, and wraps a QSlider
 * with its caption and a value label. RateAtPosition and PositionOfRate invert each other up to
 * rounding. The showing_ flag, raised around the programmatic setValue in ShowRate, keeps that
 * call from emitting RateMoved.
 */
#include "widgets/rate_slider.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace distorsia::app {

int RateAtPosition(int position)
{
    // Positions are clamped first. Position 1000 of 2000 gives share 0.5 and 1000 · 96^0.5 ≈ 9798
    // Hz.
    const double share = static_cast<double>(std::clamp(position, 0, RateSliderPositions)) / RateSliderPositions;
    const double ratio = static_cast<double>(HighestSlidRate) / LowestSlidRate;
    return static_cast<int>(std::lround(LowestSlidRate * std::pow(ratio, share)));
}

int PositionOfRate(double hz)
{
    // A NaN fails every comparison, so the negated test sends it to position 0 along with zero and
    // negative rates.
    if (!(hz > LowestSlidRate)) // also a rate that is not a number
        return 0;
    if (hz >= HighestSlidRate)
        return RateSliderPositions;
    // For 9798 Hz: ln 9.798 / ln 96 ≈ 0.5, which gives position 1000.
    const double share = std::log(hz / LowestSlidRate) / std::log(static_cast<double>(HighestSlidRate) / LowestSlidRate);
    return static_cast<int>(std::lround(share * RateSliderPositions));
}

RateSlider::RateSlider(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(QStringLiteral("fe"), this)), slider_(new QSlider(Qt::Horizontal, this)),
      value_(new QLabel(this))
{
    setObjectName(QStringLiteral("RateSlider"));
    slider_->setObjectName(QStringLiteral("RateSliderBar"));
    slider_->setRange(0, RateSliderPositions);
    // Arrows: about 2.3 % of rate; Page Up and Page Down: about 26 %, a quarter of an octave less.
    slider_->setSingleStep(10);
    slider_->setPageStep(100);
    slider_->setFocusPolicy(Qt::StrongFocus);
    slider_->setAccessibleName(QString::fromUtf8("Fréquence d'échantillonnage fe"));
    slider_->setToolTip(QString::fromUtf8("de 1 000 à 96 000 Hz sur une échelle logarithmique ; flèches : petits pas, "
                                          "Page précédente et Page suivante : grands pas"));
    caption_->setBuddy(slider_);
    value_->setObjectName(QStringLiteral("RateSliderValue"));
    // As wide as its widest text, so that the slider keeps its length while the rate changes.
    value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(QStringLiteral("96000 Hz ")));
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(caption_);
    layout->addWidget(slider_, 1);
    layout->addWidget(value_);
    // Skipped while ShowRate sets the position, so only the user's moves update the label and
    // emit.
    connect(slider_, &QSlider::valueChanged, this, [this] {
        if (showing_)
            return;
        ShowValue(Rate());
        emit RateMoved(Rate());
    });
    // Fills the label and description for the initial position 0, which is 1000 Hz.
    ShowValue(Rate());
}

void RateSlider::ShowRate(double hz)
{
    showing_ = true;
    slider_->setValue(PositionOfRate(hz));
    showing_ = false;
    // The rate as typed, not the nearest position's.
    ShowValue(std::isfinite(hz) && std::fabs(hz) < 1e9 ? static_cast<int>(std::lround(hz)) : Rate());
}

int RateSlider::Rate() const
{
    return RateAtPosition(slider_->value());
}

void RateSlider::ShowValue(int hz)
{
    const QString text = QStringLiteral("%1 Hz").arg(hz);
    value_->setText(text);
    // The description carries the value, so a screen reader announces the rate rather than the raw
    // position.
    slider_->setAccessibleDescription(text + QString::fromUtf8(", de 1 000 à 96 000 Hz"));
}

} // namespace distorsia::app
