#pragma once
// The spectrum's level view: volts as dBV (decibels relative to 1 V), with a floor so that a
// line of 0 V still draws as a point at the bottom of the chart instead of at minus infinity.
namespace distorsia {

inline constexpr double DbvFloor = -140.0;       // dBV; 0.1 µV, far below any line the program computes
inline constexpr double DbvFloorVolts = 1.0e-7;  // the amplitude at the floor

// 20 * log10(|volts|), never below DbvFloor; 0 V, NaN and anything under 0.1 µV give the floor.
double ToDbv(double volts);

} // namespace distorsia
