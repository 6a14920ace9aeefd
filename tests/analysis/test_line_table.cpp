// Guards the line table and its CSV: the gap's edge cases (no measure, a measure of 0, a
// prediction of 0, both 0) decided once so that the table and the CSV say the same of each row,
// where the CSV once left a cell empty under a "±∞" of the table; the table's numbers in the
// display form (groups, powers of ten, the millihertz) and the CSV's in the data form (every
// digit, no groups, "inf"); rows strongest first in both; an origin holding the column separator
// quoted; the lines at 0 Hz and half the rate, which the spectrum draws doubled, at what they
// hold in the table; what the cursor reads and the line whose leakage dominates a measure in
// both, an empty CSV cell where none does; the reading text naming the window and its
// scalloping loss; and the distortion figures written in the display form.
#include "analysis/analysis_text.hpp"
#include "analysis/line_table.hpp"
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace distorsia {
namespace {

SpectralLine Line(double frequency, double amplitude, std::vector<std::string> names)
{
    SpectralLine line;
    line.frequency = frequency;
    line.amplitude = amplitude;
    for (std::string& name : names) {
        LineOrigin origin;
        origin.name = std::move(name);
        line.origins.push_back(origin);
    }
    return line;
}

LineMeasure Measure(std::optional<double> amplitude, std::optional<double> cursor = std::nullopt,
                    std::optional<double> dominatedBy = std::nullopt)
{
    return {amplitude, "lue au point", cursor, dominatedBy};
}

// Splits CSV text in lines (CR LF) and fields, quotes removed.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text, char separator)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    rows.pop_back(); // after the last line break
    return rows;
}

class LineTableTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = DecimalSeparator(); }
    void TearDown() override { SetDecimalSeparator(saved_); }

    // Ascending frequency, as a prediction lists them; strongest first: 1000, 4000, 1234.5678,
    // then the two lines of 0 V in their own order.
    const std::vector<SpectralLine> lines_{
        Line(1000.0, 0.5, {"f1", "2f2\u2212f1"}),
        Line(1234.5678, 1e-4, {"3f1"}),
        Line(2000.0, 0.0, {"2f1"}),
        Line(3000.0, 0.0, {"f1+f2"}),
        Line(4000.0, 0.002, {"3f1 repli\u00E9 depuis 13\u202F200 Hz"}),
    };
    const std::vector<LineMeasure> measures_{Measure(0.25, 0.2), Measure(0.0, 2e-6, 1000.0), Measure(1e-5, 1e-5),
                                             Measure(0.0, 0.0), Measure(std::nullopt)};

private:
    char saved_ = ',';
};

TEST_F(LineTableTest, LinesTheSpectrumShowsDoubledReadWhatTheyHold)
{
    // A mean of 0,38 V reads 0,76 on the spectrum, as does a 0,38-V alternation at half the rate;
    // the table gives 0,38 for both, measured alike, and the gap between them is unchanged.
    SpectralLine mean = Line(0.0, 0.76, {"DC"});
    SpectralLine half = Line(22050.0, -0.76, {"2f1"});
    SpectralLine inside = Line(440.0, 0.76, {"f1"});
    mean.doubled = half.doubled = true;
    for (const SpectralLine* line : {&mean, &half, &inside}) {
        const LineRowValues row = LineRowOf(*line, Measure(0.7));
        const double shown = line->doubled ? 0.5 : 1.0;
        EXPECT_DOUBLE_EQ(row.predicted, shown * 0.76) << line->frequency;
        ASSERT_TRUE(row.measured);
        EXPECT_DOUBLE_EQ(*row.measured, shown * 0.7) << line->frequency;
        EXPECT_NEAR(row.gap.decibels, 20 * std::log10(0.7 / 0.76), 1e-12) << line->frequency;
    }
    LinePrediction prediction;
    prediction.lines = {inside};
    EXPECT_EQ(DoubledLinesNote(prediction), "");
    prediction.lines = {mean, inside};
    EXPECT_NE(DoubledLinesNote(prediction).find("doublée"), std::string::npos);
}

