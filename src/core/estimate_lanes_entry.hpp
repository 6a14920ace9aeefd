#pragma once
// The entries of the estimates for each instruction set, and the choice between them. Each entry
// may be called only where AvailableLanes() says its instructions are there.
#include <cstddef>

namespace distorsia {

enum class LaneWidth { None, Four, Eight };

// Eight with AVX-512, four with AVX2 and fused multiply-add, else none.
LaneWidth AvailableLanes();

// See EstimateCosines.
void CosinesInFourLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count);
void CosinesInEightLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count);

// See EstimateStoredHorner.
void StoredHornerInFourLanes(const double* coefficients, std::size_t steps, const double* xs, double* values,
                             std::size_t count);
void StoredHornerInEightLanes(const double* coefficients, std::size_t steps, const double* xs, double* values,
                              std::size_t count);

} // namespace distorsia
