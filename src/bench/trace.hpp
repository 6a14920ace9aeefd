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

struct TracePoint {
    double x;
    double y;
};

class Trace {
public:
    void Clear();

    // Points stand in ascending x: a point not below the last one is appended; otherwise it
    // goes just after the last point whose x is not greater than its own, or at the front.
    // Constant work per point either way: an out-of-order point is appended and the trace is
    // put in order (a stable sort, which gives exactly the order of those insertions) when it
    // is next read. Negative rates add whole signals in descending x.
    void Add(double x, double y, std::string_view label, TColor colour);
    // Add(p.x, p.y, {}, colour) for each point in order, in one go.
    void AddPoints(const TracePoint* points, std::size_t count, TColor colour);

    // The y value of point `index` (base 0); the list-index error past the end.
    double YValue(long long index) const;

    std::size_t Count() const { return x_.size(); }
    void Reserve(std::size_t count);

    // Contiguous coordinates, for the charts.
    const std::vector<double>& XValues() const;
    const std::vector<double>& YValues() const;
    TColor Colour(std::size_t index) const;
    std::string Label(std::size_t index) const;

private:
    void PutInOrder() const;

    // Mutable: reading puts pending out-of-order points in place, which changes no content.
    mutable std::vector<double> x_;
    mutable std::vector<double> y_;
    // Kept, never read by the program: each point's colour and label (the charts colour a whole
    // series). Labels are stored only once one is not empty; the program's points have none.
    mutable std::vector<TColor> colour_;
    mutable std::vector<std::string> labels_;
    mutable bool inOrder_ = true;
};

} // namespace distorsia
