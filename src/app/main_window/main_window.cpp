#include "main_window/main_window.hpp"

#include "widgets/caption_fit.hpp"
#include "widgets/drive_control.hpp"
#include "charts/chart_view.hpp"
#include "charts/input_span_text.hpp"
#include "charts/sampling_note.hpp"
#include "main_window/live_recalculation.hpp"
#include "widgets/param_columns.hpp"
#include "widgets/param_row_layout.hpp"
#include "widgets/rate_slider.hpp"
#include "widgets/row_controls.hpp"
#include "widgets/splitter_state.hpp"
#include "widgets/status_line.hpp"
#include "settings/sound_folder.hpp"
#include "charts/time_chart_zoom.hpp"
#include "dialogs/user_dialogs.hpp"
#include "widgets/window_controls.hpp"
#include "widgets/window_placement.hpp"
#include "analysis/analysis_text.hpp"
#include "analysis/filtered_output.hpp"
#include "analysis/spectrum_analysis.hpp"
#include "bench/parameter_advice.hpp"
#include "bench/point_count.hpp"
#include "wave/written_sound_text.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <functional>
#include <span>

namespace distorsia::app {
namespace {

constexpr int WindowWidth = 330;
constexpr int GroupBoxWidth = 200;
// The response curve's own height; its panel adds the drive's above it.
constexpr int CurvePanelHeight = 179;
// On a tall window the response curve takes what the rows would leave between them past this
// pitch (in thirds of their smallest), up to a plot about as tall as it is wide.
constexpr int RoomyPitchThirds = 4;
constexpr int CurveChrome = 75;    // the chart's title, note and horizontal axis, at scale 1
constexpr int CurveAxisWidth = 50; // its vertical axis
constexpr int RequestPanelHeight = 113;
constexpr int SplitterHeight = 3;
// The smallest remembered size given back: below it the window could neither be used nor seen.
constexpr QSize MinimumRestoredSize(200, 200);
// The group box's frame, inside which its bottom panels are aligned.
constexpr int GroupBoxBorder = 2;
// Rows closer than this touch: the field's height and two pixels, or a wrapped caption's.
constexpr int RowBreathing = 2;

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* MakePanel(const char* objectName, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(objectName));
    return panel;
}

QWidget* FillWith(QWidget* panel, QWidget* content)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return panel;
}

// The four buttons beside the first rows, from the top of the rows they stand beside.
constexpr int SideButtonTop = 17;
constexpr int SideButtonPitch = 29;
constexpr int SideButtonsHeight = SideButtonTop + 4 * SideButtonPitch;
// In columns: the room above and below a group of rows, and what the charts keep of the width.
constexpr int RowGroupPadding = 4;
constexpr int MinChartsWidth = 280;

// The rows of each group, as the columns show them: the curve with its range, the tones, the
// sampling.
constexpr int CurveRows[] = {row::A0, row::A0 + 1, row::A0 + 2, row::A0 + 3, row::A0 + 4, row::A0 + 5, row::A0 + 6,
                             row::CurveHalfRange};
constexpr int ToneRows[] = {row::Frequency1, row::Frequency2, row::Amplitude1, row::Amplitude2,
                            row::Phase1,     row::Phase2,     row::Frequency3, row::Frequency4};
constexpr int SamplingRows[] = {row::SamplingRate, row::ResamplingRate, row::PointCount};

// The seven coefficients, and the number of points with its seven digits of 1048576: wider
// fields, which stand further left.
bool WideField(int k)
{
    return k < row::A0 + 7 || k == row::PointCount;
}

} // namespace

std::string TForm1::Rows::Text(int k) const
{
    return window_.ParamRow(k).field->text().toStdString();
}

void TForm1::Rows::SetText(int k, const std::string& text)
{
    if (k == window_.typedRow_)
        return;
    window_.ParamRow(k).field->setText(QString::fromStdString(text));
    window_.ParamRow(k).field->setCursorPosition(0); // the start of a long number, not its last digits
}

bool TForm1::Rows::Ticked(int k) const
{
    return window_.ParamRow(k).box->isChecked();
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ZetaFFT(Dialogs()), bench_(rows_, Dialogs(), ZetaFFT)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8("Distorsia : non-linéarité, spectre et échantillonnage"));
    setAutoFillBackground(true); // the palette's window colour, as dialogs have

    BuildStatusLine();
    BuildControls();
    ConnectControls();
    CreateParamRows();
    Place();
    const int timePanelHeight = static_cast<int>(std::trunc(height() / 2.0));
    chartSplitter_->setSizes({timePanelHeight, std::max(0, height() - timePanelHeight - SplitterHeight)});

    std::vector<TEditSpecial*> fields;
    for (int k = 1; k <= ParamCount; ++k)
        fields.push_back(ParamRow(k).field);
    live_ = std::make_unique<LiveRecalculation>(std::move(fields), [this](int k) { return FieldColour(k); },
                                                [this](int typedRow) { RerunLastRequest(typedRow); });
    // A coefficient or x max typed by hand: the curve is no longer the ready-made one's fit.
    for (int k : {row::A0, row::A0 + 1, row::A0 + 2, row::A0 + 3, row::A0 + 4, row::A0 + 5, row::A0 + 6, row::CurveHalfRange})
        connect(ParamRow(k).field, &QLineEdit::textEdited, this, [this] { ForgetReadyCurve(); });
    connect(responseChart_, &ChartView::HandleMoved, this,
            [this](int index, double y) { RunHandler([&] { HandleMoved(index, y); }); });
    connect(responseChart_, &ChartView::HandleReleased, this, [this] { RunHandler([this] { HandleReleased(); }); });
}

