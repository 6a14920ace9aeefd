#pragma once
// TForm1, the main window: the 19 parameter rows in "Paramètres", the buttons that start every
// request, and the three charts. It wires the controls to the signal bench and shows the traces
// the bench leaves; it computes nothing itself.
#include "analysis/spectrum_analysis.hpp"
#include "bench/ideal_curves.hpp"
#include "bench/param_set.hpp"
#include "bench/signal_bench.hpp"
#include "widgets/param_row_layout.hpp"
#include "transform/UZetaFFT.hpp"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QColor;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTimer;
class QVBoxLayout;

namespace distorsia::app {

class ChartView;
class DriveControl;
class LiveRecalculation;
class RateSlider;
class TCBoxSpecial;
class TEditSpecial;
class StatusLine;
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

    // Shows `text` in the status line at the bottom of the window, where it stays until the
    // next one; screen readers read it as it is.
    void ShowStatus(const QString& text);

    // The three requests, as their buttons run them.
    void Apply();
    void Resample();
    void ExportSignal();
    // Runs the last request again (nothing before the first), its failure told by the status
    // line rather than a box: what live recalculation does once typing pauses. The text of row
    // `typedRow` (when 1..19) is read but not written back: the user is typing in it.
    void RerunLastRequest(int typedRow = 0);
    // The request the buttons, live recalculation and the slider ran last, which they run again.
    // Set, it runs nothing: a lesson opened without computing keeps its request for the next rerun.
    enum class Request { None, Apply, Resample };
    Request LastRequest() const { return lastRequest_; }
    void SetLastRequest(Request request) { lastRequest_ = request; }
    // The "Zoom 40 x" button's zoom on the time chart; set, it zooms or unzooms as the button does.
    bool TimeChartZoomed() const;
    void SetTimeChartZoomed(bool zoomed);
    // The index of the selected item of "Courbe": 0 staircase, 1 interpolated.
    int CurveFormIndex() const;
    void SetCurveFormIndex(int index);

    // Row k = 1..19, numbered as on screen (see bench/param_set.hpp, namespace row): its text as
    // typed, and for rows 1 to 15 its box. Ticking a box greys and colours its row as a click does.
    // A text set here is what the row shows: a typing error there later falls back to it.
    QString ParamText(int k) const;
    void SetParamText(int k, const QString& text);
    bool ParamTicked(int k) const;
    void SetParamTicked(int k, bool ticked);

    // "Gain d'entrée" in dB, over the response curve: the apply's curve receives the test signal
    // times 10^(dB/20). Set here (clamped to ±20 dB, to a tenth), it counts at the next request,
    // or at once in live mode after an apply.
    double DriveDecibels() const;
    void SetDriveDecibels(double decibels);

    // "Recalcul automatique": a pause in typing reruns the last request (see live_recalculation.hpp).
    void SetLiveRecalculation(bool on);
    // The sampling rate's slider under the spectrum (see widgets/rate_slider.hpp): a move writes
    // row 16 as a whole number of Hz and runs the last request again (the nonlinearity when none
    // has run) once the events waiting are handled, so that a fast slide computes the latest
    // rate only, never a queue of old ones. Its failures go to the status line.
    RateSlider& SamplingRateSlider() const { return *rateSlider_; }

    // "Fenêtre d'analyse": the window the spectrum is drawn and measured through. A spectrum on
    // the chart is drawn again through it and analysed again at once; the parameters are not read.
    void SetAnalysisWindow(AnalysisWindow window);
    // "Filtre anti-repliement": the low-pass in front of the apply's sampling. A spectrum of an
    // apply on the chart is made again through it and analysed at once, from the parameters as
    // last read; the rows are not read.
    void SetAntiAliasFilter(AntiAliasFilter filter);

    // "Fichier → Courbes types": writes the degree-6 fit of `curve` for the x max shown into a0..a6
    // and ticks their boxes; the next requests' response chart shows the ideal faintly behind the
    // polynomial with the largest gap between them, until a coefficient or x max is typed or
    // rewritten by a preset, a lesson or an experiment. Running the request is the caller's.
    void WriteReadyCurve(IdealCurve curve);
    // The ideal of `curve` behind the response curve from the next request, for the
    // coefficients the rows already hold (a lesson's, fitted to it when it was saved).
    void KeepReadyCurve(IdealCurve curve);
    std::optional<IdealCurve> ReadyCurve() const;

    // "Affichage → Poignées sur la courbe": seven handles at evenly spaced x across the response
    // curve drawn by the last apply. Dragging one (or moving it with the arrow keys) refits a0..a6
    // through the seven (the degree-6 interpolant), writes their texts and draws the new curve;
    // the request runs again as the handle moves in live mode, otherwise when it is let go.
    void SetCurveHandles(bool on);
    bool CurveHandlesShown() const { return handlesOn_; }
    // Ctrl+Z after a handle moved: the seven coefficient texts as they were before the move, all
    // at once, and the request run again. One step back per call, as far as the moves go.
    void UndoHandleMove();
    bool CanUndoHandleMove() const { return !handleUndo_.empty(); }

