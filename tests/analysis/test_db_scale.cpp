// Guards the level view's dBV: 20·log10 of the magnitude, and its floor, which 0 V, NaN and
// anything under 0.1 µV must take so that every point draws and none reaches minus infinity.
#include "analysis/db_scale.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace distorsia {
namespace {

TEST(DbScale, LevelAndFloor)
{
    const struct {
        double volts;
        double dbv;
        const char* what;
    } cases[] = {
        {1.0, 0.0, "1 V"},
        {0.001, -60.0, "1 mV"},
        {10.0, 20.0, "10 V"},
        {-0.1, -20.0, "negative: its magnitude"},
        {0.0, DbvFloor, "0 V: the floor"},
        {1e-9, DbvFloor, "below the floor"},
        {DbvFloorVolts, DbvFloor, "at the floor"},
        {std::numeric_limits<double>::quiet_NaN(), DbvFloor, "NaN: the floor"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ToDbv(c.volts), c.dbv, 1e-12) << c.what;
}

} // namespace
} // namespace distorsia
