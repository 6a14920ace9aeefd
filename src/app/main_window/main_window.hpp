#pragma once
// TForm1, the main window: the 19 parameter rows in "Paramètres", the buttons that start every
// request, and the three charts. It wires the controls to the signal bench and shows the traces
// the bench leaves; it computes nothing itself.
#include "analysis/spectrum_analysis.hpp"
#include "bench/param_set.hpp"
#include "bench/signal_bench.hpp"
#include "transform/UZetaFFT.hpp"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QButtonGroup;
class QColor;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace distorsia::app {

class ChartView;
class TCBoxSpecial;
class TEditSpecial;
class TimeChartZoom;

// One generated parameter row: its field, its caption and, for rows 1 to 15, its box.
struct ParamRowControls {
    TEditSpecial* field = nullptr;
    QLabel* caption = nullptr;
    TCBoxSpecial* box = nullptr;
};

// The windows the main window opens with its buttons.
struct CompanionWindows {
    QWidget* help = nullptr;
    QWidget* about = nullptr;
    QWidget* harmonics = nullptr;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void SetCompanions(const CompanionWindows& companions) { companions_ = companions; }

    // The menu bar's four menus. Each feature adds its own entries to them.
    QMenu* fileMenu;  // "&Fichier"
    QMenu* viewMenu;  // "&Affichage"
    QMenu* soundMenu; // "&Son"
    QMenu* helpMenu;  // "Ai&de"
    // Shows `text` in the status line at the bottom of the window, where it stays until the
    // next one; screen readers read it as it is.
    void ShowStatus(const QString& text);
    QLabel* statusLabel;

    // The three requests, as their buttons run them.
    void Apply();
    void Resample();
    void ExportSignal();
    // Runs the last request again (nothing before the first), its failure told by the status
    // line rather than a box: what live recalculation does once typing pauses.
    void RerunLastRequest();
    void SetCurveFormIndex(int index);
    // The background row k's field has by its box (or its tone's box).
    QColor FieldColour(int k) const;
    // Geometry and splitter as saveGeometry() and QSplitter::saveState() gave them; the window is
    // then no longer placed at the right edge when first shown.
    void RestoreLayout(const QByteArray& geometry, const QByteArray& splitter);

    // Row k = 1..19, numbered as on screen (see bench/param_set.hpp, namespace row).
    const ParamRowControls& ParamRow(int k) const { return paramRows_.at(static_cast<std::size_t>(k)); }
    // The index of the selected item of "Courbe": 0 staircase, 1 interpolated.
    int CurveFormIndex() const;
    SignalBench& Bench() { return bench_; }
    // The line analysis of the last request that ran to its end, or why there is none.
    const std::optional<SpectrumAnalysis>& Analysis() const { return analysis_; }
    const std::string& AnalysisFailure() const { return analysisFailure_; }

signals:
    // After every request: Analysis() has changed.
    void Analysed();

public:

    // Fixed content; each control's objectName is the name the layout tables give it.
    QWidget* clientArea;        // everything between the menu bar and the status line
    QGroupBox* paramGroup;      // "Paramètres", on the right at full height
    QScrollArea* paramRowsArea; // the rows and the four buttons beside them; scrolls when short
    QWidget* paramRowsContent;
    QWidget* curvePanel;        // at the bottom of paramGroup, holds responseChart
    ChartView* responseChart;
    QWidget* requestPanel;      // above curvePanel: the request and preset buttons
    QPushButton* applyButton;   // "&Appliquer non-linéarité"
    QPushButton* exportButton;  // "Créer le Wave", hidden until a request has run to its end
    QPushButton* resampleButton;  // "&Rééchantillonner"
    QPushButton* defaultsButton;  // "Défaut"
    QPushButton* linearButton;    // "Linéaire"
    QPushButton* allOnesButton;   // "Tout à 1"
    QGroupBox* curveFormGroup;    // "Courbe": "escalier" (0), "interpolée" (1)
    QPushButton* zoomButton;      // "Zoom 40 x"
    QPushButton* helpButton;      // "Aide"
    QPushButton* aboutButton;     // "A propos..."
    QPushButton* harmonicsButton; // "Créer Waves"
    QWidget* chartsPanel;         // the rest of the window, left of paramGroup
    QSplitter* chartSplitter;     // timePanel above the bar, spectrumPanel below it
    QWidget* timePanel;
    QWidget* spectrumPanel;
    ChartView* timeChart;     // Series2 (input) and Series3 (output)
    ChartView* spectrumChart; // Series4

    TZetaFFT ZetaFFT;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows as the parameter reading sees them.
    class Rows : public ParamRows {
    public:
        explicit Rows(const TForm1& window) : window_(window) {}
        std::string Text(int k) const override;
        void SetText(int k, const std::string& text) override;
        bool Ticked(int k) const override;

    private:
        const TForm1& window_;
    };

    void BuildControls();
    void BuildMenus();
    void ConnectControls();
    void CreateParamRows();
    // Spreads the rows over the height "Paramètres" has now, scrolling where it is too short.
    void PositionParamRows();
    void Place();
    void AlignChildren();
    // A box of row k changed: grey and colour its field, and for a tone the amplitude and phase
    // fields that go with it.
    void ParamBoxChanged(int k);

    enum class Request { None, Apply, Resample };
    // Runs a request (a resample in the curve form chosen now), shows the traces as it left them
    // (also after a failure), then reveals "Créer le Wave" and analyses the spectrum if it ran to
    // its end, or shows its error: in a box, or in the status line when `quiet`.
    void RunRequest(Request request, bool quiet);
    void Analyse(SamplingForm form);
    void ShowTraces();

    std::array<ParamRowControls, ParamCount + 1> paramRows_{}; // entry 0 unused
    Rows rows_{*this};
    QButtonGroup* curveFormItems_ = nullptr;
    std::unique_ptr<TimeChartZoom> zoom_;
    CompanionWindows companions_;
    SignalBench bench_;
    std::optional<SpectrumAnalysis> analysis_;
    std::string analysisFailure_ = "aucun calcul encore : cliquez sur Appliquer non-linéarité ou Rééchantillonner";
    Request lastRequest_ = Request::None;
    bool layoutRestored_ = false;
    int paramGroupExtraWidth_ = 0; // a scroll bar's width while the rows scroll
};

} // namespace distorsia::app
