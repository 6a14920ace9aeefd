/*
 * Builds the "Analyse des raies" window and fills it from a SpectrumAnalysis that it only
 * displays. The constructor lays out two figure labels, a seven-column read-only table and an
 * export button, then shows the empty state. ShowAnalysis keeps a copy of the analysis and writes
 * one row per predicted line in ByAmplitude's order. It also records each row's frequency in
 * rowFrequencies_, so that row selections and RowFrequency map a row back to its line.
 * ShowNoAnalysis clears the rows, the frequencies and the kept copy and disables export. TableCsv
 * and WriteCsv read the kept copy, not the cells' texts, and origin cells cycle through the
 * alternate texts stored under OriginViewsRole.
 */
#include "line_analysis/line_analysis_window.hpp"

#include "analysis/analysis_text.hpp"
#include "analysis/line_table.hpp"
#include "dialogs/save_file_dialog.hpp"
#include "dialogs/user_dialogs.hpp"
#include "settings/last_folder.hpp"
#include "core/atomic_file.hpp"
#include "core/number_text.hpp"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace distorsia::app {
namespace {

// Plain text, so that no analysis text is ever taken as rich-text markup; selectable, so that the
// figures can be copied.
QLabel* MakeFigureLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// The texts an origin cell shows in turn: the summary, the list, the list with the far images.
constexpr int OriginViewsRole = Qt::UserRole + 1;

// Cells are selectable and enabled but never editable; vertical centring is added to the
// horizontal alignment the caller picks.
QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

LineAnalysisWindow::LineAnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("LineAnalysis"));
    setWindowTitle(QStringLiteral("Analyse des raies"));
    // The figures and the window's text above the table take a dozen lines: room for as many
    // rows of the table below them, within a 1366 × 768 screen.
    resize(940, 660);

    distortionLabel_ = MakeFigureLabel(this);
    distortionLabel_->setObjectName(QStringLiteral("DistortionLabel"));

    readingLabel_ = MakeFigureLabel(this);
    readingLabel_->setObjectName(QStringLiteral("ReadingLabel"));

    table_ = new QTableWidget(0, 7, this);
    table_->setObjectName(QStringLiteral("LineTable"));
    table_->setAccessibleName(QStringLiteral("raies"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Fréquence (Hz)"), QStringLiteral("Origine"),
                                      QStringLiteral("Prévue (V)"), QStringLiteral("Mesurée (V)"),
                                      QString::fromUtf8("Écart (dB)"), QStringLiteral("Au curseur (V)"),
                                      QStringLiteral("Fuite")});
    // Predicted and measured amplitudes share one tooltip, since both columns are read the same
    // way.
    for (int column : {2, 3})
        table_->horizontalHeaderItem(column)->setToolTip(QString::fromUtf8(AmplitudeColumnsTip));
    table_->horizontalHeaderItem(5)->setToolTip(
        QString::fromUtf8("ce que lit le curseur du spectre sur le pic de la raie, tel que le spectre le trace"));
    table_->horizontalHeaderItem(6)->setToolTip(QString::fromUtf8(LeakColumnTip));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The guard drops row -1, which comes when there is no current cell, and any row past
    // rowFrequencies_, so no signal ever carries a frequency that no line has.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(rowFrequencies_.size()))
            emit LineSelected(rowFrequencies_[static_cast<std::size_t>(row)]);
    });

    table_->setWordWrap(true);
    // Only the origin column reacts to clicks; the other columns just select their row.
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 1)
            OpenOrigins(row);
    });

    exportButton_ = new QPushButton(QString::fromUtf8("&Exporter en CSV…"), this);
    exportButton_->setObjectName(QStringLiteral("ExportCsvButton"));
    connect(exportButton_, &QPushButton::clicked, this, [this] {
        const QString purpose = QStringLiteral("raies");
        // The dialog adds ".csv" itself, so that "raies" asks before replacing "raies.csv".
        const QString path = AskSaveFileName(this, QString::fromUtf8("Exporter les raies"),
                                             QDir(LastFolder(purpose)).filePath(QStringLiteral("raies.csv")),
                                             QString::fromUtf8("Tableau CSV (*.csv)"));
        if (path.isEmpty())
            return;
        // The folder is remembered before the write is attempted, so the next export starts there
        // whatever the write's outcome.
        RememberFolderOf(purpose, path);
        RunHandler([this, &path] { WriteCsv(path); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(distortionLabel_);
    layout->addWidget(readingLabel_);
    layout->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton_);
    layout->addLayout(buttons);
    ShowNoAnalysis(QStringLiteral("aucun calcul encore : cliquez sur Appliquer non-linéarité ou Rééchantillonner"));
}

void LineAnalysisWindow::ShowAnalysis(const SpectrumAnalysis& analysis)
{
    // The copy is what TableCsv exports, so the CSV follows the last analysis even while an origin
    // cell shows an unfolded view.
    shown_ = analysis;
    exportButton_->setEnabled(true);
    distortionLabel_->setText(QString::fromStdString(DistortionText(analysis.distortion)));
    readingLabel_->setText(QString::fromStdString(ReadingText(analysis.window)));
    const std::vector<SpectralLine>& lines = analysis.prediction.lines;
    // order[r] is an index into both lines and measures, which are read as parallel vectors, so
    // each row pairs a line with its own measure.
    const std::vector<std::size_t> order = ByAmplitude(lines);
    // clearContents deletes the items but keeps the old row count; setRowCount then trims or grows
    // the table to the new number of lines.
    table_->clearContents();
    table_->setRowCount(static_cast<int>(order.size()));
    rowFrequencies_.clear();
    for (std::size_t r = 0; r < order.size(); ++r) {
        const std::size_t i = order[r];
        const LineRowTexts texts =
            LineRow(lines[i], analysis.measures[i], analysis.prediction.source, analysis.prediction.rate);
        const int row = static_cast<int>(r);
        table_->setItem(row, 0, Cell(texts.frequency, Qt::AlignRight));
        table_->setItem(row, 1, Cell(texts.origin, Qt::AlignLeft));
        // A click opens the list, a second one the far images too where there are any, the
        // next one closes it again (OpenOrigins).
        QStringList views{QString::fromStdString(texts.origin)};
        if (!texts.originList.empty())
            views << QString::fromStdString(texts.originList);
        if (!texts.originListOpen.empty())
            views << QString::fromStdString(texts.originListOpen);
        table_->item(row, 1)->setData(OriginViewsRole, views);
        // A single view has nothing to unfold, so the cell gets no tooltip and OpenOrigins leaves
        // it alone.
        if (views.size() > 1)
            table_->item(row, 1)->setToolTip(QString::fromStdString(texts.originList) +
                                             QString::fromUtf8("\n(cliquez pour déplier dans le tableau)"));
        table_->setItem(row, 2, Cell(texts.predicted, Qt::AlignRight));
        table_->setItem(row, 3, Cell(texts.measured, Qt::AlignRight));
        table_->item(row, 3)->setToolTip(QString::fromStdString(texts.method));
        table_->setItem(row, 4, Cell(texts.gap, Qt::AlignRight));
        table_->setItem(row, 5, Cell(texts.cursor, Qt::AlignRight));
        table_->setItem(row, 6, Cell(texts.dominatedBy, Qt::AlignRight));
        // The gap and leak cells share the explanation, because a dominated measure makes the gap
        // unreliable.
        if (!texts.dominatedBy.empty()) {
            const QString why = QString::fromUtf8("la fuite de la raie à %1 domine cette mesure : l'écart vient de la "
                                                  "fuite et non de la prévision")
                                    .arg(QString::fromStdString(texts.dominatedBy));
            table_->item(row, 4)->setToolTip(why);
            table_->item(row, 6)->setToolTip(why);
        }
        // Pushed in row order, so index r of rowFrequencies_ is table row r.
        rowFrequencies_.push_back(lines[i].frequency);
    }
    table_->resizeColumnToContents(0);
}

void LineAnalysisWindow::OpenOrigins(int row)
{
    QTableWidgetItem* item = table_->item(row, 1);
    if (item == nullptr)
        return;
    const QStringList views = item->data(OriginViewsRole).toStringList();
    if (views.size() < 2)
        return;
    // Steps from the view now shown to the next and wraps around: with three views and view 2
    // showing, next = (2 + 1) % 3 = 0. Text found in no view gives indexOf -1 and next 0, the
    // summary.
    const int next = (static_cast<int>(views.indexOf(item->text())) + 1) % static_cast<int>(views.size());
    item->setText(views[next]);
    // The opened list as high as its lines; closed, the row as high as the others.
    if (next == 0)
        table_->setRowHeight(row, table_->verticalHeader()->defaultSectionSize());
    else
        table_->resizeRowToContents(row);
}

// Unlike OpenOrigins, there is no null check here, so `row` must be a row that ShowAnalysis
// filled.
QString LineAnalysisWindow::OriginShown(int row) const
{
    return table_->item(row, 1)->text();
}

void LineAnalysisWindow::ShowNoAnalysis(const QString& why)
{
    // The dash stands in for every figure, and `why` follows it in parentheses.
    distortionLabel_->setText(QString::fromUtf8("Taux de distorsion : — (%1)").arg(why));
    readingLabel_->clear();
    table_->clearContents();
    table_->setRowCount(0);
    rowFrequencies_.clear();
    // Resetting the copy makes TableCsv fall back to the header alone while nothing is shown.
    shown_.reset();
    exportButton_->setEnabled(false);
}

std::string LineAnalysisWindow::TableCsv() const
{
    if (!shown_)
        return LineTableCsv({}, {}, DecimalSeparator()); // the header alone
    return LineTableCsv(shown_->prediction.lines, shown_->measures, DecimalSeparator());
}

void LineAnalysisWindow::WriteCsv(const QString& path) const
{
    const std::string text = TableCsv();
    // The span covers exactly text.size() bytes, so the file gets no terminating null.
    WriteFileAtomically(path.toStdString(),
                        {reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::size_t>(text.size())});
}

double LineAnalysisWindow::RowFrequency(int row) const
{
    // at() throws std::out_of_range for a row outside the last ShowAnalysis rather than reading
    // past the vector.
    return rowFrequencies_.at(static_cast<std::size_t>(row));
}

} // namespace distorsia::app
