#pragma once
// "Affichage → Raies prévues": marks on the spectrum at the amplitudes the analysis predicts,
// named, refreshed after every request; and the line selected in "Analyse des raies"
// highlighted on the spectrum until the next request. The entry is remembered in QSettings.
#include <QObject>

class QAction;

namespace distorsia::app {

class LineAnalysisWindow;
class TForm1;

inline constexpr const char* PredictedLinesSetting = "affichage/raies_prevues";

class LineMarksActions : public QObject {
    Q_OBJECT
public:
    // A child of `main`. Its entry goes into main.viewMenu before `before` (at the end when
    // null). Create it after whatever refreshes `lineAnalysis` on TForm1::Analysed, so that a
    // selection the refresh makes is cleared with the old analysis's highlight.
    LineMarksActions(TForm1& main, LineAnalysisWindow& lineAnalysis, QAction* before = nullptr);

    QAction* predictedLinesAction; // "Raies &prévues", checkable

private:
    // The marks of the last analysis while `on`, none otherwise.
    void ShowMarks(bool on);

    TForm1& main_;
};

} // namespace distorsia::app
