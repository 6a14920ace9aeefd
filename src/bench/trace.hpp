#pragma once
// A chart trace: the ordered list of points that stores a computed signal. What the producers
// add here is what the spectrum and the export read back by index; no other array keeps it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace distorsia {

// A colour as the 24-bit number the program uses: low byte red, then green, then blue.
using TColor = std::uint32_t;
inline constexpr TColor clRed = 255;
inline constexpr TColor clGreen = 32768;   // green component 128
inline constexpr TColor clBlue = 16711680;

class Trace {
public:
    void Clear();

    // Points stand in ascending x: a point not below the last one is appended (constant
    // work); otherwise it goes just after the last point whose x is not greater than its
    // own, or at the front.
    void Add(double x, double y, std::string_view label, TColor colour);

    // The y value of point `index` (base 0); the list-index error past the end.
    double YValue(long long index) const;

    std::size_t Count() const { return x_.size(); }
    void Reserve(std::size_t count);

    // Contiguous coordinates, for the charts.
    const std::vector<double>& XValues() const { return x_; }
    const std::vector<double>& YValues() const { return y_; }
    TColor Colour(std::size_t index) const { return colour_.at(index); }
    std::string Label(std::size_t index) const;

private:
    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<TColor> colour_;
    // Labels are kept only once one is not empty; the program's own points never have one.
    std::vector<std::string> labels_;
};

} // namespace distorsia
