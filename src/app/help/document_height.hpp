#pragma once
// Keeps a help document short enough for Qt to lay out. Qt places text in 26.6 fixed point,
// so a document taller than about 8,388,607 pixels never finishes its layout and freezes the
// window: very large letters, line spacing or paragraph spacing reach that height with a few
// thousand lines, whatever limits the reader puts on each value. The height is counted here
// block by block, each line laid out on its own and summed in floating point so that the count
// itself never overflows; the document is cut where it would pass the bound, and a note says so.
#include <QString>

class QTextDocument;

namespace distorsia::app {

struct HeightBound {
    double textWidth;     // pixels, the narrowest text width the document will be shown at
    double maxHeight;     // pixels, at that width, the note included
    QString note;         // the paragraph that ends a cut document
};

// Cuts the document, if needed, so that laid out at bound.textWidth it is at most
// bound.maxHeight pixels tall, and ends a cut document with a paragraph holding bound.note in
// the document's default font. The cut falls between lines, inside a paragraph when one
// paragraph alone is too tall. Returns whether the document was cut. Text laid out wider never
// takes more lines, so the bound holds at every width of at least bound.textWidth.
bool CutToHeight(QTextDocument& document, const HeightBound& bound);

} // namespace distorsia::app
