#pragma once
// Reads a rich-text (RTF) document into a QTextDocument: paragraphs and line breaks, bold,
// italic, underline, strike-out, raised and lowered text, font sizes, font names from the font
// table, colours from the colour table, paragraph alignment, indents, spacing and tab stops,
// \'hh escapes in the document's code page, \uN with its \ucN fallback, and PNG or JPEG pictures
// given in hexadecimal ({\pict\pngblip\picwgoalN\pichgoalN ...}) at their intended size. It skips
// what it does not show: \* destinations (a picture there too), other pictures, objects, style
// sheets, document information, headers, footers, footnotes and field instructions (a field shows
// its last result).
//
// Bad input never makes it fail, loop or grow: groups deeper than MaxGroupDepth are ignored,
// the font and colour tables and the tab stops are capped, every number is clamped, and the
// work and the document's size grow linearly with the input. A paragraph too long for Qt to
// lay out quickly is cut into several blocks that read as one (block_splitter.hpp).
#include <functional>
#include <string_view>

class QTextDocument;

namespace distorsia::rtf {

struct RtfLimits {
    static constexpr int MaxGroupDepth = 128;
    static constexpr int MaxFonts = 1024;
    static constexpr int MaxFontNameLength = 128;
    static constexpr int MaxColours = 1024;
    static constexpr int MaxTabStops = 64;
    static constexpr int MaxFallbackSkip = 16; // \ucN
    static constexpr int MinHalfPoints = 4;    // \fsN: 2 points, so that Qt's raised and lowered text stays above 0
    static constexpr int MaxHalfPoints = 800;  // 400 points
    static constexpr int MaxTwips = 31680;     // indents, spacing, tab stops, picture sizes: 22 inches
    static constexpr int MaxPictureBytes = 4 << 20; // a larger picture is not shown
    static constexpr int MaxPictureSide = 4096;     // pixels: a picture that says it is larger is not decoded
};

// The document's layout units are pixels at 96 per inch; RTF measures in twips, 1,440 per inch.
inline constexpr double TwipsPerPixel = 15.0;

// Whether the bytes begin as an RTF document does ("{\rtf").
bool StartsAsRtf(std::string_view bytes);

// Called each time a paragraph is complete in the document, its blocks carrying their final
// formats; reading stops when it returns false, the document ending with that paragraph.
using ParagraphRead = std::function<bool()>;

// Replaces the whole content of the document with the RTF document held in bytes. The
// document's undo history is cleared. Bytes that do not start as RTF are read all the same,
// as RTF text outside any group.
void ReadRtf(std::string_view bytes, QTextDocument& document, const ParagraphRead& paragraphRead = {});

} // namespace distorsia::rtf
