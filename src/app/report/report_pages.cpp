/*
 * Lays out the session report and paints it on any paged device, whether the PDF writer or a
 * printer. ReportLayout first turns the sources into Blocks, each with a height in device units
 * and callbacks that paint it. Paginate then flows the blocks down the pages, dropping the weakest
 * table rows one by one until the last page is within MaxPages. Between those runs only the table
 * title's block is rewritten. Paint then draws each page's footer and calls each block's callbacks
 * at its placed box through one ChartPaper. Heights are measured with the device's own font
 * metrics, so measuring and painting agree.
 */
#include "report/report_pages.hpp"

#include "charts/chart_paper.hpp"
#include "analysis/analysis_text.hpp"
#include "analysis/line_table.hpp"
#include "analysis/sampling_explanation.hpp"
#include "bench/curve_equation.hpp"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <vector>

namespace distorsia::app {
namespace {

// Sizes for paper, read at arm's length: not the screen's 8-point interface font.
constexpr double TitlePoints = 15.0;
constexpr double HeadingPoints = 10.0;
constexpr double BodyPoints = 9.0;
constexpr double TablePoints = 8.0;
constexpr double SmallPoints = 7.5;
constexpr double ChartTextPoints = 7.5;
constexpr double RulePoints = 0.5;
// Paginate accepts a layout whose last page index is below this, so pages 0 and 1; once no table
// rows are left to drop, it keeps whatever Flow gives.
constexpr int MaxPages = 2;

// The table keeps the lines within 30 dB of the strongest (a share of 10^(−30/20) of its
// amplitude): the default curve alone makes three dozen, which the line analysis window and its
// CSV list, and those that matter on a sheet stand well above that.
constexpr double ShownLineShare = 0.031622776601683794;

// Millimetres of the page, as laid out inside the margins. The rows stand in two columns of
// label and text beside the response curve, the line table beside the distortion figures: the
// defaults then hold on one page with their charts wide enough to read.
constexpr double ParameterLabelWidth = 35.5;
constexpr double ParameterTextWidth = 19.5;
// Rows 0 to 9 fill the left column and the other nine rows stand columnStep to its right.
constexpr int ParameterRowsLeft = 10; // a0..a6, the first two tones and the first amplitude
constexpr double LineTableWidth = 110.0;
constexpr double ColumnGap = 4.0;
constexpr double TimeChartHeight = 38.0;
constexpr double SpectrumChartHeight = 48.0;
constexpr double BlockGap = 2.5;
// Applied above and below each cell's text and taken off its width, so a cell's text never reaches
// the rule or the next column.
constexpr double CellPadding = 0.4;

// The numeric modules return std::string; fromStdString reads it as UTF-8.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A rectangle's worth of work, placed by the flow below.
struct Block {
    double height = 0.0; // device units
    // Flow drops this gap for a block that opens a page.
    double spaceBefore = 0.0;
    std::function<void(QPainter&, const QRectF&)> paint;
    // Run after `paint`, outside the painter state that Paint saves and restores around `paint`.
    std::function<void(ChartPaper&, const QRectF&)> paintCharts; // blocks that hold charts
    bool tableRow = false; // a new page inside the table repeats its header first
    // A block in a column of its own (left and width in device units; a width of 0 is the whole
    // page), and one that stands beside what follows it rather than above it.
    double left = 0.0;
    double width = 0.0;
    // Flow does not move down past a beside block, so the next block starts at the same top.
    bool beside = false;
};

// `block` points into blocks_ or at tableHeader_, so it stays valid only while neither is rebuilt;
// Paint uses the placements right after Paginate.
struct Placed {
    int page = 0;
    QRectF box;
    const Block* block = nullptr;
};

// One object paints one report: BuildBlocks appends to blocks_, so a second Paint would place
// every block twice.
class ReportLayout {
public:
    // Width and height are read from the device here, so its resolution and page layout must
    // already be set (ReportPdf and PrintReport set them first). height_ leaves room at the foot
    // of each page for the footer line and one BlockGap.
    ReportLayout(const ReportSources& sources, QPagedPaintDevice& device)
        : sources_(sources), device_(device), width_(device.width()),
          height_(device.height() - FooterHeight() - Mm(BlockGap))
    {
    }