TForm1::~TForm1() = default;

void TForm1::BuildStatusLine()
{
    statusLine_ = new StatusLine(QStringLiteral("StatusLine"));
    statusBar()->addWidget(statusLine_, 1);
    statusBar()->setSizeGripEnabled(false);
}

void TForm1::ShowStatus(const QString& text)
{
    statusLine_->Show(text);
}

void TForm1::BuildControls()
{
    clientArea_ = new QWidget;
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(clientArea_);
    clientArea_->installEventFilter(this);

    paramGroup_ = new QGroupBox(QString::fromUtf8("Paramètres"), clientArea_);
    paramGroup_->setObjectName(QStringLiteral("GroupBox1"));
    curvePanel_ = MakePanel("Panel1", paramGroup_);
    responseChart_ = new ChartView(QString::fromUtf8("Courbe de réponse"));
    responseChart_->setObjectName(QStringLiteral("Chart1"));
    responseChart_->AddSeries(clRed);
    FillWith(curvePanel_, responseChart_);
    // The drive stands over the curve it feeds, and goes with it wherever the layout puts it.
    drive_ = new DriveControl(curvePanel_);
    static_cast<QVBoxLayout*>(curvePanel_->layout())->insertWidget(0, drive_);
    driveRerun_ = new QTimer(this);
    driveRerun_->setSingleShot(true);
    driveRerun_->setInterval(0);
    requestPanel_ = MakePanel("Panel5", paramGroup_);

    // The rows and the four buttons beside them scroll together when the window is too short.
    const ScrollingArea rows = MakeScrollingArea("ParamRowsArea", "ParamRowsContent", paramGroup_);
    paramRowsArea_ = rows.area;
    paramRowsContent_ = rows.content;

    applyButton_ = MakeButton("Button1", "&Appliquer non-linéarité", requestPanel_, {5, 20, 124, 24});
    exportButton_ = MakeButton("Button6", "Créer le Wave", requestPanel_, {5, 48, 88, 23});
    exportButton_->setVisible(false);
    resampleButton_ = MakeButton("Button3", "&Rééchantillonner", requestPanel_, {8, 77, 91, 24});
    defaultsButton_ = MakeButton("Button4", "Défaut", requestPanel_, {129, 4, 53, 18});
    linearButton_ = MakeButton("Button5", "Linéaire", requestPanel_, {129, 23, 53, 18});
    allOnesButton_ = MakeButton("Button8", "Tout à 1", requestPanel_, {129, 42, 53, 18});

    curveFormGroup_ = new QGroupBox(QStringLiteral("Courbe"), requestPanel_);
    curveFormGroup_->setObjectName(QStringLiteral("RadioGroup1"));
    curveFormGroup_->setGeometry(99, 57, 81, 54);
    curveFormItems_ = new QButtonGroup(curveFormGroup_);
    auto* radioLayout = new QVBoxLayout(curveFormGroup_);
    radioLayout->setContentsMargins(2, 0, 0, 0);
    radioLayout->setSpacing(0);
    const char* items[] = {"escalier", "interpolée"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(items[i]), curveFormGroup_);
        curveFormItems_->addButton(item, i);
        radioLayout->addWidget(item);
    }
    curveFormItems_->button(0)->setChecked(true);
    radioLayout->activate();
    for (QAbstractButton* item : curveFormItems_->buttons())
        FitCaption(*item);
    // Both items in the font of the one that had to shrink: two sizes side by side read as a slip.
    QFont itemFont = curveFormItems_->button(0)->font();
    for (QAbstractButton* item : curveFormItems_->buttons())
        if (item->font().pointSizeF() < itemFont.pointSizeF())
            itemFont = item->font();
    for (QAbstractButton* item : curveFormItems_->buttons())
        item->setFont(itemFont);

    // The buttons were sized for a narrower font: no padding keeps the captions inside them.
    requestPanel_->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));

    const auto sideButton = [this](const char* name, const char* text, int index) {
        return MakeButton(name, text, paramRowsContent_, {8, SideButtonTop + index * SideButtonPitch, 74, 25});
    };
    zoomButton_ = sideButton("Button2", "Zoom 40 x", 0);
    helpButton_ = sideButton("Button7", "Aide", 1);
    aboutButton_ = sideButton("Button9", "A propos...", 2);
    harmonicsButton_ = sideButton("Button10", "Créer Waves", 3);

    chartsPanel_ = MakePanel("Panel2", clientArea_);
    chartSplitter_ = new QSplitter(Qt::Vertical);
    chartSplitter_->setObjectName(QStringLiteral("Splitter1"));
    chartSplitter_->setHandleWidth(SplitterHeight);
    chartSplitter_->setChildrenCollapsible(false);
    chartsLayout_ = new QVBoxLayout(chartsPanel_);
    chartsLayout_->setContentsMargins(0, 0, 0, 0);
    chartsLayout_->addWidget(chartSplitter_, 2); // the response curve, when it comes here, takes a third
    timePanel_ = MakePanel("Panel3", nullptr);
    spectrumPanel_ = MakePanel("Panel4", nullptr);
    timeChart_ = new ChartView(QString::fromUtf8("Représentations temporelles"));
    timeChart_->setObjectName(QStringLiteral("Chart2"));
    timeChart_->AddSeries(clRed);   // Series2
    timeChart_->AddSeries(clGreen); // Series3
    timeChart_->SetMouseZoomAndPan(true);
    FillWith(timePanel_, timeChart_);
    spectrumChart_ = new ChartView(QString::fromUtf8("Représentation fréquentielle"));
    spectrumChart_->setObjectName(QStringLiteral("Chart3"));
    spectrumChart_->AddSeries(clRed); // Series4
    spectrumChart_->SetMouseZoomAndPan(true);
    FillWith(spectrumPanel_, spectrumChart_);
    // The rate's slider under the spectrum it changes: the spectrum gives it its height and
    // nothing else in the window moves.
    rateSlider_ = new RateSlider(spectrumPanel_);
    rateSlider_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    spectrumPanel_->layout()->addWidget(rateSlider_);
    slidRate_ = new QTimer(this);
    slidRate_->setSingleShot(true);
    slidRate_->setInterval(0);
    chartSplitter_->addWidget(timePanel_);
    chartSplitter_->addWidget(spectrumPanel_);
    chartSplitter_->setStretchFactor(0, 0); // the time chart keeps its height, the spectrum takes the rest
    chartSplitter_->setStretchFactor(1, 1);

    zoom_ = std::make_unique<TimeChartZoom>(*timeChart_, *zoomButton_);
}

