// Guards the line table and its CSV: the gap's edge cases (no measure, a measure of 0, a
// prediction of 0, both 0) decided once so that the table and the CSV say the same of each row,
// where the CSV once left a cell empty under a "±∞" of the table; the table's numbers in the
// display form (groups, powers of ten, the millihertz) and the CSV's in the data form (every
// digit, no groups, "inf"); rows strongest first in both; an origin holding the column separator
// quoted; the lines at 0 Hz and half the rate, which the spectrum draws doubled, at what they
// hold in the table; what the cursor reads and the line whose leakage dominates a measure in
// both, an empty CSV cell where none does; the reading text naming the window and its
// scalloping loss; the distortion figures written in the display form, each with its name
// and definition; and a reason that stops several figures said more than once (it was said up
// to six times), or a note mark without its note.
#include "analysis/analysis_text.hpp"
#include "analysis/line_table.hpp"
#include "analysis/spectrum_analysis.hpp"
#include "core/number_text.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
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
        {"1\u202F000", "f1 + 1 autre", "0,5", "0,25", "\u22126,02", "0,2", ""},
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
        const char* origins;
        const char* predicted;
        const char* measured;
        const char* tableGap;
        const char* csvGap;
        const char* cursor;
        const char* dominatedBy;
    } expected[] = {
        {"1000", "f1, 2f2\u2212f1", "0.5", "0.25", "\u22126.02", nullptr, "0.2", ""}, // finite: read back below
        {"4000", "3f1 repli\u00E9 depuis 13\u202F200 Hz", "0.002", "", "\u2014", "", "", ""},
        {"1234.5678", "3f1", "1E-04", "0", "\u2212\u221E", "-inf", "2E-06", "1000"},
        {"2000", "2f1", "0", "1E-05", "+\u221E", "inf", "1E-05", ""},
        {"3000", "f1+f2", "0", "0", "0", "0", "0", ""},
    };
    for (std::size_t r = 0; r < order.size(); ++r) {
        const std::vector<std::string>& cells = rows[r + 1];
        ASSERT_EQ(cells.size(), 7u) << r;
        EXPECT_EQ(cells[5], expected[r].cursor) << r;
        EXPECT_EQ(cells[6], expected[r].dominatedBy) << r;
        EXPECT_EQ(cells[0], expected[r].frequency) << r;
        // Every origin, where the table names the dominant one and counts the others.
        EXPECT_EQ(cells[1], expected[r].origins) << r;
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

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(LineTableTest, DistortionFiguresInTheDisplayForm)
{
    SetDecimalSeparator(',');
    const DistortionFigure mixed = {std::nullopt, std::nullopt, "raie m\u00EAl\u00E9e"};
    const DistortionFigure twoTones = {std::nullopt, std::nullopt, "deux sons seulement"};
    DistortionReport report;
    report.predicted.thdFundamental = {0.52, -45.68, ""};
    report.predicted.thdTotal = {0.519993, -45.6801, ""};
    report.measured.thdFundamental = mixed;
    report.measured.thdTotal = {1.234e-4, -118.17, ""};
    report.predicted.modulation = {12345.0, 81.83, ""};
    report.measured.modulation = {0.0, std::nullopt, ""};
    report.predicted.differenceSecond = report.predicted.differenceThird = twoTones;
    report.measured.differenceSecond = report.measured.differenceThird = twoTones;
    report.predicted.mixedProducts = {2.5, -32.04, ""};
    report.measured.mixedProducts = mixed;
    const std::vector<std::string> lines = Lines(DistortionText(report));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "THD_F, harmoniques 2 \u00E0 6 rapport\u00E9es au fondamental (CEI 60050) : pr\u00E9vu 0,52 % "
                        "(\u221245,7 dB) ; mesur\u00E9 \u2014 [1]");
    EXPECT_TRUE(EndsWith(lines[1], "(CEI 60268-3) : pr\u00E9vu 0,52 % (\u221245,7 dB) ; mesur\u00E9 "
                                   "1,23\u00B710\u207B\u2074 % (\u2212118 dB)")) << lines[1];
    EXPECT_TRUE(EndsWith(lines[2], "(SMPTE RP120) : pr\u00E9vu 12\u202F300 % (81,8 dB) ; mesur\u00E9 0 %")) << lines[2];
    // d2 and d3, predicted and measured, stopped by one reason: said once for the four.
    EXPECT_TRUE(EndsWith(lines[3], "(CEI 60268-3) : \u2014 [2]")) << lines[3];
    EXPECT_TRUE(EndsWith(lines[4], "100 % : pr\u00E9vu 2,5 % (\u221232 dB) ; mesur\u00E9 \u2014 [1]")) << lines[4];
    EXPECT_EQ(lines[5], "[1] raie m\u00EAl\u00E9e");
    EXPECT_EQ(lines[6], "[2] deux sons seulement");

    // The status line's one figure: THD_F for one tone, else the modulation method, else d2,
    // else the mixed products, else nothing.
    EXPECT_EQ(DistortionSummary(report), "THD_F pr\u00E9vu 0,52 % (\u221245,7 dB)");
    report.predicted.thdFundamental = twoTones;
    EXPECT_EQ(DistortionSummary(report), "IMD par modulation pr\u00E9vue 12\u202F300 % (81,8 dB)");
    report.predicted.modulation = twoTones;
    report.predicted.differenceSecond = {0.1, -60.0, ""};
    EXPECT_EQ(DistortionSummary(report), "d2 par diff\u00E9rence de fr\u00E9quence pr\u00E9vu 0,1 % (\u221260 dB)");
    report.predicted.differenceSecond = twoTones;
    EXPECT_EQ(DistortionSummary(report), "produits crois\u00E9s pr\u00E9vus 2,5 % (\u221232 dB)");
    report.predicted.mixedProducts = twoTones;
    EXPECT_EQ(DistortionSummary(report), "");
}

