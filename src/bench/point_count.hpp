#pragma once
// The number of points of every request (row 18, "nombre de points"): how many samples the
// signals hold, the transform takes and the WAV file writes, and the spectrum's frequency step
// that follows from it.
#include "core/errors.hpp"

#include <string>
#include <string_view>

namespace distorsia {

// A power of two, as the fast transform wants; 65,536 unless the row says otherwise.
inline constexpr int DefaultPointCount = 65536;
inline constexpr int SmallestPointCount = 1024;
inline constexpr int LargestPointCount = 1048576;

// True for the powers of two from SmallestPointCount to LargestPointCount, exactly: 1024,5 is
// refused rather than truncated, since a count with decimals was not meant.
bool AcceptedPointCount(double value);

// A request read a number of points that AcceptedPointCount refuses.
class PointCountRefused : public DistorsiaError {
public:
    explicit PointCountRefused(double value);
};

// The frequency step of the spectrum, rate / points, in the display form with four significant
// digits: "0,6729 Hz" for 44,100 Hz and 65,536 points. "—" when either does not give a step
// (a rate that truncates to 0 Hz or is not finite, a count that is refused). The rate is
// truncated to whole hertz as the reading does, and taken without its sign.
std::string ResolutionText(double rate, double pointCount);

// ResolutionText for the texts of the sampling rate and of the number of points as the fields
// show them, read as the reading of the rows reads them (the separator in force, then a point),
// without a message: "—" where either does not read. The separator in force is left as it was.
std::string ResolutionOfTexts(std::string_view rateText, std::string_view pointCountText);

} // namespace distorsia
