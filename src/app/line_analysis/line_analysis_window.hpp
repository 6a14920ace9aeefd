#pragma once
// "Analyse des raies": the lines of the last spectrum in a table, strongest first, with where
// each comes from, its predicted and measured amplitudes and the gap between them, and above it
// the distortion figures, each named with its definition; beside them what the spectrum's cursor
// reads on each line and the stronger line whose leakage dominates its measure, and above the
// table how both are got through the chosen analysis window. It shows what the main window's
// last request analysed; it computes
// nothing itself.
#include "analysis/spectrum_analysis.hpp"

#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace distorsia::app {

class LineAnalysisWindow : public QWidget {
    Q_OBJECT
public:
    explicit LineAnalysisWindow(QWidget* parent = nullptr);

    void ShowAnalysis(const SpectrumAnalysis& analysis);
    // No analysis: nothing computed yet, or the last request could not be analysed (`why`).
    void ShowNoAnalysis(const QString& why);

    // The frequency of the line in table row `row`.
    double RowFrequency(int row) const;
    // The origin cell of `row` shows its next view: the dominant origin and how many others
    // ("f3 + 17 autres"), every origin with its share, then the far images one by one where a
    // resample has any, and the dominant again. A click on the cell does the same.
    void OpenOrigins(int row);
    QString OriginShown(int row) const;

    // The table as CSV (see analysis/line_table.hpp): the same rows in the same order, numbers in
    // the data form the charts' CSV uses, the origins as the table names them.
    std::string TableCsv() const;
    // Writes TableCsv() to `path`, whole or not at all.
    void WriteCsv(const QString& path) const;

signals:
    // A row was selected: the line at `frequency` Hz.
    void LineSelected(double frequency);

private:
    // Each control's objectName is the name the layout tables give it.
    QLabel* distortionLabel_; // the figures, one a line, then the notes; read as it is
    QLabel* readingLabel_; // the window, what the cursor reads and how "Mesurée" is got
    QTableWidget* table_; // "raies"
    QPushButton* exportButton_; // "Exporter en CSV…"

    std::vector<double> rowFrequencies_;
    std::optional<SpectrumAnalysis> shown_;
};

} // namespace distorsia::app