    int Paint()
    {
        BuildBlocks();
        std::vector<Placed> placed = Paginate();
        // Placements come in page order, so the last one gives the count; with nothing placed the
        // report still counts one page.
        const int pages = placed.empty() ? 1 : placed.back().page + 1;
        ChartPaper paper(device_);
        QPainter& painter = paper.Painter();
        int page = 0;
        // Page 0 already exists, so its footer is painted before any block; each later page gets
        // its footer as soon as it is started.
        PaintFooter(painter, page, pages);
        for (const Placed& p : placed) {
            while (p.page > page) {
                paper.NewPage();
                ++page;
                PaintFooter(painter, page, pages);
            }
            if (p.block->paint) {
                // Save and restore keep a block's font and pen from reaching the next block or the
                // charts.
                painter.save();
                p.block->paint(painter, p.box);
                painter.restore();
            }
            if (p.block->paintCharts)
                p.block->paintCharts(paper, p.box);
        }
        return pages;
    }

private:
    // Converts millimetres to device units through the vertical logical DPI; at 300 dpi,
    // BlockGap's 2.5 mm gives 2.5 / 25.4 × 300 ≈ 29.5 units.
    double Mm(double millimetres) const { return millimetres / 25.4 * device_.logicalDpiY(); }

    QFont Font(double points, bool bold = false) const
    {
        QFont font = QGuiApplication::font();
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    // Measures wrapped text in a box of the given width and practically unbounded height, with the
    // device's metrics rather than the screen's, so the height matches what drawText paints in the
    // same width.
    double TextHeight(const QFont& font, double width, const QString& text, int flags = Qt::TextWordWrap) const
    {
        const QFontMetricsF metrics(font, &device_);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), flags | Qt::AlignLeft | Qt::AlignTop, text).height();
    }

    // One line of the small font, which is also the footer's box height.
    double FooterHeight() const { return QFontMetricsF(Font(SmallPoints), &device_).height(); }

    // A paragraph across the page.
    void AddText(const QString& text, const QFont& font, double spaceBefore = 0.0)
    {
        Block block;
        // Measured across the whole width, since the block leaves `width` at 0.
        block.height = TextHeight(font, width_, text);
        block.spaceBefore = spaceBefore;
        block.paint = [text, font](QPainter& painter, const QRectF& box) {
            painter.setFont(font);
            painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        };
        blocks_.push_back(std::move(block));
    }

    void AddChart(const ChartView* chart, double heightMm)
    {
        // A missing chart adds nothing, its gap included.
        if (chart == nullptr)
            return;
        Block block;
        block.height = Mm(heightMm);
        block.spaceBefore = Mm(BlockGap);
        block.paintCharts = [chart](ChartPaper& paper, const QRectF& box) { paper.Draw(*chart, box, ChartTextPoints); };
        blocks_.push_back(std::move(block));
    }

    // Blocks are added in page order. The line table must stay last: Flow cuts the list at the
    // table's title plus its header and the rows kept, so any block added after it would never be
    // placed.
    void BuildBlocks()
    {
        AddHeader();
        AddParameters();
        const QFont body = Font(BodyPoints);
        AddText(QString::fromUtf8("Courbe de réponse : ") + Text(CurveEquation(sources_.values)), body, Mm(BlockGap));
        // The sampling explanation needs the prediction's source, so it appears only with an
        // analysis.
        if (sources_.analysis) {
            const LinePrediction& prediction = sources_.analysis->prediction;
            AddText(Text(SamplingExplanation(prediction.source, sources_.values.ParamValues[row::SamplingRate],
                                             sources_.values.ParamValues[row::ResamplingRate], sources_.form,
                                             sources_.pointCount)),
                    body, Mm(1.0));
        }
        AddChart(sources_.timeChart, TimeChartHeight);
        AddChart(sources_.spectrumChart, SpectrumChartHeight);
        AddDistortion();
        if (sources_.analysis)
            AddLineTable(*sources_.analysis);
    }