// The window's figures once said the same reason up to six times. On the program's own runs:
// every reason of the report is said exactly once, and every note mark has its note.
TEST_F(LineTableTest, DistortionTextSaysEachReasonOnce)
{
    const struct {
        const char* name;
        std::map<int, std::string> typed;
        std::vector<int> cleared;
        bool resample;
    } cases[] = {
        {"defaults: four tones, lines that meet", {}, {}, false},
        {"one tone", {}, {9, 14, 15}, false},
        {"a square on 60 / 7 000 Hz in 4:1", {{2, "0,1"}, {8, "60"}, {9, "7000"}, {10, "0,8"}, {11, "0,2"}}, {14, 15},
         false},
        {"a square on 19 / 20 kHz", {{2, "0,1"}, {8, "19000"}, {9, "20000"}, {10, "0,5"}, {11, "0,5"}}, {14, 15}, false},
        {"no tone", {}, {8, 9, 14, 15}, false},
        {"a resample", {{17, "65536"}}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::string> typed = c.typed;
        typed[16] = "65536";
        testing::ProgramRun run(typed, c.cleared);
        const Trace& spectrum = c.resample ? run.Resample(SamplingForm::Staircase) : run.Apply();
        const SpectrumAnalysis analysis = AnalyseSpectrum(run.Values(), !c.resample, SamplingForm::Staircase, spectrum);
        const std::string text = DistortionText(analysis.distortion);
        std::set<std::string> reasons;
        for (const DistortionFigures* f : {&analysis.distortion.predicted, &analysis.distortion.measured})
            for (const DistortionFigure* figure : {&f->thdFundamental, &f->thdTotal, &f->modulation,
                                                   &f->differenceSecond, &f->differenceThird, &f->mixedProducts})
                if (!figure->percent)
                    reasons.insert(figure->reason);
        ASSERT_FALSE(reasons.empty());
        for (const std::string& reason : reasons) {
            const std::size_t first = text.find(reason);
            ASSERT_NE(first, std::string::npos) << reason << "\n" << text;
            EXPECT_EQ(text.find(reason, first + 1), std::string::npos) << reason << "\n" << text;
        }
        // Notes [1] .. [n], each given once, each used at least once, first used in their order.
        const std::vector<std::string> lines = Lines(text);
        ASSERT_GE(lines.size(), 5 + reasons.size());
        std::size_t previous = 0;
        for (std::size_t k = 1; k <= reasons.size(); ++k) {
            const std::string mark = "[" + std::to_string(k) + "]";
            EXPECT_EQ(lines[4 + k].rfind(mark + " ", 0), 0u) << lines[4 + k];
            const std::size_t used = text.find("\u2014 " + mark);
            ASSERT_NE(used, std::string::npos) << mark;
            EXPECT_GT(used, previous) << mark << " first used before the note before it\n" << text;
            previous = used;
        }
        EXPECT_EQ(text.find("[" + std::to_string(reasons.size() + 1) + "]"), std::string::npos);
    }
}

} // namespace
} // namespace distorsia
