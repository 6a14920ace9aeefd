#pragma once
// A chart's traces as CSV text a spreadsheet or Python's csv module reads: UTF-8, one header
// line naming each column with its unit, numbers under the program's decimal separator, and
// ";" between columns when that separator is the comma (else ","). Every number is written
// with the fewest digits that read back to the same double, so the file round-trips exactly.
#include <string>
#include <vector>

namespace distorsia::app {

struct CsvColumn {
    std::string title;                  // UTF-8, with its unit: "temps (s)"
    const std::vector<double>* values;  // not owned
};

// ';' for the comma, ',' otherwise.
char CsvColumnSeparator(char decimalSeparator);

// The shortest text of value that reads back to it, with decimalSeparator and an upper-case
// exponent: 0.5 -> "0,5", 1e-05 -> "1E-05". Non-finite values give an empty cell.
std::string CsvNumber(double value, char decimalSeparator);

// The header line, then one line per row; a column shorter than the longest leaves its cells
// empty. Lines end with CR LF (RFC 4180). Titles holding the column separator, a quote or a
// line break are quoted.
std::string CsvText(const std::vector<CsvColumn>& columns, char decimalSeparator);

// A table of cells already written (numbers through CsvNumber, words as they are): the header
// line, then one line per row, each cell quoted where it needs to be.
std::string CsvTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                     char decimalSeparator);

} // namespace distorsia::app