    // The figures as the line analysis window writes them, word for word, under their heading;
    // on the right of the line table where there is one.
    void AddDistortion()
    {
        const QFont heading = Font(HeadingPoints, true);
        const QFont text = Font(SmallPoints);
        // Without an analysis the heading still appears, with a dash and the reason in brackets.
        const QString figures = sources_.analysis ? Text(DistortionText(sources_.analysis->distortion))
                                                  : QString::fromUtf8("Taux de distorsion : — (%1)").arg(sources_.noAnalysis);
        Block block;
        block.spaceBefore = Mm(BlockGap);
        // With a line table, the figures stand at its right, from 110 + 4 = 114 mm to the page's
        // right edge. Being beside, they let the table's title start at the same top.
        if (sources_.analysis) {
            block.beside = true;
            block.left = Mm(LineTableWidth + ColumnGap);
            block.width = width_ - block.left;
        }
        const double width = block.width > 0.0 ? block.width : width_;
        // One heading line plus 0.5 mm, which is also the offset where paint starts the figures
        // under the heading.
        const double headingHeight = QFontMetricsF(heading, &device_).height() + Mm(0.5);
        block.height = headingHeight + TextHeight(text, width, figures);
        block.paint = [heading, text, figures, headingHeight](QPainter& painter, const QRectF& box) {
            painter.setFont(heading);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8("Taux de distorsion"));
            painter.setFont(text);
            painter.drawText(box.adjusted(0.0, headingHeight, 0.0, 0.0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                             figures);
        };
        blocks_.push_back(std::move(block));
    }

    void AddHeader()
    {
        const QFont title = Font(TitlePoints, true);
        const QFont body = Font(BodyPoints);
        // Day, French month name, year, then "à" and the 24-hour time.
        const QString date = QLocale(QLocale::French).toString(sources_.made, QStringLiteral("d MMMM yyyy 'à' HH:mm"));
        Block block;
        // One title line high; the date is drawn right-aligned in the same box.
        block.height = QFontMetricsF(title, &device_).height();
        block.paint = [title, body, date](QPainter& painter, const QRectF& box) {
            painter.setFont(title);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Compte rendu de séance"));
            painter.setFont(body);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, date);
        };
        blocks_.push_back(std::move(block));
        AddText(QString::fromUtf8("Leçon : %1").arg(sources_.lesson.isEmpty() ? QString::fromUtf8("sans leçon") : sources_.lesson),
                body, Mm(1.0));
        if (!sources_.notes.isEmpty())
            AddText(QString::fromUtf8("Notes : %1").arg(sources_.notes), body, Mm(1.0));
    }

