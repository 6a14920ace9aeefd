#pragma once
// Where the shown text of an over-long paragraph is cut into several text blocks. Qt lays a
// block out in one piece, and the cost of a block grows faster than its length: one paragraph
// of 450,000 line breaks, or a few megabytes of characters without a space, kept the help
// window busy for minutes. Below the limits nothing changes, so every ordinary paragraph stays
// one block; above them the cuts fall where the text already breaks its lines, so the page
// looks the same apart from the forced line ends of very long paragraphs.
namespace distorsia::rtf {

struct BlockLimits {
    // A line separator (RTF's \line) ends the block instead once the block holds this many
    // line separators or this many units: the next line starts a block of its own, which the
    // eye cannot tell from a line break.
    static constexpr int LinesPerBlock = 128;
    static constexpr int UnitsBeforeLineCut = 2048;
    // Past this many units the block ends at the next word.
    static constexpr int UnitsBeforeWordCut = 8192;
    // A run of characters with no space gets a zero-width space after this many: Qt looks for
    // the end of a word before it wraps inside one, so an endless word costs it its whole
    // length at every line.
    static constexpr int UnbrokenUnits = 256;
};

// The zero-width space that lets a line wrap inside an over-long run.
inline constexpr char16_t WrapOpportunity = u'\u200B';

// Fed the shown UTF-16 units of one paragraph in order, says for each where a cut goes.
class BlockSplitter {
public:
    enum class Cut {
        None,
        WrapOpportunityBefore, // insert WrapOpportunity, then the unit
        BlockBefore,           // end the block, then the unit opens the next one
        BlockInstead,          // end the block in place of the unit (a line separator)
    };

    Cut Next(char16_t unit);

    // A new paragraph starts: every count restarts.
    void StartParagraph() { *this = BlockSplitter{}; }

private:
    void StartBlock();

    int units_ = 0;        // in the current block
    int lines_ = 0;        // line separators in the current block
    int unbroken_ = 0;     // units since the last space, tab or line separator
    bool afterSpace_ = false;
};

} // namespace distorsia::rtf
