#pragma once
// The chart layer: a titled chart of fast line series filled from the core's traces, drawn by
// QCustomPlot. It offers what the windows ask of a chart and nothing more: the title, axis
// titles with their units, series in their colours with an optional colour key, a level view
// in dBV, a readout of the values under the cursor (snapping to peaks on a spectrum), zoom by
// the wheel on one or both axes, by a rectangle and by pixels for the 40 x button, a "zoom"
// mark while the view is not the whole one, a projector appearance, marks on a spectrum's
// predicted lines with their names and the highlight of one line, and the picture of the
// chart for a file or the clipboard. No window includes QCustomPlot.
#include "charts/chart_mouse.hpp"
#include "charts/chart_readout.hpp"
#include "charts/line_mark.hpp"
#include "charts/quantity.hpp"
#include "charts/sample_marks.hpp"
#include "bench/trace.hpp"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPaintDevice;
class QRectF;
class QCPPainter;
class QCPTextElement;
class QCPItemText;
class QCPItemTracer;
class QCPGraph;

namespace distorsia::app {

class ChartPlot;
class ChartItems;
class ChartSpanItems;
class ChartFrequencyMark;
class ChartLineMarks;
class ChartSamples;
class ChartZoom;
struct ChartSeries;

// Where the input of a transfer curve (series 0) goes along the horizontal axis; see
// ChartView::ShowInputSpan.
struct InputSpan {
    double lower = 0.0;
    double upper = 0.0;
    QString note;             // written under the title
    QString description;      // for screen readers
    QString continuationName; // what the readout calls the continuation's values
};

// The plot's mouse reaches the chart through ChartMouse, privately: the plot knows no ChartView.
class ChartView : public QWidget, private ChartMouse {
    Q_OBJECT
public:
    explicit ChartView(const QString& title, QWidget* parent = nullptr);
    ~ChartView() override;

    // The title, lines joined by line breaks.
    QString Title() const;
    void SetTitle(const QString& title);

    // A line under the title saying what the traces show (their rates and durations), in a row
    // of its own so that it never covers them; none while empty.
    void SetNote(const QString& note);
    QString Note() const;
    // Said in the middle of the plotting area while a trace holds values too large for any axis
    // (beyond about 10²⁵⁰): the chart would otherwise stay empty under its old axes, without a word.
    QString BeyondRangeNote() const;
    // A short remark beside the title, on the right of its row: it takes no height from the
    // plot, and is shortened with "…" (its whole text in the chart's description) where the
    // row is narrow. Empty removes it.
    void SetTitleRemark(const QString& remark);
    QString TitleRemark() const { return titleRemarkText_; }

    // What the axes measure; shown as their titles, used by the readout and the CSV header.
    void SetQuantities(const Quantity& x, const Quantity& y);
    // The vertical quantity of the level view ("niveau" in "dBV"); a chart without one has no
    // level view.
    void SetLevelQuantity(const Quantity& level);
    std::optional<Quantity> LevelQuantity() const { return quantities_.level; }
    Quantity XQuantity() const { return quantities_.x; }
    Quantity YQuantity() const { return quantities_.y; }
    // The axis titles as drawn now (the vertical one follows the level view).
    QString XAxisTitle() const;
    QString YAxisTitle() const;

    // A fast line series without point marks, drawn in `colour` and named `name` in the colour
    // key, the readout and the CSV header (unnamed series stay out of the key); returns its index.
    int AddSeries(TColor colour, const QString& name = QString());
    int SeriesCount() const;
    QString SeriesName(int series) const;
    void SetSeriesName(int series, const QString& name);
    // What the readout and the CSV header call the values of a series: its name where the chart
    // has several named series ("entrée", "sortie"), else the vertical quantity ("amplitude").
    QString ValuesName(int series) const;
    // The points last shown in a series, in the trace's own unit (volts also in the level view).
    const std::vector<double>& SeriesX(int series) const;
    const std::vector<double>& SeriesY(int series) const;
    // Shows the points of `trace` in series `series`. While the axes scale themselves (no
    // zoom in force) they are fitted to all points again; a zoomed chart keeps its ranges. The
    // same points again (to the bit), with the same decimal separator, leave the chart undrawn.
    void ShowTrace(int series, const Trace& trace);