    // The 19 rows in two columns of label and text, a cleared box said after the text and the
    // row greyed; the response curve beside them at the same height.
    void AddParameters()
    {
        const QFont heading = Font(HeadingPoints, true);
        const QFont cell = Font(TablePoints);
        const double labelWidth = Mm(ParameterLabelWidth), textWidth = Mm(ParameterTextWidth);
        const double pad = Mm(CellPadding);
        struct Row {
            QString label, text;
            bool cleared;
            double height;
        };
        std::vector<Row> rows;
        // Parameters are numbered from 1 in ParamLabels and the table, so row k lands at index k −
        // 1 of `rows`.
        for (int k = 1; k <= ParamCount; ++k) {
            const bool cleared = !sources_.rows.Ticked(k);
            Row r{Text(std::string(ParamLabels[static_cast<std::size_t>(k)])),
                  Text(sources_.rows.Text(k)) + (cleared ? QString::fromUtf8("\n(décochée)") : QString()), cleared, 0.0};
            // A row is as tall as the taller of its label and its text, each wrapped in its column
            // less the pad, plus a pad above and below. The text wraps anywhere, so a long value
            // without spaces still breaks inside its 19.5 mm.
            r.height = std::max(TextHeight(cell, labelWidth - pad, r.label),
                                TextHeight(cell, textWidth - pad, r.text, Qt::TextWrapAnywhere)) +
                       2 * pad;
            rows.push_back(r);
        }
        const double headingHeight = QFontMetricsF(heading, &device_).height() + Mm(1.0);
        double left = 0.0, right = 0.0;
        // Each column's rows are summed, and the block takes the taller column so the response
        // chart beside it matches that height.
        for (int i = 0; i < ParamCount; ++i)
            (i < ParameterRowsLeft ? left : right) += rows[static_cast<std::size_t>(i)].height;
        Block block;
        block.height = headingHeight + std::max(left, right);
        block.spaceBefore = Mm(BlockGap);
        // 0.5 pt at 72 points per inch, turned into device units.
        const double rule = RulePoints / 72.0 * device_.logicalDpiY();
        const double columnWidth = labelWidth + textWidth;
        // The right column starts 35.5 + 19.5 + 2 = 57 mm from the left.
        const double columnStep = columnWidth + Mm(ColumnGap / 2);
        block.paint = [rows, heading, cell, headingHeight, rule, labelWidth, textWidth, columnWidth, columnStep,
                       pad](QPainter& painter, const QRectF& box) {
            painter.setFont(heading);
            painter.drawText(QRectF(box.left(), box.top(), columnWidth, headingHeight), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromUtf8("Paramètres"));
            painter.setFont(cell);
            double y = box.top() + headingHeight;
            for (int i = 0; i < ParamCount; ++i) {
                // The right column restarts just under the heading, level with the first row.
                if (i == ParameterRowsLeft)
                    y = box.top() + headingHeight;
                const Row& r = rows[static_cast<std::size_t>(i)];
                const double x = box.left() + (i < ParameterRowsLeft ? 0.0 : columnStep);
                painter.setPen(QPen(Qt::lightGray, rule));
                painter.drawLine(QPointF(x, y), QPointF(x + columnWidth, y));
                painter.setPen(r.cleared ? Qt::darkGray : Qt::black);
                painter.drawText(QRectF(x, y + pad, labelWidth - pad, r.height),
                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, r.label);
                painter.drawText(QRectF(x + labelWidth, y + pad, textWidth - pad, r.height),
                                 Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop, r.text);
                y += r.height;
            }
        };
        const ChartView* response = sources_.responseChart;
        // 57 + 55 + 4 = 116 mm in; the chart takes the rest of the width and the block's whole
        // height, heading included.
        const double chartLeft = columnStep + columnWidth + Mm(ColumnGap);
        if (response != nullptr)
            block.paintCharts = [response, chartLeft](ChartPaper& paper, const QRectF& box) {
                paper.Draw(*response, QRectF(box.left() + chartLeft, box.top(), box.width() - chartLeft, box.height()),
                           ChartTextPoints);
            };
        blocks_.push_back(std::move(block));
    }

    // The strongest lines as the line analysis window writes them (LineRow), in its order.
    void AddLineTable(const SpectrumAnalysis& analysis)
    {
        const std::vector<SpectralLine>& lines = analysis.prediction.lines;
        // Counts a leading run of the lines in that order. The first line under ShownLineShare of
        // the first line, or at zero, ends it. With a strongest line of 2 V, lines down to about
        // 0.063 V are kept.
        const std::vector<std::size_t> order = ByAmplitude(lines);
        // With no lines, nothing is counted and the table is left with its title and header.
        const double strongest = order.empty() ? 0.0 : HeldAmplitude(lines[order.front()]);
        std::size_t significant = 0;
        while (significant < order.size() && HeldAmplitude(lines[order[significant]]) >= strongest * ShownLineShare &&
               HeldAmplitude(lines[order[significant]]) > 0.0)
            ++significant;
        rowsWanted_ = significant;
        totalLines_ = order.size();
        // The title sits at tableStart_, the header at tableStart_ + 1, and the rows follow. Flow
        // and SetTableTitle both rely on this order.
        tableStart_ = blocks_.size();
        titleBlock_ = blocks_.size();
        // A placeholder: SetTableTitle gives it its text and height before each Flow.
        blocks_.emplace_back(); // the title, written once the rows shown are known
        blocks_.back().spaceBefore = Mm(BlockGap);

        const QFont header = Font(TablePoints, true);
        const QFont cell = Font(TablePoints);
        // Frequency, origin, predicted, measured: the numbers right-aligned under their headers.
        const double frequency = Mm(26.0), number = Mm(21.0);
        const double origin = Mm(LineTableWidth) - frequency - 2 * number;
        columns_ = {0.0, frequency, frequency + origin, frequency + origin + number, Mm(LineTableWidth)};
        const QStringList titles = {QStringLiteral("Fréquence (Hz)"), QStringLiteral("Origine"), QStringLiteral("Prévue (V)"),
                                    QStringLiteral("Mesurée (V)")};
        // The header is kept as a member so that Flow can repeat it on the next page; blocks_ gets
        // a copy.
        tableHeader_ = MakeTableRow(titles, header);
        tableHeader_.width = Mm(LineTableWidth);
        blocks_.push_back(tableHeader_);
        for (std::size_t r = 0; r < significant; ++r) {
            const std::size_t i = order[r];
            const LineRowTexts texts =
                LineRow(lines[i], analysis.measures[i], analysis.prediction.source, analysis.prediction.rate);
            Block row = MakeTableRow({Text(texts.frequency), Text(texts.origin), Text(texts.predicted), Text(texts.measured)}, cell);
            row.width = Mm(LineTableWidth);
            row.tableRow = true;
            blocks_.push_back(std::move(row));
        }
    }

