#pragma once
// Tables as CSV text a spreadsheet or Python's csv module reads (a chart's traces, the line
// table): UTF-8, one header line naming each column with its unit, numbers in the data form of
// number_forms.hpp under the program's decimal separator, and ";" between columns when that
// separator is the comma (else ","), so that the two never meet in one file.
#include <string>
#include <vector>

namespace distorsia {

struct CsvColumn {
    std::string title;                  // UTF-8, with its unit: "temps (s)"
    const std::vector<double>* values;  // not owned
};

// ';' for the comma, ',' otherwise.
char CsvColumnSeparator(char decimalSeparator);

// The header line, then one line per row, each number in the data form (DataNumber), so that
// the file reads back to the same doubles; a column shorter than the longest leaves its cells
// empty. Lines end with CR LF (RFC 4180). Titles holding the column separator, a quote or a
// line break are quoted.
std::string CsvText(const std::vector<CsvColumn>& columns, char decimalSeparator);

// A table of cells already written (numbers through DataNumber, words as they are): the header
// line, then one line per row, each cell quoted where it needs to be.
std::string CsvTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                     char decimalSeparator);

} // namespace distorsia
