#pragma once
// "Gain d'entrée", the drive in front of the curve: the polynomial receives g·x(t) instead of the
// test signal x(t), so that the same curve is pushed further into its bends without touching the
// tones' rows. Given in decibels, as a mixing desk gives it.
namespace distorsia {

inline constexpr double SmallestDriveDecibels = -20.0; // dB: g = 0.1
inline constexpr double LargestDriveDecibels = 20.0;   // dB: g = 10

// g = 10^(dB/20). Exactly 1 at 0 dB, so that the undriven bench computes what it always did.
double DriveGain(double decibels);

} // namespace distorsia
