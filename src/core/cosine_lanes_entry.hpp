#pragma once
// The entries of the cosine estimates for each instruction set; see EstimateCosines. Each may
// be called only where the processor has its instructions.
#include <cstddef>

namespace distorsia {

void CosinesInFourLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count);
void CosinesInEightLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count);

} // namespace distorsia
