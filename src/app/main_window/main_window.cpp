#include "main_window/main_window.hpp"

#include "widgets/caption_fit.hpp"
#include "main_window/chart_actions.hpp"
#include "charts/chart_view.hpp"
#include "widgets/param_row_layout.hpp"
#include "widgets/row_controls.hpp"
#include "main_window/sound_actions.hpp"
#include "settings/sound_folder.hpp"
#include "charts/time_chart_zoom.hpp"
#include "dialogs/user_dialogs.hpp"
#include "widgets/window_controls.hpp"
#include "widgets/window_placement.hpp"
#include "analysis/spectrum_analysis.hpp"
#include "bench/parameter_advice.hpp"
#include "wave/written_sound_text.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <functional>

namespace distorsia::app {
namespace {

constexpr int WindowWidth = 330;
constexpr int GroupBoxWidth = 200;
constexpr int CurvePanelHeight = 179;
constexpr int RequestPanelHeight = 113;
constexpr int SplitterHeight = 3;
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

// "Paramètres" keeps its two bottom panels along its bottom edge, full inner width, the
// response curve's panel lowest and the request buttons just above it; the rows then spread
// over what is left above them.
class ParamGroupBox : public QGroupBox {
public:
    ParamGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}
    QWidget* bottom = nullptr;
    QWidget* aboveBottom = nullptr;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QGroupBox::resizeEvent(event);
        const int inner = width() - 2 * GroupBoxBorder;
        bottom->setGeometry(GroupBoxBorder, height() - GroupBoxBorder - CurvePanelHeight, inner, CurvePanelHeight);
        aboveBottom->setGeometry(GroupBoxBorder, bottom->y() - RequestPanelHeight, inner, RequestPanelHeight);
        if (resized)
            resized();
    }
};

} // namespace

std::string TForm1::Rows::Text(int k) const
{
    return window_.ParamRow(k).field->text().toStdString();
}

void TForm1::Rows::SetText(int k, const std::string& text)
{
    window_.ParamRow(k).field->setText(QString::fromStdString(text));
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

    BuildMenus();
    BuildControls();
    ConnectControls();
    CreateParamRows();
    Place();
    const int timePanelHeight = static_cast<int>(std::trunc(height() / 2.0));
    chartSplitter->setSizes({timePanelHeight, std::max(0, height() - timePanelHeight - SplitterHeight)});
    new ChartActions(*this); // a child of the window: the charts' units and their menu entries
    new SoundActions(*this); // the "Son" menu; a child of the window
}

TForm1::~TForm1() = default;

void TForm1::BuildMenus()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("&Fichier"));
    viewMenu = menuBar()->addMenu(QStringLiteral("&Affichage"));
    soundMenu = menuBar()->addMenu(QStringLiteral("&Son"));
    helpMenu = menuBar()->addMenu(QStringLiteral("Ai&de"));
    // Alt+A belongs to "Appliquer non-linéarité" as well as to "Affichage": F10 opens the menu
    // bar from the keyboard whatever the mnemonics, and the arrows go on from there.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        menuBar()->setActiveAction(fileMenu->menuAction());
    });

    statusLabel = new QLabel;
    statusLabel->setObjectName(QStringLiteral("StatusLine"));
    statusLabel->setWordWrap(true);
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(statusLabel, 1);
    statusBar()->setSizeGripEnabled(false);
}

void TForm1::ShowStatus(const QString& text)
{
    statusLabel->setText(text);
    statusLabel->setToolTip(text);
}