    // Needs columns_ to be set first. The row is as tall as its tallest cell wrapped within its
    // column less both pads. The origin column is left-aligned and the numbers are right-aligned.
    Block MakeTableRow(const QStringList& cells, const QFont& font) const
    {
        const double pad = Mm(CellPadding);
        const std::vector<double> columns = columns_;
        double height = 0.0;
        for (int c = 0; c < 4; ++c)
            height = std::max(height, TextHeight(font, columns[static_cast<std::size_t>(c + 1)] -
                                                           columns[static_cast<std::size_t>(c)] - 2 * pad,
                                                 cells[c]));
        Block block;
        block.height = height + 2 * pad;
        const double rule = RulePoints / 72.0 * device_.logicalDpiY();
        block.paint = [cells, font, columns, pad, rule](QPainter& painter, const QRectF& box) {
            painter.setPen(QPen(Qt::lightGray, rule));
            painter.drawLine(box.topLeft(), box.topRight());
            painter.setPen(Qt::black);
            painter.setFont(font);
            for (int c = 0; c < 4; ++c) {
                const double left = box.left() + columns[static_cast<std::size_t>(c)] + pad;
                const double right = box.left() + columns[static_cast<std::size_t>(c + 1)] - pad;
                const Qt::Alignment align = c == 1 ? Qt::AlignLeft : Qt::AlignRight;
                painter.drawText(QRectF(left, box.top() + pad, right - left, box.height()),
                                 Qt::TextWordWrap | align | Qt::AlignTop, cells[c]);
            }
        };
        return block;
    }

    // The rows of the table that fit two pages, and the title that says how many are shown.
    std::vector<Placed> Paginate()
    {
        // Starts with every significant row and tries Flow with one row fewer each time, until the
        // last block falls on page 0 or 1 or no row is left. The title is rewritten before each
        // try, because its count, and whether it adds a second line, changes its height.
        std::size_t shown = rowsWanted_;
        for (;;) {
            SetTableTitle(shown);
            std::vector<Placed> placed = Flow(shown);
            if (placed.empty() || placed.back().page < MaxPages || shown == 0)
                return placed;
            --shown;
        }
    }