TEST_F(LineTableTest, GapEdgeCases)
{
    const struct {
        double predicted;
        std::optional<double> measured;
        LineGap::Kind kind;
        double decibels;
    } cases[] = {
        {0.5, std::nullopt, LineGap::Kind::None, 0.0},
        {0.5, 0.0, LineGap::Kind::MinusInfinity, 0.0},
        {0.0, 1e-5, LineGap::Kind::PlusInfinity, 0.0},
        {0.0, 0.0, LineGap::Kind::Finite, 0.0},
        {0.5, 0.25, LineGap::Kind::Finite, -6.0205999132796239},
        {0.1, 1.0, LineGap::Kind::Finite, 20.0},
    };
    for (const auto& c : cases) {
        const LineGap gap = GapBetween(c.predicted, c.measured);
        EXPECT_EQ(gap.kind, c.kind) << c.predicted;
        if (gap.kind == LineGap::Kind::Finite) {
            EXPECT_NEAR(gap.decibels, c.decibels, 1e-12) << c.predicted;
        }
    }
}

TEST_F(LineTableTest, TableTextsInTheDisplayForm)
{
    SetDecimalSeparator(',');
    const struct {
        const char* frequency;
        const char* origin;
        const char* predicted;
        const char* measured;
        const char* gap;
        const char* cursor;
        const char* dominatedBy;
    } expected[] = {
        {"1\u202F000", "f1, 2f2\u2212f1", "0,5", "0,25", "\u22126,02", "0,2", ""},
        {"1\u202F234,568", "3f1", "1\u00B710\u207B\u2074", "0", "\u2212\u221E", "2\u00B710\u207B\u2076",
         "1\u202F000 Hz"},
        {"2\u202F000", "2f1", "0", "1\u00B710\u207B\u2075", "+\u221E", "1\u00B710\u207B\u2075", ""},
        {"3\u202F000", "f1+f2", "0", "0", "0", "0", ""},
        {"4\u202F000", "3f1 repli\u00E9 depuis 13\u202F200 Hz", "0,002", "\u2014", "\u2014", "\u2014", ""},
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineRowTexts row = LineRow(lines_[i], measures_[i]);
        EXPECT_EQ(row.frequency, expected[i].frequency) << i;
        EXPECT_EQ(row.origin, expected[i].origin) << i;
        EXPECT_EQ(row.predicted, expected[i].predicted) << i;
        EXPECT_EQ(row.measured, expected[i].measured) << i;
        EXPECT_EQ(row.gap, expected[i].gap) << i;
        EXPECT_EQ(row.method, "lue au point") << i;
        EXPECT_EQ(row.cursor, expected[i].cursor) << i;
        EXPECT_EQ(row.dominatedBy, expected[i].dominatedBy) << i;
    }
}

TEST_F(LineTableTest, CsvAgreesWithTheTableRowByRow)
{
    SetDecimalSeparator('.');
    const std::vector<std::vector<std::string>> rows = ReadCsv(LineTableCsv(lines_, measures_, '.'), ',');
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"fr\u00E9quence (Hz)", "origine", "pr\u00E9vue (V)", "mesur\u00E9e (V)",
                                                 "\u00E9cart (dB)", "au curseur (V)",
                                                 "domin\u00E9e par la fuite de (Hz)"}));
    // The table's order, and for each row the table's gap beside the CSV's.
    const std::vector<std::size_t> order = ByAmplitude(lines_);
    ASSERT_EQ(order, (std::vector<std::size_t>{0, 4, 1, 2, 3}));
    const struct {
        const char* frequency;
        const char* predicted;
        const char* measured;
        const char* tableGap;
        const char* csvGap;
        const char* cursor;
        const char* dominatedBy;
    } expected[] = {
        {"1000", "0.5", "0.25", "\u22126.02", nullptr, "0.2", ""}, // finite: read back below
        {"4000", "0.002", "", "\u2014", "", "", ""},
        {"1234.5678", "1E-04", "0", "\u2212\u221E", "-inf", "2E-06", "1000"},
        {"2000", "0", "1E-05", "+\u221E", "inf", "1E-05", ""},
        {"3000", "0", "0", "0", "0", "0", ""},
    };
    for (std::size_t r = 0; r < order.size(); ++r) {
        const std::vector<std::string>& cells = rows[r + 1];
        ASSERT_EQ(cells.size(), 7u) << r;
        EXPECT_EQ(cells[5], expected[r].cursor) << r;
        EXPECT_EQ(cells[6], expected[r].dominatedBy) << r;
        EXPECT_EQ(cells[0], expected[r].frequency) << r;
        EXPECT_EQ(cells[1], LineRow(lines_[order[r]], measures_[order[r]]).origin) << r;
        EXPECT_EQ(cells[2], expected[r].predicted) << r;
        EXPECT_EQ(cells[3], expected[r].measured) << r;
        EXPECT_EQ(LineRow(lines_[order[r]], measures_[order[r]]).gap, expected[r].tableGap) << r;
        if (expected[r].csvGap != nullptr)
            EXPECT_EQ(cells[4], expected[r].csvGap) << r;
        else
            EXPECT_NEAR(std::stod(cells[4]), -6.0205999132796239, 1e-12) << r;
    }
}