void TForm1::BuildControls()
{
    clientArea = new QWidget;
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(clientArea);
    clientArea->installEventFilter(this);

    auto* group = new ParamGroupBox(QString::fromUtf8("Paramètres"), clientArea);
    group->setObjectName(QStringLiteral("GroupBox1"));
    paramGroup = group;
    curvePanel = MakePanel("Panel1", paramGroup);
    responseChart = new ChartView(QString::fromUtf8("Courbe de réponse"));
    responseChart->setObjectName(QStringLiteral("Chart1"));
    responseChart->AddSeries(clRed);
    FillWith(curvePanel, responseChart);
    requestPanel = MakePanel("Panel5", paramGroup);
    group->bottom = curvePanel;
    group->aboveBottom = requestPanel;
    group->resized = [this] { PositionParamRows(); };

    // The rows and the four buttons beside them scroll together when the window is too short.
    const ScrollingArea rows = MakeScrollingArea("ParamRowsArea", "ParamRowsContent", paramGroup);
    paramRowsArea = rows.area;
    paramRowsContent = rows.content;

    applyButton = MakeButton("Button1", "&Appliquer non-linéarité", requestPanel, {5, 20, 124, 24});
    exportButton = MakeButton("Button6", "Créer le Wave", requestPanel, {5, 48, 88, 23});
    exportButton->setVisible(false);
    resampleButton = MakeButton("Button3", "&Rééchantillonner", requestPanel, {8, 77, 91, 24});
    defaultsButton = MakeButton("Button4", "Défaut", requestPanel, {129, 4, 53, 18});
    linearButton = MakeButton("Button5", "Linéaire", requestPanel, {129, 23, 53, 18});
    allOnesButton = MakeButton("Button8", "Tout à 1", requestPanel, {129, 42, 53, 18});

    curveFormGroup = new QGroupBox(QStringLiteral("Courbe"), requestPanel);
    curveFormGroup->setObjectName(QStringLiteral("RadioGroup1"));
    curveFormGroup->setGeometry(99, 57, 81, 54);
    curveFormItems_ = new QButtonGroup(curveFormGroup);
    auto* radioLayout = new QVBoxLayout(curveFormGroup);
    radioLayout->setContentsMargins(2, 0, 0, 0);
    radioLayout->setSpacing(0);
    const char* items[] = {"escalier", "interpolée"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(items[i]), curveFormGroup);
        curveFormItems_->addButton(item, i);
        radioLayout->addWidget(item);
    }
    curveFormItems_->button(0)->setChecked(true);
    radioLayout->activate();
    for (QAbstractButton* item : curveFormItems_->buttons())
        FitCaption(*item);

    // The buttons were sized for a narrower font: no padding keeps the captions inside them.
    requestPanel->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));

    zoomButton = MakeButton("Button2", "Zoom 40 x", paramRowsContent, {8, 17, 74, 25});
    helpButton = MakeButton("Button7", "Aide", paramRowsContent, {8, 46, 74, 25});
    aboutButton = MakeButton("Button9", "A propos...", paramRowsContent, {8, 75, 74, 25});
    harmonicsButton = MakeButton("Button10", "Créer Waves", paramRowsContent, {8, 104, 74, 25});

    chartsPanel = MakePanel("Panel2", clientArea);
    chartSplitter = new QSplitter(Qt::Vertical);
    chartSplitter->setObjectName(QStringLiteral("Splitter1"));
    chartSplitter->setHandleWidth(SplitterHeight);
    chartSplitter->setChildrenCollapsible(false);
    FillWith(chartsPanel, chartSplitter);
    timePanel = MakePanel("Panel3", nullptr);
    spectrumPanel = MakePanel("Panel4", nullptr);
    timeChart = new ChartView(QString::fromUtf8("Représentations temporelles"));
    timeChart->setObjectName(QStringLiteral("Chart2"));
    timeChart->AddSeries(clRed);   // Series2
    timeChart->AddSeries(clGreen); // Series3
    timeChart->SetMouseZoomAndPan(true);
    FillWith(timePanel, timeChart);
    spectrumChart = new ChartView(QString::fromUtf8("Représentation fréquentielle"));
    spectrumChart->setObjectName(QStringLiteral("Chart3"));
    spectrumChart->AddSeries(clRed); // Series4
    spectrumChart->SetMouseZoomAndPan(true);
    FillWith(spectrumPanel, spectrumChart);
    chartSplitter->addWidget(timePanel);
    chartSplitter->addWidget(spectrumPanel);
    chartSplitter->setStretchFactor(0, 0); // the time chart keeps its height, the spectrum takes the rest
    chartSplitter->setStretchFactor(1, 1);

    zoom_ = std::make_unique<TimeChartZoom>(*timeChart, *zoomButton);
}