    // The charts, for the features that act on them (units, exports, marks).
    ChartView& TimeChart() const { return *timeChart_; }
    ChartView& SpectrumChart() const { return *spectrumChart_; }
    ChartView& ResponseChart() const { return *responseChart_; }

    SignalBench& Bench() { return bench_; }
    const SignalBench& Bench() const { return bench_; }
    // The line analysis of the last request that ran to its end, or why there is none.
    const std::optional<SpectrumAnalysis>& Analysis() const { return analysis_; }
    const std::string& AnalysisFailure() const { return analysisFailure_; }
    // The curve form of the resample whose spectrum is on the chart; none while no request has
    // run to its end since the last failure.
    std::optional<SamplingForm> SpectrumForm() const { return spectrumForm_; }

    // Geometry and splitter as saveGeometry() and SplitterState() gave them; the window is then
    // no longer placed at the right edge when first shown. Either is dropped when the screens
    // cannot hold it or this window could not have saved it.
    void RestoreLayout(const QByteArray& geometry, const QByteArray& splitter);
    QByteArray SplitterState() const;

signals:
    // After every request: Analysis() has changed.
    void Analysed();
    // A request button was pressed: what plays belongs to the old charts.
    void RequestPressed();
    // A handle move was recorded or undone: whether one can be undone now.
    void HandleUndoChanged(bool available);
    // A request ran to its end (a button, live recalculation or the slider): the output is new.
    void Computed();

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

    const ParamRowControls& ParamRow(int k) const { return paramRows_.at(static_cast<std::size_t>(k)); }
    void BuildControls();
    void BuildStatusLine();
    void ConnectControls();
    void CreateParamRows();
    void Place();
    // Lays out "Paramètres" and the charts for the client area's size: the rows spread in one
    // column over the height left above the request buttons and the response curve (as at the
    // first start), or, where they would have to scroll, in columns of their groups.
    void AlignChildren();
    // The height of the response curve's panel (the drive and the curve) in one column.
    int OneColumnCurveHeight(int height, int minPitch) const;
    void LayOutOneColumn(int width, int height, int curveHeight, const ParamRowGeometry& g,
                         const ParamRowPlacement& placement);
    // False when no columns fit beside charts of a usable width; `minPitch` is MinRowPitch's.
    bool LayOutColumns(int width, int height, int minPitch);
    // The four buttons beside the curve's rows, whose block starts at (left, top) in the rows' content.
    void PlaceSideButtons(int left, int top);
    // The smallest distance between rows whose fields start at `fieldLeft`: the rows stay apart
    // by their tallest caption.
    int MinRowPitch(int fieldLeft) const;
    // Row k's field, caption and box with the field's right part starting at `fieldLeft` (the
    // coefficients stand further left) and its top at `top`, in the rows' content.
    void PlaceRow(int k, int fieldLeft, int top);
    // The frequency step beside "nombre de points": under its field and caption where there is
    // room for it above `nextTop` (in the rows' content: where what follows the row starts),
    // otherwise in the free top left corner of the request panel, just below the rows then.
    void PlaceResolution(int nextTop);
    // Its text for the sampling rate and the number of points as their fields show them.
    void ShowResolution();
    // The response curve below the request buttons in "Paramètres", or under the other charts.
    void PutResponseCurveInGroup(bool inGroup);
    // A box of row k changed: grey and colour its field, and for a tone the amplitude and phase
    // fields that go with it.
    void ParamBoxChanged(int k);
    // The background row k's field has by its box (or its tone's box).
    QColor FieldColour(int k) const;

    // Runs a request (a resample in the curve form chosen now), shows the traces as it left them
    // (also after a failure), then reveals "Créer le Wave" and analyses the spectrum if it ran to
    // its end, or shows its error: in a box, or in the status line when `quiet`.
    void RunRequest(Request request, bool quiet, int typedRow = 0);
    void Analyse(SamplingForm form);
    // Above the spectrum: the window it went through (unless rectangular) and its doubled lines.
    QString SpectrumRemark() const;
    // The status line's report of a request that ran: what ran, in how long, and the THD (or
    // IMD) its analysis predicts.
    QString RequestReport(Request request, SamplingForm form, qint64 milliseconds) const;
    // Runs a preset button's rewrite of the texts; the rows' kept values follow what they show.
    void Preset(void (*preset)(ParamRows&));
    // Shows the traces a request left, the output's samples marked as `form` made them after a
    // resample.
    void ShowTraces(SamplingForm form);
    // A computation stopped on an error: no spectrum form, no analysis, and the windows told.
    void ForgetAnalysis();
    // The ideal behind the response curve and the handles on it, as the state and Series1 say.
    void ShowCurveShaping();
    void ForgetReadyCurve();
    void HandleMoved(int index, double y);
    void HandleReleased();
    // The seven coefficients written from a fit, their boxes ticked; the ideal stays.
    void WriteCoefficients(const CurveCoefficients& a);
    std::array<QString, 7> CoefficientTexts() const;
    // The slider moved: its rate is in row 16; computed at the next turn of the event loop.
    void RateSlid(int hz);
    void RecalculateSlidRate();
    // fe/2 on the spectrum, once the slider has been used.
    void ShowHalfRateMark();