    // How series `series`'s samples are drawn once the zoom sets them at least MinSamplePitch
    // pixels apart (see sample_marks.hpp): only those in view, named in the colour key while
    // drawn. Zoomed out the chart draws as it did without them.
    void SetSampleMarks(int series, const SampleMarks& marks);
    // Whether the chart as laid out now draws the samples of `series`.
    bool SamplesShown(int series) const;
    // The points the chart draws now on the samples of `series` (its dots, and the tips of its
    // stems), and those of its staircase or segments; none while its samples are not drawn.
    std::vector<QPointF> SampleDots(int series) const;
    std::vector<QPointF> SampleLine(int series) const;

    // A light band across the plotting area from span.lower to span.upper, edged by two dashed
    // marks, with span.note under the title, and the points of `continuation` (series 0 carried
    // on beyond its ends, NaN where it is parted) drawn faint and dashed in series 0's colour.
    // While the axes scale themselves they take in the band and the continuation. The
    // continuation is no series: it stays out of the colour key, the data export and
    // SeriesCount(); the readout reads it, as span.continuationName, where no series reaches.
    // The same span and points again leave the chart undrawn.
    void ShowInputSpan(const InputSpan& span, const Trace& continuation);
    // Takes the band, its marks, its note and the continuation away.
    void ClearInputSpan();
    // The span shown, none while cleared.
    const std::optional<InputSpan>& ShownInputSpan() const { return span_; }
    // The continuation's points as drawn.
    const std::vector<double>& ContinuationX() const;
    const std::vector<double>& ContinuationY() const;

    // A faint reference curve behind the series (a ready-made curve's ideal), drawn wide and grey,
    // with `text` (its name and how far the series strays from it) in the corner of the plotting
    // area where it covers least. No series: it stays out of the colour key, the readout, the data export and
    // SeriesCount(); while the axes scale themselves they take it in. The same points and text
    // again leave the chart undrawn.
    void ShowGuide(const std::vector<double>& xs, const std::vector<double>& ys, const QString& text);
    void ClearGuide();
    QString GuideText() const { return guideText_; }
    const std::vector<double>& GuideX() const;
    const std::vector<double>& GuideY() const;

    // Handles: points on the chart the user drags up and down with the left button (which then
    // neither pans nor clicks), or selects with Left and Right and moves with Up and Down while the
    // chart has the focus (a step of a fiftieth of the vertical range; those keys then leave the
    // readout alone). The chart moves a handle as it is dragged and says so (HandleMoved); what
    // the handles mean is the window's. Empty hides them. Given anew, the selection stays where
    // the count allows.
    void SetHandles(const std::vector<QPointF>& handles);
    const std::vector<QPointF>& Handles() const { return handles_; }
    std::optional<int> SelectedHandle() const { return selectedHandle_; }
    void SelectHandle(int index);
    // Moves handle `index` to height y as a drag or a key would: HandleMoved, then HandleReleased.
    void MoveHandle(int index, double y);
    // Where a point in the axes' coordinates is drawn, in the control's pixels.
    QPoint PixelAt(QPointF point) const;

    // The colour key naming the named series, in a row under the plotting area so that it never
    // covers a trace; shown only while some series has a name.
    void SetLegendVisible(bool visible);
    bool LegendVisible() const;
    // The vertical axis in dBV (see analysis/db_scale.hpp), for a chart with a level quantity; the
    // vertical range is fitted again, the horizontal one kept.
    void SetLevelView(bool level);
    bool LevelView() const { return quantities_.levelView; }
    // Lines and fonts twice as wide and large, for a projected picture.
    void SetProjectorMode(bool on);
    bool ProjectorMode() const { return projector_; }

