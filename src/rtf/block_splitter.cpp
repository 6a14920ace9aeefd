/*
 * Decides, one UTF-16 unit at a time, where an over-long paragraph is cut. It counts units and
 * line separators in the current block, the run since the last break, and whether the previous
 * unit was a break. Next picks a cut from these counts before counting the unit, and StartBlock
 * resets them whenever a block ends.
 */
#include "rtf/block_splitter.hpp"

namespace distorsia::rtf {
namespace {

constexpr char16_t LineSeparator = u'\u2028';

bool IsSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == WrapOpportunity;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

BlockSplitter::Cut BlockSplitter::Next(char16_t unit)
{
    Cut cut = Cut::None;
    // A low surrogate is still counted below, so a cut can land only before the high half.
    if (IsLowSurrogate(unit)) {
        // Never between the two halves of a character.
    } else if (unit == LineSeparator) {
        // At the 129th separator, or once the block holds 2,048 units, the separator is consumed
        // by the block end and is not counted in the new block.
        if (lines_ >= BlockLimits::LinesPerBlock || units_ >= BlockLimits::UnitsBeforeLineCut) {
            StartBlock();
            return Cut::BlockInstead;
        }
    } else if (!IsSpace(unit)) {
        // A run of UnbrokenUnits counts as a word start, so an endless word can still end a block
        // at 8,192 units.
        const bool wordStarts = afterSpace_ || unbroken_ >= BlockLimits::UnbrokenUnits;
        if (units_ >= BlockLimits::UnitsBeforeWordCut && wordStarts) {
            StartBlock();
            cut = Cut::BlockBefore;
        } else if (unbroken_ >= BlockLimits::UnbrokenUnits) {
            unbroken_ = 0;
            cut = Cut::WrapOpportunityBefore;
        }
    }

    ++units_;
    if (unit == LineSeparator)
        ++lines_;
    // IsSpace includes WrapOpportunity, so an inserted zero-width space resets the run like a real
    // space.
    const bool breaks = unit == LineSeparator || IsSpace(unit);
    unbroken_ = breaks ? 0 : unbroken_ + 1;
    afterSpace_ = breaks;
    return cut;
}

void BlockSplitter::StartBlock()
{
    units_ = 0;
    lines_ = 0;
    unbroken_ = 0;
    afterSpace_ = false;
}

} // namespace distorsia::rtf