    // Fixed content; each control's objectName is the name the layout tables give it.
    StatusLine* statusLine_;      // its label is "StatusLine"
    QWidget* clientArea_;         // everything between the menu bar and the status line
    QGroupBox* paramGroup_;       // "Paramètres", on the right at full height
    QScrollArea* paramRowsArea_;  // the rows and the four buttons beside them; scrolls when short
    QWidget* paramRowsContent_;
    QWidget* curvePanel_;         // at the bottom of paramGroup_, holds responseChart_
    ChartView* responseChart_;    // Series1
    DriveControl* drive_;         // "Gain d'entrée", over responseChart_ in curvePanel_
    QTimer* driveRerun_;          // coalesces the live reruns of a drive being dragged
    QWidget* requestPanel_;       // above curvePanel_: the request and preset buttons
    QPushButton* applyButton_;    // "&Appliquer non-linéarité"
    QPushButton* exportButton_;   // "Créer le Wave", hidden until a request has run to its end
    QPushButton* resampleButton_; // "&Rééchantillonner"
    QPushButton* defaultsButton_; // "Défaut"
    QPushButton* linearButton_;   // "Linéaire"
    QPushButton* allOnesButton_;  // "Tout à 1"
    QGroupBox* curveFormGroup_;   // "Courbe": "escalier" (0), "interpolée" (1)
    QPushButton* zoomButton_;     // "Zoom 40 x"
    QPushButton* helpButton_;     // "Aide"
    QPushButton* aboutButton_;    // "A propos..."
    QPushButton* harmonicsButton_; // "Créer Waves"
    QWidget* chartsPanel_;        // the rest of the window, left of paramGroup_
    QVBoxLayout* chartsLayout_;   // chartSplitter_, and curvePanel_ when it leaves paramGroup_
    QSplitter* chartSplitter_;    // timePanel_ above the bar, spectrumPanel_ below it
    QWidget* timePanel_;
    QWidget* spectrumPanel_;
    ChartView* timeChart_;        // Series2 (input) and Series3 (output)
    ChartView* spectrumChart_;    // Series4
    RateSlider* rateSlider_;      // under spectrumChart_, in spectrumPanel_
    QTimer* slidRate_;            // runs the request for the rate slid to, once events are handled
    bool rateSlid_ = false;       // the slider has been used: fe/2 is marked on the spectrum
    QLabel* resolutionLabel_ = nullptr; // "résolution 0,6729 Hz": P16 / P18, on paramGroup_

    std::array<ParamRowControls, ParamCount + 1> paramRows_{}; // entry 0 unused
    Rows rows_{*this};
    QButtonGroup* curveFormItems_ = nullptr;
    std::unique_ptr<TimeChartZoom> zoom_;
    std::unique_ptr<LiveRecalculation> live_;
    CompanionWindows companions_;
    TZetaFFT ZetaFFT;
    SignalBench bench_;
    std::optional<SpectrumAnalysis> analysis_;
    std::string analysisFailure_ = "aucun calcul encore : cliquez sur Appliquer non-linéarité ou Rééchantillonner";
    Request lastRequest_ = Request::None;
    // The curve form the spectrum on the chart was analysed for; none while no request has run
    // to its end since the last failure.
    std::optional<SamplingForm> spectrumForm_;
    int typedRow_ = 0; // during a rerun: the row whose text stays as typed
    bool layoutRestored_ = false;
    bool placedWhenShown_ = false; // placed at the right edge at the first show (and once framed)
    bool responseInGroup_ = true;

    // A ready-made curve's ideal, and the x max its fit was made for.
    struct ShownIdeal {
        IdealCurve curve;
        long double xMax;
    };
    std::optional<ShownIdeal> ideal_;
    bool writingCoefficients_ = false; // the texts come from a fit: the ideal stays
    bool handlesOn_ = false;
    std::vector<long double> handleXs_, handleYs_;
    long double handleHalfRange_ = 0;
    // The texts before the drag under way, and before each finished one, the last on top.
    std::optional<std::array<QString, 7>> dragStart_;
    std::vector<std::array<QString, 7>> handleUndo_;
};

} // namespace distorsia::app
