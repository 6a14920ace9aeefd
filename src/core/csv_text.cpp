/*
 * CsvText writes column titles, then rows of numbers read from the column vectors. CsvTable writes
 * cells that are already formatted. Both choose the column separator from the decimal separator
 * and quote a field only when it needs it.
 */
#include "core/csv_text.hpp"

#include "core/number_forms.hpp"

#include <algorithm>

namespace distorsia {
namespace {

std::string QuotedIfNeeded(const std::string& field, char separator)
{
    // A field is quoted only if it holds the separator, a quote, CR or LF. With ';', "temps (s)"
    // stays bare while "a;b" becomes "a;b" in quotes.
    if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        // Each quote inside the field is doubled, so a"b is written as "a""b" in quotes.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

char CsvColumnSeparator(char decimalSeparator)
{
    return decimalSeparator == ',' ? ';' : ',';
}

std::string CsvText(const std::vector<CsvColumn>& columns, char decimalSeparator)
{
    const char separator = CsvColumnSeparator(decimalSeparator);
    std::string text;
    std::size_t rows = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            text += separator;
        text += QuotedIfNeeded(columns[c].title, separator);
        // The row count is the longest column's length.
        rows = std::max(rows, columns[c].values->size());
    }
    text += "\r\n";
    // The reserve assumes about 24 bytes per cell and serves only as a capacity hint.
    text.reserve(text.size() + rows * columns.size() * 24);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                text += separator;
            const std::vector<double>& values = *columns[c].values;
            // A cell past the end of a shorter column is left empty. Its separator is still
            // written, so later columns stay aligned.
            if (r < values.size())
                text += DataNumber(values[r], decimalSeparator);
        }
        text += "\r\n";
    }
    return text;
}

std::string CsvTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                     char decimalSeparator)
{
    const char separator = CsvColumnSeparator(decimalSeparator);
    std::string text;
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                text += separator;
            text += QuotedIfNeeded(cells[c], separator);
        }
        text += "\r\n";
    };
    line(header);
    for (const auto& row : rows)
        line(row);
    return text;
}

} // namespace distorsia
