#pragma once
// "Analyse des raies": the lines of the last spectrum in a table, strongest first, with where
// each comes from, its predicted and measured amplitudes and the gap between them, and above it
// the distortion figures. It shows what the main window's last request analysed; it computes
// nothing itself.
#include "analysis/spectrum_analysis.hpp"

#include <QWidget>

class QLabel;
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

    QLabel* thdLabel; // begins with "THD"; read as it is
    QLabel* imdLabel; // begins with "IMD"; read as it is
    QTableWidget* table; // "raies"

signals:
    // A row was selected: the line at `frequency` Hz.
    void LineSelected(double frequency);

private:
    std::vector<double> rowFrequencies_;
};

} // namespace distorsia::app