    // Marks at given points (a spectrum's predicted lines), drawn over the traces, with the
    // names of the strongest written beside them, none over another; they follow the level
    // view and the zoom. Replaces the marks shown before; a mark at NaN or infinity is left out.
    void SetLineMarks(std::vector<LineMark> marks);
    void ClearLineMarks();
    // The marks as given, strongest first.
    const std::vector<LineMark>& LineMarks() const;
    // One dashed vertical line at x across the whole height, `name` at its top (fe/2 on the
    // spectrum), drawn whenever x is inside the view; none for nullopt. It does not take part in
    // fitting the axes.
    void SetFrequencyMark(std::optional<double> x, const QString& name);
    std::optional<double> FrequencyMark() const;
    QString FrequencyMarkName() const;
    // Where each mark of LineMarks() is drawn, in the axes' coordinates (dBV in the level view).
    std::vector<QPointF> LineMarkPoints() const;
    // The names written now, with their boxes in the control's pixels.
    std::vector<PlacedLabel> LineLabels() const;
    // Opens the name of the mark at x in its place (its detail, laid out before the others),
    // or closes it again; a left click on a name does the same. Every name closes with new marks.
    void OpenLineName(double x);
    // A band across the plotting area at x, with a ring on the mark there (or on the first
    // series' point nearest x where no mark stands), on the overlay; nothing removes it.
    void HighlightLine(std::optional<double> x);
    std::optional<double> HighlightedLine() const { return highlight_; }
    // Where the ring stands, in the axes' coordinates; nothing without a highlight.
    std::optional<QPointF> HighlightPoint() const;

    // The readout: a line of text in the plotting area's top left corner and a mark on what it
    // reads. The mouse moves it; with the focus, the arrow keys step it (peak to peak on a
    // spectrum, otherwise one pixel column or one point, whichever is further) and Escape hides
    // it.
    void SetReadoutKind(ReadoutKind kind);
    void ShowReadoutAt(int pixelX);
    void StepReadout(int direction);
    void HideReadout();
    bool ReadoutVisible() const;
    QString ReadoutText() const;
    // The x the readout reads at (a peak's own x on a spectrum).
    std::optional<double> ReadoutX() const;

    // The mouse wheel zooms around the cursor (both axes; with Ctrl the horizontal one only,
    // with Shift the vertical one only), a left drag pans, a right drag zooms to its
    // rectangle, a double click shows the whole view.
    void SetMouseZoomAndPan(bool enabled);
    // The wheel's zoom: each axis in `axes` scaled by `factor` (below 1 magnifies) around the
    // value under `centre`, in the control's pixels. Marked as a zoom.
    void ZoomAxes(Qt::Orientations axes, double factor, QPoint centre);

    // Zooms to the rectangle given in the control's pixels (origin top left, y downwards):
    // each axis takes the values under the rectangle's edges by its linear mapping, extended
    // beyond the plotting area where the rectangle goes past it. The ranges before the zoom
    // are kept for the undo. Drawn again at once. The 40 x button's zoom: its title says so,
    // so no "zoom" mark.
    void ZoomToPixelRect(int left, int top, int right, int bottom);
    // Gives each axis back the range kept when the zoom began, and automatic scaling.
    void UndoZoom();
    bool AutomaticAxes() const;
    // Every point in view again, automatic scaling, no mark; tells FullViewRestored.
    void ShowFullView();
    // Fits the horizontal axis to the lines and to the marks of lines as strong (see LinesRange
    // in analysis/spectrum_peaks.hpp), none on an edge; false, and nothing changed, when the
    // chart holds no line.
    bool FitToLines();
    // A framing kept from an earlier session (a lesson): both ranges exactly as given, the axes no
    // longer fitted to the points, the "zoom" mark shown as `marked` says. Drawn again at once.
    void ShowRanges(double xLower, double xUpper, double yLower, double yUpper, bool marked);
    // The "zoom" mark in the plotting area's bottom right corner: shown while the user's zoom,
    // pan or fit leaves part of the traces out of view.
    bool ZoomMarkVisible() const;

    // The chart drawn at `size` pixels, as it looks now (marks, highlight, key, appearance) but
    // without the readout that follows the mouse, its fonts, lines and marks enlarged as the
    // picture is larger than the control (see PictureScale in chart_picture.hpp); the control
    // itself is left as it was.
    QImage ToImage(QSize size) const;
    // The same drawn as vectors on a device whose size is `size` (SVG and PDF generators).
    void PaintOn(QPaintDevice& device, QSize size) const;
    // The same drawn as vectors into `box` of a page (ChartPaper, chart_paper.hpp), its text at
    // `textPoints` points on the page whatever its size on the screen (projector mode
    // included), its lines and marks scaled alike.
    void PaintOnPaper(QCPPainter& painter, const QRectF& box, double textPoints) const;
    // Puts ToImage at the control's size on the clipboard (also Ctrl+C with the focus).
    void CopyPicture();

    // The plotting area (inside the axes), in the control's pixels.
    QRect PlotArea() const;
    // The colour key's box, in the control's pixels; empty while it is hidden.
    QRect LegendArea() const;
    // The x value under a column of the control's pixels, by the axis's linear mapping.
    double XAt(int pixel) const;

