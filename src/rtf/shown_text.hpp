#pragma once
// What may enter a QTextDocument as text. The document keeps its own structure inside the
// text (U+2029 between blocks, U+FDD0 and U+FDD1 around frames), so those characters, the
// C0 controls and the non-characters may never come from a file; unpaired UTF-16 halves
// become U+FFFD.
#include <QString>

namespace distorsia::rtf {

// Whether a UTF-16 unit may go into the document as it is (tab, line separator and the
// surrogate halves included; the halves are paired up by RepairSurrogates).
bool IsShownUnit(char16_t unit);

// Replaces every surrogate half without its partner by U+FFFD, in place.
void RepairSurrogates(QString& text);

} // namespace distorsia::rtf
