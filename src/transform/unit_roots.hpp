#pragma once
// Roots of unity e^(2πi·j/N) in extended precision, for the transform's twiddle and angle
// tables. Each value comes from one cosl/sinl of an angle below π/4 (or π for other N),
// the rest from exact symmetries, so that the tables agree with the true roots to about one
// unit in the last place and carry no error that grows with j.
#include <cstdint>
#include <vector>

namespace distorsia {

struct Root {
    long double re;
    long double im;
};

// For N a power of two, N >= 2: the roots j = 0 .. N/4 (one quarter turn, both ends).
std::vector<Root> QuarterTurnRoots(std::int32_t n);

// For any N >= 1: the roots j = 0 .. N - 1 (the whole turn).
std::vector<Root> WholeTurnRoots(std::int32_t n);

} // namespace distorsia