void TForm1::ConnectControls()
{
    const struct {
        QPushButton* button;
        std::function<void()> action;
    } actions[] = {
        {applyButton_, [this] { Apply(); }},
        {zoomButton_, [this] { RunHandler([this] { zoom_->Toggle(); }); }},
        {resampleButton_, [this] { Resample(); }},
        {defaultsButton_, [this] { Preset(PresetDefaults); }},
        {linearButton_, [this] { Preset(PresetLinear); }},
        {exportButton_, [this] { ExportSignal(); }},
        {helpButton_, [this] { ShowModeless(companions_.help); }},
        {allOnesButton_, [this] { Preset(PresetAllOnes); }},
        {aboutButton_, [this] { ShowModeless(companions_.about); }},
        {harmonicsButton_, [this] { ShowModeless(companions_.harmonics); }},
    };
    for (const auto& entry : actions)
        connect(entry.button, &QPushButton::clicked, this, entry.action);
    for (QPushButton* request : {applyButton_, resampleButton_, exportButton_})
        connect(request, &QPushButton::pressed, this, &TForm1::RequestPressed);
    connect(drive_, &DriveControl::DecibelsChanged, this, [this](double decibels) {
        bench_.DriveDecibels = decibels;
        // In live mode the apply follows the drive as it moves. A zero timer started again and
        // again runs once, after the moves already waiting: a drag never leaves a queue of
        // recomputations for positions already passed. A resample does not go through the curve.
        if (live_->Enabled() && lastRequest_ == Request::Apply)
            driveRerun_->start();
    });
    connect(driveRerun_, &QTimer::timeout, this, [this] { RunHandler([this] { RerunLastRequest(); }); });
    connect(rateSlider_, &RateSlider::RateMoved, this, [this](int hz) { RunHandler([this, hz] { RateSlid(hz); }); });
    connect(slidRate_, &QTimer::timeout, this, [this] { RunHandler([this] { RecalculateSlidRate(); }); });
}

void TForm1::RateSlid(int hz)
{
    rateSlid_ = true;
    SetParamText(row::SamplingRate, QString::number(hz));
    // Moves that come together (a drag, a held key) leave one computation, of the last rate.
    if (!slidRate_->isActive())
        slidRate_->start();
}

void TForm1::RecalculateSlidRate()
{
    if (lastRequest_ == Request::None)
        lastRequest_ = Request::Apply;
    RunRequest(lastRequest_, true);
}

void TForm1::ShowHalfRateMark()
{
    const double rate = bench_.values.ParamValues[row::SamplingRate];
    if (!rateSlid_ || !(rate > 0.0))
        spectrumChart_->SetFrequencyMark(std::nullopt, {});
    else
        spectrumChart_->SetFrequencyMark(rate / 2.0, QStringLiteral("fe/2"));
}

void TForm1::Place()
{
    PlaceAtRightEdge(*this, WindowWidth);
    AlignChildren();
}

void TForm1::AlignChildren()
{
    // "Paramètres" on the right at full client height, the charts filling the rest.
    const int width = clientArea_->width();
    const int height = clientArea_->height();
    // Every column is as wide as the one column: the captions wrap alike in both.
    const int minPitch = MinRowPitch(GroupBoxWidth - ParamFieldInset);
    const int curveHeight = OneColumnCurveHeight(height, minPitch);
    const int areaHeight = std::max(0, height - curveHeight - RequestPanelHeight);
    const ParamRowGeometry g = ComputeParamRowGeometry(GroupBoxWidth, height, curveHeight, RequestPanelHeight);
    const ParamRowPlacement placement = PlaceParamRows(g, areaHeight, minPitch);
    // Columns, where the window is wide enough for them, rather than rows that scroll or a
    // response curve squeezed under its drive.
    const bool roomy = placement.contentHeight <= areaHeight && curveHeight >= CurvePanelHeight + drive_->sizeHint().height();
    if (roomy || !LayOutColumns(width, height, minPitch))
        LayOutOneColumn(width, height, curveHeight, g, placement);
}