void TForm1::ConnectControls()
{
    const struct {
        QPushButton* button;
        std::function<void()> action;
    } actions[] = {
        {applyButton, [this] { Apply(); }},
        {zoomButton, [this] { RunHandler([this] { zoom_->Toggle(); }); }},
        {resampleButton, [this] { Resample(); }},
        {defaultsButton, [this] { PresetDefaults(rows_); }},
        {linearButton, [this] { PresetLinear(rows_); }},
        {exportButton, [this] { ExportSignal(); }},
        {helpButton, [this] { ShowModeless(companions_.help); }},
        {allOnesButton, [this] { PresetAllOnes(rows_); }},
        {aboutButton, [this] { ShowModeless(companions_.about); }},
        {harmonicsButton, [this] { ShowModeless(companions_.harmonics); }},
    };
    for (const auto& entry : actions)
        connect(entry.button, &QPushButton::clicked, this, entry.action);
}

void TForm1::Place()
{
    PlaceAtRightEdge(*this, WindowWidth);
    AlignChildren();
}

void TForm1::AlignChildren()
{
    // "Paramètres" on the right at full client height, the charts filling the rest.
    const int width = clientArea->width();
    const int height = clientArea->height();
    const int groupWidth = GroupBoxWidth + paramGroupExtraWidth_;
    paramGroup->setGeometry(width - groupWidth, 0, groupWidth, height);
    chartsPanel->setGeometry(0, 0, std::max(0, width - groupWidth), height);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == clientArea && event->type() == QEvent::Resize)
        AlignChildren();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only now is the window manager's frame known: place the window again so that the frame,
    // not the client area, spans the screen's height.
    if (!event->spontaneous() && !layoutRestored_)
        Place();
}

void TForm1::RestoreLayout(const QByteArray& geometry, const QByteArray& splitter)
{
    layoutRestored_ = restoreGeometry(geometry);
    chartSplitter->restoreState(splitter);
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

        controls.field = new TEditSpecial(paramRowsContent);
        controls.field->setObjectName(QStringLiteral("ParamEdit%1").arg(k));
        controls.field->setText(FromView(k == row::PointCount ? PointsText : ParamDefaults[static_cast<std::size_t>(k)]));
        controls.field->setAccessibleName(label);
        if (k < row::A0 + 7) // the seven coefficients: wider fields
            controls.field->resize(controls.field->width() + CoefficientShift, controls.field->height());

        controls.caption = new QLabel(paramRowsContent);
        controls.caption->setObjectName(QStringLiteral("ParamCaption%1").arg(k));
        controls.caption->setBuddy(controls.field);

        if (k <= row::Frequency4) {
            controls.box = new TCBoxSpecial(paramRowsContent);
            controls.box->setObjectName(QStringLiteral("ParamBox%1").arg(k));
            controls.box->setAccessibleName(label);
            controls.box->setAccessibleDescription(QString::fromUtf8("active la ligne « %1 »").arg(label));
            connect(controls.box, &QCheckBox::toggled, this, [this, k] { RunHandler([this, k] { ParamBoxChanged(k); }); });
        }
    }
    // Amplitudes and phases follow the box of their tone and have none of their own.
    for (int k : {row::Amplitude1, row::Amplitude2, row::Phase1, row::Phase2})
        ParamRow(k).box->setVisible(false);
}

