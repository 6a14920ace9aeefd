#pragma once
// "Affichage → Raies prévues": marks on the spectrum at the amplitudes the analysis predicts,
// named, refreshed after every request; and the line selected in "Analyse des raies"
// highlighted on the spectrum until the next request.
#include <QObject>

namespace distorsia::app {

class LineAnalysisWindow;
class TForm1;

class PredictedLineMarks : public QObject {
    Q_OBJECT
public:
    // Create it after whatever refreshes `lineAnalysis` on TForm1::Analysed,
    // so that a selection the refresh makes is cleared with the old analysis's highlight.
    PredictedLineMarks(TForm1& main, LineAnalysisWindow& lineAnalysis);

    // The marks of the last analysis while on, none otherwise.
    void SetShown(bool on);

private:
    void ShowMarks();

    TForm1& main_;
    bool shown_ = false;
};

} // namespace distorsia::app
