/*
 * Chooses where the "Paramètres" blocks go by brute force. StackInColumns tries every way of
 * cutting a run of heights into columns and keeps the best fit. ArrangeParamBlocks tries two block
 * orders, first with the response curve and then without it, and stops at the first pass that
 * fits. PlaceOf reads a block's place back by its index in the chosen order.
 */
#include "widgets/param_columns.hpp"

#include <algorithm>

namespace distorsia::app {

std::optional<ColumnStack> StackInColumns(std::span<const int> heights, int columnHeight, int maxColumns)
{
    // A handful of blocks: every way of breaking the sequence into columns is tried, each
    // bit of `breaks` starting a new column before block i + 1.
    const std::size_t count = heights.size();
    // With 16 blocks there are 2^15 break patterns, so the shift 1U << (count - 1) stays within an
    // unsigned and the search stays small.
    if (count == 0 || count > 16)
        return std::nullopt;
    std::optional<ColumnStack> best;
    // For three blocks, breaks runs 0 to 3: 0b01 starts a column before block 1, 0b10 starts one
    // before block 2, and 0b11 puts each block in its own column.
    for (unsigned breaks = 0; breaks < (1U << (count - 1)); ++breaks) {
        ColumnStack stack;
        int column = 0;
        int filled = 0;
        bool fits = true;
        for (std::size_t i = 0; i < count && fits; ++i) {
            if (i > 0 && (breaks & (1U << (i - 1))) != 0) {
                ++column;
                filled = 0;
            }
            stack.places.push_back({column, filled});
            filled += heights[i];
            fits = filled <= columnHeight;
            stack.tallest = std::max(stack.tallest, filled);
        }
        stack.columns = column + 1;
        if (!fits || stack.columns > maxColumns)
            continue;
        // Fewer columns wins, and a tie goes to the shorter fullest column; an exact tie keeps the
        // pattern found first.
        if (!best || stack.columns < best->columns || (stack.columns == best->columns && stack.tallest < best->tallest))
            best = std::move(stack);
    }
    return best;
}

BlockPlace ParamArrangement::PlaceOf(ParamBlock block) const
{
    const auto at = std::find(order.begin(), order.end(), block);
    // places holds one entry per block of order, so a block missing from order gives index
    // order.size(), and at() throws std::out_of_range.
    return stack.places.at(static_cast<std::size_t>(at - order.begin()));
}

std::optional<ParamArrangement> ArrangeParamBlocks(const std::array<int, ParamBlockCount>& heights, int columnHeight,
                                                   int maxColumns)
{
    using B = ParamBlock;
    const std::vector<B> orders[] = {
        {B::CurveRows, B::ToneRows, B::SamplingRows, B::Requests, B::ResponseCurve},
        {B::CurveRows, B::SamplingRows, B::ToneRows, B::Requests, B::ResponseCurve},
    };
    // The response curve, last in each order, is dropped only after both orders have failed with
    // it.
    for (const bool responseInGroup : {true, false}) {
        std::optional<ParamArrangement> best;
        for (std::vector<B> order : orders) {
            if (!responseInGroup)
                order.pop_back();
            std::vector<int> stacked;
            for (const B block : order)
                stacked.push_back(heights[static_cast<std::size_t>(block)]);
            const std::optional<ColumnStack> stack = StackInColumns(stacked, columnHeight, maxColumns);
            // Only strictly fewer columns replace best, so the reader's order wins a tie.
            if (stack && (!best || stack->columns < best->stack.columns))
                best = ParamArrangement{order, *stack, responseInGroup};
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

} // namespace distorsia::app