TEST_F(LineTableTest, OriginsHoldingTheColumnSeparatorAreQuoted)
{
    const std::string text = LineTableCsv({lines_[0]}, {measures_[0]}, '.');
    EXPECT_NE(text.find(",\"f1, 2f2\u2212f1\","), std::string::npos) << text;
    // Under the comma the column separator is ';': nothing to quote.
    EXPECT_NE(LineTableCsv({lines_[0]}, {measures_[0]}, ',').find(";f1, 2f2\u2212f1;"), std::string::npos);
}

TEST(LineReadingText, NamesTheWindowAndHowFarTheCursorMayReadBelow)
{
    const struct {
        AnalysisWindow window;
        const char* name;
        const char* loss;
    } cases[] = {
        {AnalysisWindow::Rectangular, "Fen\u00EAtre d'analyse : rectangulaire", "3,92 dB"},
        {AnalysisWindow::Hann, "Fen\u00EAtre d'analyse : Hann", "1,42 dB"},
        {AnalysisWindow::FlatTop, "Fen\u00EAtre d'analyse : \u00E0 sommet plat", "0,02 dB"},
    };
    for (const auto& c : cases) {
        const std::string text = ReadingText(c.window);
        EXPECT_EQ(text.rfind(c.name, 0), 0u) << text;
        EXPECT_NE(text.find(c.loss), std::string::npos) << text;
        for (const char* column : {"\u00AB Au curseur \u00BB", "\u00AB Mesur\u00E9e \u00BB", "\u00AB Fuite \u00BB"})
            EXPECT_NE(text.find(column), std::string::npos) << column;
    }
}

TEST_F(LineTableTest, DistortionFiguresInTheDisplayForm)
{
    SetDecimalSeparator(',');
    DistortionReport report;
    report.predicted.thdFundamental = {0.52, -45.68, ""};
    report.predicted.thdTotal = {0.519993, -45.6801, ""};
    report.measured.thdFundamental = {std::nullopt, std::nullopt, "raie absente"};
    report.measured.thdTotal = {1.234e-4, -118.17, ""};
    report.predicted.imd = {12345.0, 81.83, ""};
    report.measured.imd = {0.0, std::nullopt, ""};
    EXPECT_EQ(ThdText(report), "THD (relatif au fondamental / au total) : pr\u00E9vu 0,52 % (\u221245,7 dB) / 0,52 % "
                               "(\u221245,7 dB) ; mesur\u00E9 \u2014 (raie absente) / 1,23\u00B710\u207B\u2074 % "
                               "(\u2212118 dB)");
    EXPECT_EQ(ImdText(report), "IMD : pr\u00E9vu 12\u202F300 % (81,8 dB) ; mesur\u00E9 0 %");

    // The status line's one figure: the THD for one tone, else the IMD, else nothing.
    EXPECT_EQ(DistortionSummary(report), "THD pr\u00E9vu 0,52 % (\u221245,7 dB)");
    report.predicted.thdFundamental = {std::nullopt, std::nullopt, "plusieurs sons"};
    EXPECT_EQ(DistortionSummary(report), "IMD pr\u00E9vu 12\u202F300 % (81,8 dB)");
    report.predicted.imd = {std::nullopt, std::nullopt, "un seul son"};
    EXPECT_EQ(DistortionSummary(report), "");
}

} // namespace
} // namespace distorsia