    // Axis ranges and point counts as shown, for tests and benchmarks.
    double XMin() const;
    double XMax() const;
    double YMin() const;
    double YMax() const;
    int PointCount(int series) const;
    // Draws now rather than at the next pass of the event loop.
    void ReplotNow();

signals:
    // The user asked for the whole view (double click, "Vue complète").
    void FullViewRestored();
    // The focus reached the chart (a click on it, or the Tab key): the chart the menus act on.
    // The mouse merely passing over it does not count: on its way to a menu it crosses charts
    // the user never meant.
    void Activated();
    void PictureCopied();
    // A handle was dragged (each step of the mouse) or moved by a key to height y...
    void HandleMoved(int index, double y);
    // ...and let go: the drag or the key press is over.
    void HandleReleased(int index);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // ChartMouse: what the plot's gestures do.
    void WheelZoom(Qt::Orientations axes, double factor, QPoint centre) override;
    void Panned() override;
    void RectangleZoom(const QRect& rect) override;
    void WholeViewAsked() override;
    void PointerAt(int pixelX) override;
    void PointerLeft() override;
    void Clicked(QPoint pixel) override;
    QString TipAt(QPoint pixel) const override;
    bool GrabHandle(QPoint pixel) override;
    void DragHandleTo(QPoint pixel) override;
    void DropHandle() override;
    void PlaceHandles();

    // Fits the axes to every point (and the marks); whether a range changed.
    bool FitAxes();
    // Fits the vertical axis to the traces, with room above for the marks (`withMarks`) and the
    // level view's peaks.
    void FitVerticalAxis(bool withMarks);
    void Redraw(int series);
    // Shows or hides the note that a trace holds values no axis can take.
    void ShowBeyondRange();
    // After the input's span changed: the axes fitted again (unless zoomed), the notes, the
    // description and the readout brought up to date, and the chart drawn.
    void RefitAndShow();
    void ApplyAppearance();
    void UpdateAxisTitles();
    // The "zoom" mark shown as the zoom state says.
    void ShowZoomMark();
    // Draws and announces what the readout did.
    void AfterReadout(ReadoutChange change);
    void UpdateAccessibleDescription();
    void PlaceHighlight();
    // Puts the guide's note, its long lines broken, in the corner of the plotting area where it
    // covers the least of the ideal and the traces.
    void PlaceGuideNote();
    // After each layout: the samples drawn for the range and the width laid out.
    void UpdateSamples();
    // The colour key wrapped into as many rows as the chart's width asks; whether that changed.
    bool FitLegendColumns();

    ChartPlot* plot_;
    QCPTextElement* note_ = nullptr; // in the plot's layout while there is a note
    QCPItemText* beyondRange_ = nullptr; // created the first time a trace cannot be drawn
    QCPItemText* titleRemark_ = nullptr; // created with the first remark
    QString titleRemarkText_;
    void PlaceTitleRemark();
    ChartItems* items_;
    ChartLineMarks* lineMarks_;
    std::unique_ptr<ChartFrequencyMark> frequencyMark_; // created with the first mark
    ChartSpanItems* spanItems_ = nullptr; // created with the first span
    std::optional<InputSpan> span_;
    std::unique_ptr<ChartZoom> zoom_;
    std::unique_ptr<ChartReadout> readout_;
    std::optional<double> highlight_;
    std::vector<ChartSeries> series_;
    std::unique_ptr<ChartSeries> continuation_; // with its graph, created with the first span
    std::unique_ptr<ChartSeries> guide_;        // with its graph, created with the first guide
    QCPItemText* guideNote_ = nullptr;
    QString guideText_;
    QCPGraph* handleGraph_ = nullptr;           // created with the first handles
    QCPItemTracer* handleRing_ = nullptr;       // around the selected handle
    std::vector<QPointF> handles_;
    std::optional<int> selectedHandle_;
    std::optional<int> draggedHandle_;
    std::unique_ptr<ChartSamples> samples_;     // created with the first sample marks
    bool updatingSamples_ = false;
    ChartQuantities quantities_;
    bool legendWanted_ = false;
    bool projector_ = false;
    char tickSeparator_ = 0; // the decimal separator of the tick labels drawn last
};

} // namespace distorsia::app
