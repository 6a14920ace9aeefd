#include "line_analysis/line_analysis_window.hpp"

#include "analysis/analysis_text.hpp"
#include "charts/csv_export.hpp"
#include "dialogs/user_dialogs.hpp"
#include "settings/last_folder.hpp"
#include "core/atomic_file.hpp"
#include "core/number_text.hpp"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace distorsia::app {
namespace {

QLabel* MakeFigureLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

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
    resize(720, 480);

    thdLabel = MakeFigureLabel(this);
    thdLabel->setObjectName(QStringLiteral("ThdLabel"));
    imdLabel = MakeFigureLabel(this);
    imdLabel->setObjectName(QStringLiteral("ImdLabel"));

    table = new QTableWidget(0, 5, this);
    table->setObjectName(QStringLiteral("LineTable"));
    table->setAccessibleName(QStringLiteral("raies"));
    table->setHorizontalHeaderLabels({QStringLiteral("Fréquence (Hz)"), QStringLiteral("Origine"),
                                      QStringLiteral("Prévue (V)"), QStringLiteral("Mesurée (V)"),
                                      QString::fromUtf8("Écart (dB)")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(table, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(rowFrequencies_.size()))
            emit LineSelected(rowFrequencies_[static_cast<std::size_t>(row)]);
    });

    exportButton = new QPushButton(QString::fromUtf8("&Exporter en CSV…"), this);
    exportButton->setObjectName(QStringLiteral("ExportCsvButton"));
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString purpose = QStringLiteral("raies");
        const QString path = QFileDialog::getSaveFileName(
            this, QString::fromUtf8("Exporter les raies"), QDir(LastFolder(purpose)).filePath(QStringLiteral("raies.csv")),
            QString::fromUtf8("Tableau CSV (*.csv)"));
        if (path.isEmpty())
            return;
        RememberFolderOf(purpose, path);
        RunHandler([this, &path] { WriteCsv(path); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(thdLabel);
    layout->addWidget(imdLabel);
    layout->addWidget(table, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    layout->addLayout(buttons);
    ShowNoAnalysis(QStringLiteral("aucun calcul encore : cliquez sur Appliquer non-linéarité ou Rééchantillonner"));
}

void LineAnalysisWindow::ShowAnalysis(const SpectrumAnalysis& analysis)
{
    shown_ = analysis;
    exportButton->setEnabled(true);
    thdLabel->setText(QString::fromStdString(ThdText(analysis.distortion)));
    imdLabel->setText(QString::fromStdString(ImdText(analysis.distortion)));
    const std::vector<SpectralLine>& lines = analysis.prediction.lines;
    const std::vector<std::size_t> order = ByAmplitude(lines);
    table->clearContents();
    table->setRowCount(static_cast<int>(order.size()));
    rowFrequencies_.clear();
    for (std::size_t r = 0; r < order.size(); ++r) {
        const std::size_t i = order[r];
        const LineRowTexts texts = LineRow(lines[i], analysis.measures[i]);
        const int row = static_cast<int>(r);
        table->setItem(row, 0, Cell(texts.frequency, Qt::AlignRight));
        table->setItem(row, 1, Cell(texts.origin, Qt::AlignLeft));
        table->setItem(row, 2, Cell(texts.predicted, Qt::AlignRight));
        table->setItem(row, 3, Cell(texts.measured, Qt::AlignRight));
        table->item(row, 3)->setToolTip(QString::fromStdString(texts.method));
        table->setItem(row, 4, Cell(texts.gap, Qt::AlignRight));
        rowFrequencies_.push_back(lines[i].frequency);
    }
    table->resizeColumnToContents(0);
}

void LineAnalysisWindow::ShowNoAnalysis(const QString& why)
{
    thdLabel->setText(QString::fromUtf8("THD : — (%1)").arg(why));
    imdLabel->setText(QString::fromUtf8("IMD : — (%1)").arg(why));
    table->clearContents();
    table->setRowCount(0);
    rowFrequencies_.clear();
    shown_.reset();
    exportButton->setEnabled(false);
}

std::string LineAnalysisWindow::TableCsv() const
{
    const char decimal = DecimalSeparator();
    std::vector<std::vector<std::string>> rows;
    if (shown_) {
        const std::vector<SpectralLine>& lines = shown_->prediction.lines;
        for (const std::size_t i : ByAmplitude(lines)) {
            const double predicted = std::abs(lines[i].amplitude);
            const std::optional<double> measured = shown_->measures[i].amplitude;
            const bool gap = measured && predicted > 0.0 && *measured > 0.0;
            rows.push_back({CsvNumber(lines[i].frequency, decimal), LineRow(lines[i], shown_->measures[i]).origin,
                            CsvNumber(predicted, decimal), measured ? CsvNumber(*measured, decimal) : std::string(),
                            gap ? CsvNumber(20.0 * std::log10(*measured / predicted), decimal) : std::string()});
        }
    }
    return CsvTable({"fréquence (Hz)", "origine", "prévue (V)", "mesurée (V)", "écart (dB)"}, rows, decimal);
}

void LineAnalysisWindow::WriteCsv(const QString& path) const
{
    const std::string text = TableCsv();
    WriteFileAtomically(path.toStdString(),
                        {reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::size_t>(text.size())});
}

double LineAnalysisWindow::RowFrequency(int row) const
{
    return rowFrequencies_.at(static_cast<std::size_t>(row));
}

} // namespace distorsia::app
