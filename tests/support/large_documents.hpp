#pragma once
// The shapes of RTF document that once froze the help window, generated at any size: one
// paragraph of line breaks, one endless word, hundreds of thousands of one-word paragraphs,
// ordinary paragraphs by the megabyte, and short documents made taller than Qt's layout can
// place by the largest letters, line spacing or paragraph spacing the reader takes.
#include <cstddef>
#include <string>

namespace distorsia::testing {

enum class LargeShape {
    LineBreaks,         // "\line " over and over, in one paragraph
    UnbrokenRun,        // "x" over and over, not one space
    ShortParagraphs,    // "x\par " over and over
    OrdinaryParagraphs, // a paragraph of French sentences with accents, over and over
    LargestLetters,     // "x " over and over, in 400-point letters
    ExactLineSpacing,   // "x\par " over and over, each line exactly 22 inches tall
    LeastLineSpacing,   // the same, each line at least 22 inches tall
    ParagraphSpacing,   // the same, 22 inches above and below each paragraph
};

// At least `bytes` bytes (one repetition more at most) of an RTF document of the shape.
inline std::string MakeLargeDocument(LargeShape shape, std::size_t bytes)
{
    std::string piece;
    std::string format;
    switch (shape) {
    case LargeShape::LineBreaks: piece = "\\line "; break;
    case LargeShape::UnbrokenRun: piece = std::string(4096, 'x'); break;
    case LargeShape::ShortParagraphs: piece = "x\\par "; break;
    case LargeShape::OrdinaryParagraphs:
        piece = "Le signal passe par la non-lin\\'e9arit\\'e9 puis par l'\\'e9chantillonnage ; le spectre montre "
                "alors des raies aux multiples de la fr\\'e9quence, que la courbe de r\\'e9ponse explique. "
                "Chaque param\\'e8tre se r\\'e8gle dans sa case et s'applique au prochain calcul.\\par\n";
        break;
    case LargeShape::LargestLetters:
        format = "\\fs800 ";
        piece = "x ";
        break;
    case LargeShape::ExactLineSpacing:
        format = "\\sl-31680 ";
        piece = "x\\par ";
        break;
    case LargeShape::LeastLineSpacing:
        format = "\\sl31680 ";
        piece = "x\\par ";
        break;
    case LargeShape::ParagraphSpacing:
        format = "\\sb31680\\sa31680 ";
        piece = "x\\par ";
        break;
    }
    std::string document = "{\\rtf1\\ansi " + format;
    document.reserve(bytes + piece.size() + 16);
    while (document.size() < bytes)
        document += piece;
    return document + "}";
}

} // namespace distorsia::testing