int TForm1::OneColumnCurveHeight(int height, int minPitch) const
{
    // The drive is added over the curve rather than taken from it, unless the rows would no
    // longer fit. What rows spread further apart than a roomy pitch would leave empty goes to
    // the curve instead, up to a square plot.
    const int withDrive = CurvePanelHeight + drive_->sizeHint().height();
    const auto rowsAt = [](int pitch) { return ParamRowFirstMargin + ParamCount * pitch + ParamRowBottomReserve; };
    const int smallest = std::clamp(height - RequestPanelHeight - rowsAt(minPitch), CurvePanelHeight, withDrive);
    const int largest = withDrive + std::max(0, GroupBoxWidth - CurveAxisWidth + CurveChrome - CurvePanelHeight);
    return std::clamp(height - RequestPanelHeight - rowsAt(minPitch * RoomyPitchThirds / 3), smallest, largest);
}

void TForm1::LayOutOneColumn(int width, int height, int curveHeight, const ParamRowGeometry& g,
                             const ParamRowPlacement& placement)
{
    PutResponseCurveInGroup(true);
    const int areaHeight = std::max(0, height - curveHeight - RequestPanelHeight);
    // A scroll bar widens "Paramètres" by its own width rather than narrow the rows.
    const bool scrolls = placement.contentHeight > areaHeight;
    const int groupWidth = GroupBoxWidth + (scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
    paramGroup_->setGeometry(width - groupWidth, 0, groupWidth, height);
    chartsPanel_->setGeometry(0, 0, std::max(0, width - groupWidth), height);

    // The response curve's panel along the bottom edge, full inner width, the request buttons
    // just above it; the rows spread over what is left above them.
    const int inner = groupWidth - 2 * GroupBoxBorder;
    curvePanel_->setGeometry(GroupBoxBorder, height - GroupBoxBorder - curveHeight, inner, curveHeight);
    requestPanel_->setGeometry(GroupBoxBorder, curvePanel_->y() - RequestPanelHeight, inner, RequestPanelHeight);
    paramRowsArea_->setGeometry(0, 0, groupWidth, areaHeight);
    paramRowsContent_->resize(GroupBoxWidth, placement.contentHeight);
    PlaceSideButtons(0, 0);
    for (int k = 1; k <= ParamCount; ++k)
        PlaceRow(k, g.fieldLeft, placement.firstTop + (k - 1) * placement.pitch);
    PlaceResolution(placement.firstTop + row::PointCount * placement.pitch);
}

bool TForm1::LayOutColumns(int width, int height, int minPitch)
{
    const int fieldLeft = GroupBoxWidth - ParamFieldInset;
    const int pitch = minPitch + RowBreathing;
    const int top = paramGroup_->contentsRect().top(); // below the title
    const int columnHeight = height - top - GroupBoxBorder;
    const auto rowsHeight = [pitch](std::span<const int> rows) {
        return 2 * RowGroupPadding + static_cast<int>(rows.size()) * pitch;
    };
    std::array<int, ParamBlockCount> heights{};
    heights[static_cast<std::size_t>(ParamBlock::CurveRows)] = std::max(rowsHeight(CurveRows), SideButtonsHeight);
    heights[static_cast<std::size_t>(ParamBlock::ToneRows)] = rowsHeight(ToneRows);
    // The sampling rows end with "nombre de points": its resolution stands under it.
    const int resolutionHeight = resolutionLabel_->sizeHint().height();
    heights[static_cast<std::size_t>(ParamBlock::SamplingRows)] = rowsHeight(SamplingRows) + resolutionHeight;
    heights[static_cast<std::size_t>(ParamBlock::Requests)] = RequestPanelHeight;
    const int driveHeight = drive_->sizeHint().height();
    heights[static_cast<std::size_t>(ParamBlock::ResponseCurve)] = CurvePanelHeight + driveHeight;
    // The charts keep at least two fifths of the width.
    const int maxColumns = std::max(0, width - std::max(MinChartsWidth, width * 2 / 5)) / GroupBoxWidth;
    const std::optional<ParamArrangement> arrangement = ArrangeParamBlocks(heights, columnHeight, maxColumns);
    if (!arrangement)
        return false;

    const int groupWidth = arrangement->stack.columns * GroupBoxWidth;
    paramGroup_->setGeometry(width - groupWidth, 0, groupWidth, height);
    chartsPanel_->setGeometry(0, 0, width - groupWidth, height);
    paramRowsArea_->setGeometry(0, top, groupWidth, columnHeight);
    paramRowsContent_->resize(groupWidth, columnHeight);
    PutResponseCurveInGroup(arrangement->responseInGroup);

    const auto placeRows = [&](std::span<const int> rows, BlockPlace place) {
        const int left = place.column * GroupBoxWidth;
        const int first = place.top + RowGroupPadding + (pitch - ParamRowFieldHeight) / 2;
        for (std::size_t i = 0; i < rows.size(); ++i)
            PlaceRow(rows[i], left + fieldLeft, first + static_cast<int>(i) * pitch);
    };
    // The request buttons and the response curve stand on the group itself, above the rows' area.
    const auto placePanel = [&](QWidget* panel, int panelHeight, BlockPlace place) {
        panel->setGeometry(place.column * GroupBoxWidth + GroupBoxBorder, top + place.top,
                           GroupBoxWidth - 2 * GroupBoxBorder, panelHeight);
        panel->raise();
    };
    for (const ParamBlock block : arrangement->order) {
        const BlockPlace place = arrangement->PlaceOf(block);
        switch (block) {
        case ParamBlock::CurveRows: {
            placeRows(CurveRows, place);
            PlaceSideButtons(place.column * GroupBoxWidth, place.top);
            break;
        }
        case ParamBlock::ToneRows:
            placeRows(ToneRows, place);
            break;
        case ParamBlock::SamplingRows:
            placeRows(SamplingRows, place);
            PlaceResolution(place.top + rowsHeight(SamplingRows) + resolutionHeight);
            break;
        case ParamBlock::Requests:
            placePanel(requestPanel_, RequestPanelHeight, place);
            break;
        case ParamBlock::ResponseCurve:
            // The curve grows into what its column leaves free, but stays about as tall as wide.
            placePanel(curvePanel_, driveHeight + std::clamp(columnHeight - place.top - driveHeight, CurvePanelHeight,
                                                             CurvePanelHeight * 3 / 2),
                       place);
            break;
        }
    }
    return true;
}

void TForm1::PlaceSideButtons(int left, int top)
{
    int index = 0;
    for (QPushButton* button : {zoomButton_, helpButton_, aboutButton_, harmonicsButton_})
        button->move(left + 8, top + SideButtonTop + SideButtonPitch * index++);
}

void TForm1::PlaceResolution(int nextTop)
{
    const QSize hint = resolutionLabel_->sizeHint();
    const ParamRowControls& points = ParamRow(row::PointCount);
    const int top = std::max(points.field->geometry().bottom(), points.caption->geometry().bottom()) + 1;
    if (nextTop - top >= hint.height()) {
        // Right-aligned under the field, as wide as the row.
        const QPoint below = paramRowsContent_->mapTo(paramGroup_, QPoint(points.field->geometry().right() + 1, top));
        const int width = GroupBoxWidth - 2 * GroupBoxBorder - RowGroupPadding;
        resolutionLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        resolutionLabel_->setGeometry(below.x() - width, below.y(), width, hint.height());
    } else {
        // Left of the preset buttons, above "Appliquer non-linéarité".
        const QPoint corner = requestPanel_->mapTo(paramGroup_, QPoint(applyButton_->x(), 0));
        resolutionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        resolutionLabel_->setGeometry(corner.x(), corner.y(), defaultsButton_->x() - applyButton_->x(), applyButton_->y());
    }
    resolutionLabel_->raise();
}

void TForm1::ShowResolution()
{
    // The step of the spectrum on the chart: after a resample it was computed at fr, not fe.
    const bool resampled = spectrumForm_ && !bench_.SignalFromApply;
    const int rateRow = resampled ? row::ResamplingRate : row::SamplingRate;
    resolutionLabel_->setText((resampled ? QString::fromUtf8("résolution fr/N ") : QString::fromUtf8("résolution ")) +
                              QString::fromStdString(ResolutionOfTexts(ParamText(rateRow).toStdString(),
                                                                       ParamText(row::PointCount).toStdString())));
    const QString step = resampled ? QString::fromUtf8("fréquence de rééchantillonnage / nombre de points : l'écart entre "
                                                       "deux points du spectre rééchantillonné")
                                   : QString::fromUtf8("fréquence d'échantillonnage / nombre de points : l'écart entre "
                                                       "deux points du spectre");
    resolutionLabel_->setToolTip(step);
    resolutionLabel_->setAccessibleDescription(step);
}

void TForm1::PutResponseCurveInGroup(bool inGroup)
{
    if (inGroup == responseInGroup_)
        return;
    responseInGroup_ = inGroup;
    // The two charts keep their shares of the height the response curve gives or takes.
    const QList<int> before = chartSplitter_->sizes();
    if (inGroup) {
        chartsLayout_->removeWidget(curvePanel_);
        curvePanel_->setParent(paramGroup_);
    } else {
        chartsLayout_->addWidget(curvePanel_, 1);
    }
    curvePanel_->show();
    chartsLayout_->activate();
    const int total = before.value(0) + before.value(1);
    const int now = chartSplitter_->sizes().value(0) + chartSplitter_->sizes().value(1);
    if (total > 0 && now > 0) {
        const int time = static_cast<int>(static_cast<long long>(before.value(0)) * now / total);
        chartSplitter_->setSizes({time, now - time});
    }
}

int TForm1::MinRowPitch(int fieldLeft) const
{
    int tallestCaption = 0;
    for (int k = 1; k <= ParamCount; ++k) {
        const WrappedLabel wrapped = WrapLabel(FromView(ParamLabels[static_cast<std::size_t>(k)]),
                                               ParamRow(k).caption->fontMetrics(), fieldLeft - ParamLabelWidthInset);
        tallestCaption = std::max(tallestCaption, wrapped.size.height());
    }
    return std::max(ParamRowFieldHeight, tallestCaption - ParamLabelDrop + ParamBoxDrop) + RowBreathing;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == clientArea_ && event->type() == QEvent::Resize)
        AlignChildren();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only now is the window manager's frame known: place the window again so that the frame,
    // not the client area, spans the screen's height.
    if (!event->spontaneous() && !layoutRestored_ && !placedWhenShown_) {
        placedWhenShown_ = true;
        Place();
        PlaceAgainWhenFramed(*this, [this] { Place(); });
    }
}