    void SetTableTitle(std::size_t shown)
    {
        // Without a table, tableStart_ keeps its out-of-range value and there is no title to
        // write.
        if (tableStart_ >= blocks_.size())
            return;
        const QString title = QString::fromUtf8("Raies les plus fortes : %1 sur %2 prévues").arg(shown).arg(totalLines_);
        // The pointer to the line analysis window is added only when some predicted lines are left
        // out of the table.
        const QString rest = shown < totalLines_
                                 ? QString::fromUtf8("les autres, plus faibles, dans Affichage → Analyse des raies")
                                 : QString();
        const QFont font = Font(HeadingPoints, true);
        const QFont small = Font(SmallPoints);
        Block& block = blocks_[titleBlock_];
        block.width = Mm(LineTableWidth);
        const double titleHeight = TextHeight(font, block.width, title);
        block.height = titleHeight + (rest.isEmpty() ? 0.0 : TextHeight(small, block.width, rest));
        block.paint = [title, rest, font, small, titleHeight](QPainter& painter, const QRectF& box) {
            painter.setFont(font);
            painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
            painter.setFont(small);
            painter.drawText(box.adjusted(0.0, titleHeight, 0.0, 0.0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rest);
        };
    }

    // Every block in order, a page started where one does not fit; the table's header again on a
    // page that starts within its rows. `tableRows` rows of the table are placed.
    std::vector<Placed> Flow(std::size_t tableRows) const
    {
        std::vector<Placed> placed;
        // Title, header, then the `tableRows` rows kept; without a table every block is placed.
        const std::size_t end = tableStart_ < blocks_.size() ? tableStart_ + 2 + tableRows : blocks_.size();
        int page = 0;
        double y = 0.0;
        for (std::size_t i = 0; i < end; ++i) {
            const Block& block = blocks_[i];
            // A block that opens a page loses its gap.
            double before = y > 0.0 ? block.spaceBefore : 0.0;
            // A title or a header is kept with the first row under it.
            double keep = block.height;
            // The title, or the header, is measured together with the blocks down to the first
            // row, so neither can end a page alone. For the title, that is title + header + first
            // row.
            if (tableStart_ < blocks_.size() && (i == tableStart_ || i == tableStart_ + 1) && i + 1 < end)
                for (std::size_t j = i + 1; j < std::min(end, tableStart_ + 3); ++j)
                    keep += blocks_[j].height;
            // The `y > 0` test places a block taller than a page on a fresh page rather than
            // starting page after page for it.
            if (y > 0.0 && y + before + keep > height_) {
                ++page;
                y = 0.0;
                before = 0.0;
                // A table row that opens a page is placed under a repeat of the header.
                if (block.tableRow) {
                    placed.push_back({page, QRectF(0.0, 0.0, tableHeader_.width, tableHeader_.height), &tableHeader_});
                    y = tableHeader_.height;
                }
            }
            placed.push_back({page, QRectF(block.left, y + before, block.width > 0.0 ? block.width : width_, block.height),
                              &block});
            // A beside block leaves y where it was, so whatever follows it starts at its top.
            if (!block.beside)
                y += before + block.height;
        }
        return placed;
    }

    void PaintFooter(QPainter& painter, int page, int pages) const
    {
        painter.save();
        painter.setFont(Font(SmallPoints));
        painter.setPen(Qt::darkGray);
        const QString date = QLocale(QLocale::French).toString(sources_.made.date(), QStringLiteral("d MMMM yyyy"));
        // At the very bottom of the device area, below height_, which stopped short of it by the
        // footer and one BlockGap.
        const QRectF box(0.0, device_.height() - FooterHeight(), width_, FooterHeight());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Distorsia — compte rendu du %1").arg(date));
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8("page %1 sur %2").arg(page + 1).arg(pages));
        painter.restore();
    }

    const ReportSources& sources_;
    QPagedPaintDevice& device_;
    double width_;
    double height_; // above the footer
    std::vector<Block> blocks_;
    Block tableHeader_;
    std::vector<double> columns_;
    // Stays out of range when no table is built; Flow and SetTableTitle test it against
    // blocks_.size().
    std::size_t tableStart_ = static_cast<std::size_t>(-1); // the table's title; none without a table
    std::size_t titleBlock_ = 0;
    std::size_t rowsWanted_ = 0;
    std::size_t totalLines_ = 0;
};

} // namespace

// Lays out and paints the whole report on a device already set up, and returns the number of
// pages, at least one.
int PaintReport(const ReportSources& sources, QPagedPaintDevice& device)
{
    ReportLayout layout(sources, device);
    return layout.Paint();
}

} // namespace distorsia::app
