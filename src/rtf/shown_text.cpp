/*
 * Decides which UTF-16 units may enter the document as text, and replaces surrogate halves left
 * without a partner by U+FFFD once the text is gathered.
 */
#include "rtf/shown_text.hpp"

namespace distorsia::rtf {

bool IsShownUnit(char16_t unit)
{
    if (unit < 0x20)
        return unit == u'\t';
    if (unit == 0x7F || (unit >= 0x80 && unit < 0xA0))
        return false;
    if (unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFEFF || unit == 0xFFFE || unit == 0xFFFF)
        return false;
    return true;
}

void RepairSurrogates(QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text.at(i);
        // A valid pair is stepped over whole, so its low half is never tested alone; any surrogate
        // reaching the next test has no partner.
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (unit.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

} // namespace distorsia::rtf
