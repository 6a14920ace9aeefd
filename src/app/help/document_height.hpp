#pragma once
// Keeps a help document short enough for Qt to lay out. Qt places text in 26.6 fixed point,
// so a document taller than about 8,388,607 pixels never finishes its layout and freezes the
// window: very large letters, line spacing or paragraph spacing reach that height with a few
// thousand lines, whatever limits the reader puts on each value. The height is counted here
// block by block, each line laid out on its own and summed in floating point so that the count
// itself never overflows; the document is cut where it would pass the bound, and a note says so.
// A bound on characters keeps Qt's own layout short as well: Qt lays a document out a few
// hundred thousand characters a step between events, and a step of that size holds the window
// for about a second.
#include <QString>
#include <QTextCharFormat>

#include <limits>
#include <optional>

class QTextDocument;

namespace distorsia::app {

struct HeightBound {
    double textWidth;     // pixels, the narrowest text width the document will be shown at
    double maxHeight;     // pixels, at that width, the note included
    QString note;         // the paragraph that ends a cut document
    // Characters kept at most, paragraph ends included, the note not; the cut falls inside a
    // paragraph when needed.
    int maxCharacters = std::numeric_limits<int>::max();
};

// Counts a document's height while it is being filled, so that reading can stop as soon as
// the document is too tall, then cuts it. The document must not change before the blocks
// counted.
class HeightCut {
public:
    HeightCut(QTextDocument& document, HeightBound bound);

    // Counts the blocks added since the last call, all but the last one, which may still grow;
    // false once the document is taller than the bound: what follows would be cut anyway.
    bool CountFinishedBlocks();
    // Counts the rest, then cuts as CutToHeight does; returns whether the document was cut.
    // Characters past the bound go first; what stays of their paragraph is then measured.
    bool Finish();

private:
    bool CountBlocksBefore(int end);

    QTextDocument& document_;
    HeightBound bound_;
    QTextCharFormat noteFormat_;
    double lineWidth_ = 0;
    double room_ = 0;     // for the content, the note and margins set apart
    double height_ = 0;   // of the blocks counted
    int counted_ = 0;     // blocks counted
    int characters_ = 0;  // in the blocks counted
    std::optional<int> cutAt_;
    std::optional<int> charactersEndAt_; // where the characters pass the bound
    bool insideBlock_ = false;
};

// Cuts the document, if needed, so that laid out at bound.textWidth it is at most
// bound.maxHeight pixels tall and holds at most bound.maxCharacters characters, and ends a cut document with a paragraph holding bound.note in
// the document's default font. The cut falls between lines, inside a paragraph when one
// paragraph alone is too tall. Returns whether the document was cut. Text laid out wider never
// takes more lines, so the bound holds at every width of at least bound.textWidth.
bool CutToHeight(QTextDocument& document, const HeightBound& bound);

} // namespace distorsia::app