void TForm1::RestoreLayout(const QByteArray& geometry, const QByteArray& splitter)
{
    // A stored geometry that does not fit the screens there are now is dropped: the window is
    // placed as at the first start, and what is remembered at the end is that placement.
    layoutRestored_ = restoreGeometry(geometry) && GeometryFitsScreens(normalGeometry(), MinimumRestoredSize);
    if (!layoutRestored_) {
        setWindowState(Qt::WindowNoState);
        Place();
        return;
    }
    // A stored splitter that this one could not have saved is dropped the same way: the charts
    // keep their first-start heights, which are what the end of the run remembers.
    if (SplitterStateFits(*chartSplitter_, splitter))
        chartSplitter_->restoreState(splitter);
}

QByteArray TForm1::SplitterState() const
{
    return chartSplitter_->saveState();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other window is open.
    QMainWindow::closeEvent(event);
    QApplication::quit();
}

void TForm1::CreateParamRows()
{
    for (int k = 1; k <= ParamCount; ++k) {
        ParamRowControls& controls = paramRows_[static_cast<std::size_t>(k)];
        const QString label = FromView(ParamLabels[static_cast<std::size_t>(k)]);

        controls.field = new TEditSpecial(paramRowsContent_);
        controls.field->setObjectName(QStringLiteral("ParamEdit%1").arg(k));
        controls.field->setText(FromView(k == row::PointCount ? PointsText : ParamDefaults[static_cast<std::size_t>(k)]));
        controls.field->setAccessibleName(label);
        if (WideField(k))
            controls.field->resize(controls.field->width() + CoefficientShift, controls.field->height());

        controls.caption = new QLabel(paramRowsContent_);
        controls.caption->setObjectName(QStringLiteral("ParamCaption%1").arg(k));
        controls.caption->setBuddy(controls.field);

        if (k <= row::Frequency4) {
            controls.box = new TCBoxSpecial(paramRowsContent_);
            controls.box->setObjectName(QStringLiteral("ParamBox%1").arg(k));
            controls.box->setAccessibleName(label);
            controls.box->setAccessibleDescription(QString::fromUtf8("active la ligne « %1 »").arg(label));
            connect(controls.box, &QCheckBox::toggled, this, [this, k] { RunHandler([this, k] { ParamBoxChanged(k); }); });
        }
    }
    // Amplitudes and phases follow the box of their tone and have none of their own.
    for (int k : {row::Amplitude1, row::Amplitude2, row::Phase1, row::Phase2})
        ParamRow(k).box->setVisible(false);

    TEditSpecial& points = *ParamRow(row::PointCount).field;
    const QString powers = QString::fromUtf8("une puissance de 2 de 1024 à 1048576");
    points.setToolTip(powers);
    points.setAccessibleDescription(powers);
    // On the group rather than the rows' content, so that it may also stand on the request panel.
    resolutionLabel_ = new QLabel(paramGroup_);
    resolutionLabel_->setObjectName(QStringLiteral("PointResolution"));
    resolutionLabel_->setAccessibleName(QString::fromUtf8("résolution en fréquence"));
    for (int k : {row::SamplingRate, row::ResamplingRate, row::PointCount})
        connect(ParamRow(k).field, &QLineEdit::textChanged, this, [this] { ShowResolution(); });
    // The slider follows the rate however it is written: typed, read back, a lesson, a preset.
    connect(ParamRow(row::SamplingRate).field, &QLineEdit::textChanged, this, [this](const QString& text) {
        rateSlider_->ShowRate(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    });
    rateSlider_->ShowRate(ParamText(row::SamplingRate).toDouble());
    ShowResolution();
    const QString whole = QString::fromUtf8("un nombre entier de Hz : la partie après la virgule est ignorée");
    for (int k : {row::SamplingRate, row::ResamplingRate}) {
        ParamRow(k).field->setToolTip(whole);
        ParamRow(k).field->setAccessibleDescription(whole);
    }
}

void TForm1::PlaceRow(int k, int fieldLeft, int top)
{
    const ParamRowControls& controls = ParamRow(k);
    const int shift = WideField(k) ? CoefficientShift : 0; // the wide fields stand 25 pixels further left
    controls.field->move(fieldLeft - shift, top);
    // The caption wraps within X - 7 and ends 20 pixels left of the field.
    const WrappedLabel wrapped = WrapLabel(FromView(ParamLabels[static_cast<std::size_t>(k)]),
                                           controls.caption->fontMetrics(), fieldLeft - ParamLabelWidthInset);
    controls.caption->setText(wrapped.text);
    const QSize size = wrapped.size.expandedTo(controls.caption->sizeHint());
    controls.caption->setGeometry(QRect(QPoint(fieldLeft - size.width() - ParamLabelGap - shift, top + ParamLabelDrop), size));
    if (controls.box != nullptr)
        controls.box->move(fieldLeft - ParamBoxInset - shift, top + ParamBoxDrop);
}

QColor TForm1::FieldColour(int k) const
{
    // Tones 3 and 4 take the amplitude of tone 2: with it off they are silent, ticked or not.
    if ((k == row::Frequency3 || k == row::Frequency4) && !ParamRow(row::Frequency2).box->isChecked())
        return ClearedFieldColour();
    int box = k;
    if (k == row::Amplitude1 || k == row::Phase1)
        box = row::Frequency1;
    if (k == row::Amplitude2 || k == row::Phase2)
        box = row::Frequency2;
    const TCBoxSpecial* tick = ParamRow(box).box;
    return tick == nullptr || tick->isChecked() ? ActiveFieldColour() : ClearedFieldColour();
}

void TForm1::ParamBoxChanged(int k)
{
    const ParamRowControls& controls = ParamRow(k);
    const bool ticked = controls.box->isChecked();
    controls.field->setEnabled(ticked);
    controls.field->SetColor(ticked ? ActiveFieldColour() : ClearedFieldColour());
    // A tone's amplitude and phase take its colour but stay editable.
    const auto followTone = [&](int amplitude, int phase) {
        ParamRow(amplitude).field->SetColor(controls.field->Color());
        ParamRow(phase).field->SetColor(controls.field->Color());
    };
    if (k == row::Frequency1)
        followTone(row::Amplitude1, row::Phase1);
    if (k == row::Frequency2)
        followTone(row::Amplitude2, row::Phase2);
    if (k == row::Frequency2 || k == row::Frequency3 || k == row::Frequency4) {
        const bool silentByTone2 = !ParamRow(row::Frequency2).box->isChecked();
        for (int tone : {row::Frequency3, row::Frequency4}) {
            TEditSpecial& field = *ParamRow(tone).field;
            field.SetColor(FieldColour(tone));
            const QString note = silentByTone2 && ParamRow(tone).box->isChecked()
                                     ? QString::fromUtf8("muet : ce son prend l'amplitude 2, et le son 2 est décoché")
                                     : QString();
            field.setToolTip(note);
            field.setAccessibleDescription(note);
        }
    }
}

QString TForm1::ParamText(int k) const
{
    return ParamRow(k).field->text();
}

void TForm1::SetParamText(int k, const QString& text)
{
    // The ideal belongs to the coefficients written for it, over the x max they were fitted for.
    if (!writingCoefficients_ && (k < row::A0 + 7 || k == row::CurveHalfRange) && text != ParamText(k))
        ForgetReadyCurve();
    TEditSpecial& field = *ParamRow(k).field;
    field.setText(text);
    field.setCursorPosition(0); // the start of a long number, not its last digits
    KeepShownText(bench_.values, k, text.toStdString());
}

void TForm1::Preset(void (*preset)(ParamRows&))
{
    ParamTable texts;
    for (int k = 1; k <= ParamCount; ++k)
        texts.texts[static_cast<std::size_t>(k)] = ParamText(k).toStdString();
    preset(texts);
    for (int k = 1; k <= ParamCount; ++k) {
        const QString text = QString::fromStdString(texts.texts[static_cast<std::size_t>(k)]);
        if (text != ParamText(k))
            SetParamText(k, text);
    }
}

bool TForm1::ParamTicked(int k) const
{
    return ParamRow(k).box->isChecked();
}

void TForm1::SetParamTicked(int k, bool ticked)
{
    ParamRow(k).box->setChecked(ticked);
}

double TForm1::DriveDecibels() const
{
    return drive_->Decibels();
}

void TForm1::SetDriveDecibels(double decibels)
{
    drive_->SetDecibels(decibels);
}

bool TForm1::TimeChartZoomed() const
{
    return zoom_->ZoomActive();
}

void TForm1::SetTimeChartZoomed(bool zoomed)
{
    if (zoomed != zoom_->ZoomActive())
        zoom_->Toggle();
}

void TForm1::SetLiveRecalculation(bool on)
{
    live_->SetEnabled(on);
}

int TForm1::CurveFormIndex() const
{
    return curveFormItems_->checkedId();
}

void TForm1::SetCurveFormIndex(int index)
{
    if (QAbstractButton* item = curveFormItems_->button(index))
        item->setChecked(true);
}

void TForm1::ForgetAnalysis()
{
    spectrumForm_.reset();
    ShowResolution();
    analysis_.reset();
    spectrumChart_->SetTitleRemark(QString());
    analysisFailure_ = "le dernier calcul s'est arrêté sur une erreur";
    emit Analysed();
}

void TForm1::ShowTraces(SamplingForm form)
{
    // Zoomed in, the samples: the input's at fe on stems; the output's at fe after an apply,
    // at fr after a resample, held as steps or joined by segments as its form made it.
    timeChart_->SetSampleMarks(0, {SampleDrawing::Stems, QString::fromUtf8("échantillons à fe"), {}});
    if (bench_.SignalFromApply)
        timeChart_->SetSampleMarks(1, {SampleDrawing::Dots, QString::fromUtf8("échantillons de sortie à fe"), {}});
    else if (form == SamplingForm::Staircase)
        timeChart_->SetSampleMarks(1, {SampleDrawing::Staircase, QString::fromUtf8("échantillons à fr"), QStringLiteral("paliers (escalier)")});
    else
        timeChart_->SetSampleMarks(1, {SampleDrawing::Segments, QString::fromUtf8("échantillons à fr"), QString::fromUtf8("segments (interpolée)")});
    responseChart_->ShowTrace(0, bench_.Series1);
    ShowCurveShaping();
    if (bench_.Reach)
        responseChart_->ShowInputSpan(InputSpanOf(*bench_.Reach), bench_.CurveContinuation);
    else
        responseChart_->ClearInputSpan();
    timeChart_->ShowTrace(0, bench_.Series2);
    timeChart_->ShowTrace(1, bench_.Series3);
    // After a resample the traces span different times (8,19 s and 1,49 s): the chart says why.
    timeChart_->SetNote(bench_.Series2.Count() == 0 ? QString()
                                                    : SamplingNote(QStringLiteral("entrée"), QStringLiteral("échantillonnée"), bench_.Series2) +
                                                          QStringLiteral(" · ") +
                                                          SamplingNote(QStringLiteral("sortie"),
                                                                       bench_.SignalFromApply ? QStringLiteral("échantillonnée")
                                                                                              : QStringLiteral("rééchantillonnée"),
                                                                       bench_.Series3));
    spectrumChart_->ShowTrace(0, bench_.Series4);
}

void TForm1::RunRequest(Request request, bool quiet, int typedRow)
{
    const SamplingForm form = CurveFormIndex() == 0 ? SamplingForm::Staircase : SamplingForm::Interpolated;
    QElapsedTimer clock;
    clock.start();
    std::exception_ptr failure;
    typedRow_ = typedRow;
    try {
        if (request == Request::Apply)
            bench_.ApplyRequest();
        else
            bench_.ResampleRequest(form);
    } catch (...) {
        failure = std::current_exception();
    }
    typedRow_ = 0;
    RunHandler([this, form] { ShowTraces(form); });
    if (failure) {
        ForgetAnalysis();
        const FailureAdvice advise = [this](const std::exception& error) {
            return ParameterAdvice(bench_.values, bench_.SignalFromApply, error);
        };
        if (quiet)
            ShowStatus(FailureText(failure, advise));
        else
            ReportFailure(failure, advise);
    } else {
        exportButton_->setVisible(true);
        spectrumForm_ = form;
        Analyse(form);
        ShowHalfRateMark();
        ShowResolution();
        ShowStatus(RequestReport(request, form, clock.elapsed()));
        emit Computed();
    }
}

QString TForm1::RequestReport(Request request, SamplingForm form, qint64 milliseconds) const
{
    QString text = request == Request::Apply
                       ? QString::fromUtf8("Non-linéarité appliquée en %1 ms").arg(milliseconds)
                       : QString::fromUtf8("Rééchantillonnage (courbe %1) en %2 ms")
                             .arg(form == SamplingForm::Staircase ? QString::fromUtf8("en escalier")
                                                                  : QString::fromUtf8("interpolée"))
                             .arg(milliseconds);
    if (analysis_) {
        const std::string figure = DistortionSummary(analysis_->distortion);
        if (!figure.empty())
            text += QStringLiteral(" ; ") + QString::fromStdString(figure);
    }
    return text + QLatin1Char('.');
}

void TForm1::Analyse(SamplingForm form)
{
    // The lines follow every request; a spectrum the analysis refuses (a rate that is not whole)
    // only leaves the analysis window saying why.
    try {
        analysis_ = AnalyseSpectrum(bench_.values, bench_.SignalFromApply, form, bench_.Series4, bench_.Window, bench_.Filter);
        analysisFailure_.clear();
    } catch (const std::exception& error) {
        analysis_.reset();
        analysisFailure_ = error.what();
    }
    spectrumChart_->SetTitleRemark(SpectrumRemark());
    emit Analysed();
}

QString TForm1::SpectrumRemark() const
{
    QString remark = analysis_ ? QString::fromStdString(DoubledLinesNote(analysis_->prediction)) : QString();
    if (bench_.Filter != AntiAliasFilter::None && bench_.SignalFromApply && bench_.Series4.Count() > 0)
        remark = QString::fromUtf8(bench_.Filter == AntiAliasFilter::Ideal ? "filtre idéal à fe/2"
                                                                           : "filtre réel d'ordre 8 à 0,45 fe") +
                 (remark.isEmpty() ? QString() : QStringLiteral(" ; ") + remark);
    // The rectangular window, the exact spectrum, goes unsaid: the chart stays as it always was.
    if (bench_.Window != AnalysisWindow::Rectangular && bench_.Series4.Count() > 0)
        remark = QString::fromStdString("fenêtre d'analyse : " + WindowName(bench_.Window)) +
                 (remark.isEmpty() ? QString() : QStringLiteral(" ; ") + remark);
    return remark;
}

void TForm1::SetAnalysisWindow(AnalysisWindow window)
{
    if (bench_.Window == window)
        return;
    bench_.Window = window;
    if (!spectrumForm_)
        return;
    bench_.RunTransform();
    bench_.DrawSpectrum();
    spectrumChart_->ShowTrace(0, bench_.Series4);
    Analyse(*spectrumForm_);
}

void TForm1::SetAntiAliasFilter(AntiAliasFilter filter)
{
    if (bench_.Filter == filter)
        return;
    UseAntiAliasFilter(bench_, filter);
    // Only an apply samples through the filter; a resample's spectrum stays as it is.
    if (!spectrumForm_ || !bench_.SignalFromApply)
        return;
    std::exception_ptr failure;
    try {
        bench_.DrawOutput();
        bench_.RunTransform();
        bench_.DrawSpectrum();
    } catch (...) {
        failure = std::current_exception();
    }
    RunHandler([this] { ShowTraces(*spectrumForm_); });
    if (failure) {
        ForgetAnalysis();
        ShowStatus(FailureText(failure, [this](const std::exception& error) {
            return ParameterAdvice(bench_.values, bench_.SignalFromApply, error);
        }));
        return;
    }
    Analyse(*spectrumForm_);
}

void TForm1::Apply()
{
    lastRequest_ = Request::Apply;
    RunRequest(Request::Apply, false);
}

void TForm1::Resample()
{
    lastRequest_ = Request::Resample;
    RunRequest(Request::Resample, false);
}

void TForm1::RerunLastRequest(int typedRow)
{
    if (lastRequest_ != Request::None)
        RunRequest(lastRequest_, true, typedRow);
}

void TForm1::ExportSignal()
{
    try {
        ShowStatus(FromView(WrittenSoundText(bench_.ExportRequest(SoundFolderPath()))));
    } catch (...) {
        ReportFailure(std::current_exception(), [this](const std::exception& error) {
            return ParameterAdvice(bench_.values, bench_.SignalFromApply, error);
        });
    }
}

} // namespace distorsia::app
