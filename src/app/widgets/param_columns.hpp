#pragma once
// Where the parts of "Paramètres" go when its rows would not all show in one column: the rows in
// their three groups, the request buttons and the response curve, each a block of its own
// height, stacked top to bottom and then into the next column to the right. No widgets here:
// the main window applies it.
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace distorsia::app {

// The blocks, in the order a reader expects them.
enum class ParamBlock { CurveRows, ToneRows, SamplingRows, Requests, ResponseCurve };
inline constexpr int ParamBlockCount = 5;

struct BlockPlace {
    int column = 0;
    int top = 0; // from the top of the column
};

struct ColumnStack {
    std::vector<BlockPlace> places; // one per height given, in the same order
    int columns = 0;
    int tallest = 0; // the height of the fullest column
};

// Stacks blocks of `heights` in that order, top to bottom and then into the next column, in the
// fewest columns (at most `maxColumns`) each holding no more than `columnHeight`, and of those
// the most even: the fullest column as short as it can be. Nothing when they do not fit.
std::optional<ColumnStack> StackInColumns(std::span<const int> heights, int columnHeight, int maxColumns);

struct ParamArrangement {
    std::vector<ParamBlock> order; // the blocks in the group, top to bottom, left to right
    ColumnStack stack;             // places of `order`
    bool responseInGroup = true;   // false: the response curve goes beside the other charts
    // The place of `block`, which must be in `order`.
    BlockPlace PlaceOf(ParamBlock block) const;
};

// The fewest columns, no more than `maxColumns`, that hold every block of `heights` (indexed by
// ParamBlock). The groups keep their order (curve, tones, sampling) unless the sampling rows
// before the tones save a column; the response curve leaves the group only when nothing
// else fits. Nothing when even that does not fit: the rows then scroll in one column.
std::optional<ParamArrangement> ArrangeParamBlocks(const std::array<int, ParamBlockCount>& heights, int columnHeight,
                                                   int maxColumns);

} // namespace distorsia::app