void TForm1::PositionParamRows()
{
    const int areaHeight = std::max(0, paramGroup->height() - CurvePanelHeight - RequestPanelHeight);
    // The rows keep the group's own width; a scroll bar is added beside them (see below).
    const int contentWidth = paramGroup->width() - paramGroupExtraWidth_;
    const ParamRowGeometry g =
        ComputeParamRowGeometry(contentWidth, paramGroup->height(), CurvePanelHeight, RequestPanelHeight);

    // The rows stay apart by their tallest caption.
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int tallestCaption = 0;
    for (int k = 1; k <= ParamCount; ++k) {
        const WrappedLabel wrapped = WrapLabel(FromView(ParamLabels[static_cast<std::size_t>(k)]),
                                               ParamRow(k).caption->fontMetrics(), g.fieldLeft - ParamLabelWidthInset);
        tallestCaption = std::max(tallestCaption, wrapped.size.height());
    }
    const int minPitch = std::max(ParamRowFieldHeight, tallestCaption - ParamLabelDrop + ParamBoxDrop) + RowBreathing;
    const ParamRowPlacement placement = PlaceParamRows(g, areaHeight, minPitch);

    // A scroll bar widens "Paramètres" by its own width rather than narrow the rows.
    const bool scrolls = placement.contentHeight > areaHeight;
    if (const int extra = scrolls ? scrollBarWidth : 0; extra != paramGroupExtraWidth_) {
        paramGroupExtraWidth_ = extra;
        AlignChildren(); // resizes paramGroup, which places the rows again
        return;
    }
    paramRowsArea->setGeometry(0, 0, paramGroup->width(), areaHeight);
    paramRowsContent->resize(contentWidth, placement.contentHeight);

    const int x = contentWidth - ParamFieldInset;
    for (int k = 1; k <= ParamCount; ++k) {
        const ParamRowControls& controls = ParamRow(k);
        const int top = placement.firstTop + (k - 1) * placement.pitch;
        const int shift = k < row::A0 + 7 ? CoefficientShift : 0; // the coefficients stand 25 pixels further left
        controls.field->move(x - shift, top);
        // The caption wraps within X - 7 and ends 20 pixels left of the field.
        const WrappedLabel wrapped = WrapLabel(FromView(ParamLabels[static_cast<std::size_t>(k)]),
                                               controls.caption->fontMetrics(), x - ParamLabelWidthInset);
        controls.caption->setText(wrapped.text);
        const QSize size = wrapped.size.expandedTo(controls.caption->sizeHint());
        const QRect caption(QPoint(x - size.width() - ParamLabelGap - shift, top + ParamLabelDrop), size);
        controls.caption->setGeometry(caption);
        if (controls.box != nullptr)
            controls.box->move(x - ParamBoxInset - shift, top + ParamBoxDrop);
    }
}

QColor TForm1::FieldColour(int k) const
{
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

void TForm1::ShowTraces()
{
    responseChart->ShowTrace(0, bench_.Series1);
    timeChart->ShowTrace(0, bench_.Series2);
    timeChart->ShowTrace(1, bench_.Series3);
    spectrumChart->ShowTrace(0, bench_.Series4);
}

void TForm1::RunRequest(Request request, bool quiet)
{
    const SamplingForm form = CurveFormIndex() == 0 ? SamplingForm::Staircase : SamplingForm::Interpolated;
    std::exception_ptr failure;
    try {
        if (request == Request::Apply)
            bench_.ApplyRequest();
        else
            bench_.ResampleRequest(form);
    } catch (...) {
        failure = std::current_exception();
    }
    RunHandler([this] { ShowTraces(); });
    if (failure) {
        analysis_.reset();
        analysisFailure_ = "le dernier calcul s'est arrêté sur une erreur";
        emit Analysed();
        const FailureAdvice advise = [this](const std::exception& error) {
            return ParameterAdvice(bench_.values, bench_.SignalFromApply, error);
        };
        if (quiet)
            ShowStatus(FailureText(failure, advise));
        else
            ReportFailure(failure, advise);
    } else {
        exportButton->setVisible(true);
        Analyse(form);
    }
}

void TForm1::Analyse(SamplingForm form)
{
    // The lines follow every request; a spectrum the analysis refuses (a rate that is not whole)
    // only leaves the analysis window saying why.
    try {
        analysis_ = AnalyseSpectrum(bench_.values, bench_.SignalFromApply, form, bench_.Series4);
        analysisFailure_.clear();
    } catch (const std::exception& error) {
        analysis_.reset();
        analysisFailure_ = error.what();
    }
    emit Analysed();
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

void TForm1::RerunLastRequest()
{
    if (lastRequest_ != Request::None)
        RunRequest(lastRequest_, true);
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
