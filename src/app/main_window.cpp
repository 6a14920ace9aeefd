/*
 * Builds the main window at fixed pixel positions. A 200-pixel parameter group box on the right
 * holds the response chart, the button panel and the generated parameter rows, and a splitter on
 * the left stacks the time and frequency charts. Apply and resample clicks go through RunRequest,
 * which calls the signal bench, redraws all four traces from the bench's series, and reveals the
 * wave export button only after a success. AlignChildren splits the window between the group box
 * and Panel2, and ParamGroupBox pins its two bottom panels. Place must run before LayoutParamRows,
 * which reads the group box's final size.
 */
#include "app/main_window.hpp"

#include "app/about_box.hpp"
#include "app/chart_view.hpp"
#include "app/harmonic_window.hpp"
#include "app/help_window.hpp"
#include "app/param_row_layout.hpp"
#include "app/row_controls.hpp"
#include "app/sound_folder.hpp"
#include "app/time_chart_zoom.hpp"
#include "app/user_dialogs.hpp"
#include "app/window_placement.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace distorsia::app {
namespace {

// Width handed to PlaceAtRightEdge: 130 of its 330 pixels go to Panel2, beside the 200-pixel group
// box.
constexpr int WindowWidth = 330;
constexpr int GroupBoxWidth = 200;
// Fixed heights of the response chart panel and of the button panel stacked above it; both are
// also passed to ComputeParamRowGeometry.
constexpr int Panel1Height = 179;
constexpr int Panel5Height = 113;
// Serves both as the splitter handle width and as the gap subtracted when the initial splitter
// sizes are computed.
constexpr int SplitterHeight = 3;
// The group box's frame, inside which its bottom panels are aligned.
constexpr int GroupBoxBorder = 2;

// The button is owned by parent through Qt's parent chain and sits at an absolute position that no
// layout manages.
QPushButton* MakeButton(const char* caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(left, top, width, height);
    return button;
}

// The margin-free layout also reparents content into panel, which is how the parentless splitter
// and charts get their owner.
QWidget* FillWith(QWidget* panel, QWidget* content)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return panel;
}

// The group box aligns its two bottom panels as the form library aligns them.
class ParamGroupBox : public QGroupBox {
public:
    ParamGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}
    // Both must be set before the first resize event reaches the box, because resizeEvent
    // dereferences them without a check.
    QWidget* bottom = nullptr;       // Panel1
    QWidget* aboveBottom = nullptr;  // Panel5

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QGroupBox::resizeEvent(event);
        // For the 200-pixel box at height 600, inner is 196. Panel1 runs from y 419 to 598, and
        // Panel5 from y 306 to 419, right above it.
        const int inner = width() - 2 * GroupBoxBorder;
        bottom->setGeometry(GroupBoxBorder, height() - GroupBoxBorder - Panel1Height, inner, Panel1Height);
        aboveBottom->setGeometry(GroupBoxBorder, bottom->y() - Panel5Height, inner, Panel5Height);
    }
};

} // namespace

// ZetaFFT and rows_ are declared before bench_, so both exist before bench_ takes references to
// them; reordering those members would hand the bench unbuilt objects.
TForm1::TForm1(QWidget* parent) : QWidget(parent), ZetaFFT(Dialogs()), bench_(rows_, Dialogs(), ZetaFFT)
{
    // Publishes this window through the global pointer, which the destructor clears only while it
    // still points here.
    Form1 = this;
    setWindowTitle(QString::fromUtf8("Distorsia : non-linéarité, spectre et échantillonnage"));
    setAutoFillBackground(true); // clBtnFace: the palette's window colour

    auto* groupBox = new ParamGroupBox(QString::fromUtf8("Paramètres"), this);
    GroupBox1 = groupBox;
    Panel1 = new QWidget(GroupBox1);
    Chart1 = new ChartView(QString::fromUtf8("Courbe de réponse"));
    Chart1->AddSeries(clRed);
    FillWith(Panel1, Chart1);
    Panel5 = new QWidget(GroupBox1);
    groupBox->bottom = Panel1;
    groupBox->aboveBottom = Panel5;

    Button1 = MakeButton("&Appliquer non-linéarité", Panel5, 5, 20, 124, 24);
    Button6 = MakeButton("Créer le Wave", Panel5, 5, 48, 88, 23);
    // Stays hidden until RunRequest sees a request run to its end; nothing in this file hides it
    // again.
    Button6->setVisible(false);
    Button3 = MakeButton("&Rééchantillonner", Panel5, 8, 77, 91, 24);
    Button4 = MakeButton("Défaut", Panel5, 129, 4, 53, 18);
    Button5 = MakeButton("Linéaire", Panel5, 129, 23, 53, 18);
    Button8 = MakeButton("Tout à 1", Panel5, 129, 42, 53, 18);

    RadioGroup1 = new QGroupBox(QStringLiteral("Courbe"), Panel5);
    RadioGroup1->setGeometry(99, 57, 81, 54);
    // The two radio buttons get ids 0 and 1, which RadioGroup1ItemIndex reads back through
    // checkedId.
    radioItems_ = new QButtonGroup(RadioGroup1);
    auto* radioLayout = new QVBoxLayout(RadioGroup1);
    radioLayout->setContentsMargins(2, 0, 0, 0);
    radioLayout->setSpacing(0);
    const char* items[] = {"escalier", "interpolée"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(items[i]), RadioGroup1);
        radioItems_->addButton(item, i);
        radioLayout->addWidget(item);
    }
    // With the first item checked, the index reads 0 (escalier) until the user picks the other
    // item.
    radioItems_->button(0)->setChecked(true);

    // The buttons were sized for a narrower font: no padding keeps the captions inside them.
    Panel5->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));

    Button2 = MakeButton("Zoom 40 x", GroupBox1, 8, 17, 74, 25);
    Button7 = MakeButton("Aide", GroupBox1, 8, 46, 74, 25);
    Button9 = MakeButton("A propos...", GroupBox1, 8, 75, 74, 25);
    Button10 = MakeButton("Créer Waves", GroupBox1, 8, 104, 74, 25);

    Panel2 = new QWidget(this);
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setHandleWidth(SplitterHeight);
    Splitter1->setChildrenCollapsible(false);
    FillWith(Panel2, Splitter1);
    Panel3 = new QWidget;
    Panel4 = new QWidget;
    Chart2 = new ChartView(QString::fromUtf8("Représentations temporelles"));
    Chart2->AddSeries(clRed);   // Series2
    Chart2->AddSeries(clGreen); // Series3
    Chart2->SetMouseZoomAndPan(true);
    FillWith(Panel3, Chart2);
    Chart3 = new ChartView(QString::fromUtf8("Représentation fréquentielle"));
    Chart3->AddSeries(clRed);   // Series4
    Chart3->SetMouseZoomAndPan(true);
    FillWith(Panel4, Chart3);
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Panel4);
    Splitter1->setStretchFactor(0, 0); // Panel3 keeps its height, Panel4 takes the rest
    Splitter1->setStretchFactor(1, 1);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // Built before Button2 is wired, because Button2Click dereferences zoom_.
    zoom_ = std::make_unique<TimeChartZoom>(*Chart2, *Button2);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);

    // Place sizes the window and aligns the group box first, because LayoutParamRows reads the
    // group box's width and height.
    Place();
    LayoutParamRows();
    // Half the height goes to Panel3, truncated. At height 701, Panel3 gets 350 and Panel4 gets
    // 701 - 350 - 3 = 348.
    const int panel3Height = static_cast<int>(std::trunc(height() / 2.0));
    Splitter1->setSizes({panel3Height, std::max(0, height() - panel3Height - SplitterHeight)});
}

TForm1::~TForm1()
{
    // The generated rows go with the window; nothing may point at them afterwards.
    ParamEdits.fill(nullptr);
    ParamCaptions.fill(nullptr);
    ParamBoxes.fill(nullptr);
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Place()
{
    PlaceAtRightEdge(*this, WindowWidth);
    AlignChildren();
}

void TForm1::AlignChildren()
{
    // GroupBox1 on the right at full client height, Panel2 filling the rest.
    GroupBox1->setGeometry(width() - GroupBoxWidth, 0, GroupBoxWidth, height());
    // At width 330, Panel2 spans x 0 to 130 and the group box x 130 to 330. A window narrower than
    // 200 pixels gives Panel2 zero width rather than a negative one.
    Panel2->setGeometry(0, 0, std::max(0, width() - GroupBoxWidth), height());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignChildren();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only shows the program itself asks for move the window back to the right edge.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    Place();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other window is open.
    QWidget::closeEvent(event);
    QApplication::quit();
}

void TForm1::LayoutParamRows()
{
    // The row geometry depends on the group box's current size and on the two fixed panels below
    // it, so this must run after Place has sized the box.
    const ParamRowGeometry g = ComputeParamRowGeometry(GroupBox1->width(), GroupBox1->height(), Panel1Height, Panel5Height);
    const int x = g.fieldLeft;
    // Rows are numbered from 1, matching the indices used in ParamLabels, ParamDefaults and the
    // three control arrays; row i sits i - 1 pitches below firstTop.
    for (int i = 1; i <= ParamCount; ++i) {
        const int top = g.firstTop + (i - 1) * g.pitch;
        const QString label = QString::fromUtf8(ParamLabels[static_cast<std::size_t>(i)].data(),
                                                static_cast<qsizetype>(ParamLabels[static_cast<std::size_t>(i)].size()));

        auto* edit = new TEditSpecial(GroupBox1);
        ParamEdits[i] = edit;
        edit->move(x, top);
        edit->setText(QString::fromUtf8(ParamDefaults[static_cast<std::size_t>(i)].data(),
                                        static_cast<qsizetype>(ParamDefaults[static_cast<std::size_t>(i)].size())));
        edit->setAccessibleName(label);

        // The label wraps within X - 7 and ends 20 pixels left of the field.
        auto* caption = new QLabel(GroupBox1);
        ParamCaptions[i] = caption;
        const WrappedLabel wrapped = WrapLabel(label, caption->fontMetrics(), x - ParamLabelWidthInset);
        caption->setText(wrapped.text);
        caption->resize(wrapped.size);
        // The caption is right-aligned against the field: its left edge is the field's x minus the
        // wrapped width minus the gap.
        caption->move(x - wrapped.size.width() - ParamLabelGap, top + ParamLabelDrop);
        // The buddy lets the caption's mnemonic move the focus to the field.
        caption->setBuddy(edit);

        TCBoxSpecial* box = nullptr;
        // Only rows 1 to 15 get a tick box; later rows get none.
        if (i <= 15) {
            box = new TCBoxSpecial(GroupBox1);
            ParamBoxes[i] = box;
            box->move(x - ParamBoxInset, top + ParamBoxDrop);
            box->setAccessibleName(label);
            box->setAccessibleDescription(QString::fromUtf8("active la ligne « %1 »").arg(label));
        }
        // Every row reaching this branch also got a box above, so box is never null here.
        if (i <= 7) { // the seven coefficients: wider fields, all 25 pixels further left
            // Moving the left edge by CoefficientShift and adding the same width keeps the field's
            // right edge in place.
            edit->setGeometry(edit->x() - CoefficientShift, edit->y(), edit->width() + CoefficientShift, edit->height());
            caption->move(caption->x() - CoefficientShift, caption->y());
            box->move(box->x() - CoefficientShift, box->y());
        }
    }
    // Row 18's default text is replaced after the loop, so ParamCount must be at least 18.
    ParamEdits[18]->setText(QString::fromUtf8(PointsText.data(), static_cast<qsizetype>(PointsText.size())));
    // Boxes 10 to 13 are created and then hidden, so ParamBoxes still holds a widget for each of
    // them.
    for (int i = 10; i <= 13; ++i)
        ParamBoxes[i]->setVisible(false);
}

int TForm1::RadioGroup1ItemIndex() const
{
    return radioItems_->checkedId();
}

void TForm1::ShowTraces()
{
    // Each bench series maps to one chart trace: Series1 to the response chart, Series2 and
    // Series3 to the two time traces, and Series4 to the spectrum.
    Chart1->ShowTrace(0, bench_.Series1);
    Chart2->ShowTrace(0, bench_.Series2);
    Chart2->ShowTrace(1, bench_.Series3);
    Chart3->ShowTrace(0, bench_.Series4);
}

void TForm1::RunRequest(const std::function<void()>& request)
{
    std::exception_ptr failure;
    // The exception is held rather than propagated, so the traces are redrawn from whatever the
    // bench left before the error is reported.
    try {
        request();
    } catch (...) {
        failure = std::current_exception();
    }
    RunHandler([this] { ShowTraces(); });
    // Rethrowing inside RunHandler reports the error the same way as any other handler does; after
    // a failure Button6 keeps its current visibility.
    if (failure)
        RunHandler([&failure] { std::rethrow_exception(failure); });
    else
        Button6->setVisible(true);
}

void TForm1::Button1Click()
{
    RunRequest([this] { bench_.ApplyRequest(); });
}

void TForm1::Button2Click()
{
    RunHandler([this] { zoom_->Toggle(); });
}

void TForm1::Button3Click()
{
    // Index 0 picks the staircase form; any other index picks the interpolated one.
    const SamplingForm form = RadioGroup1ItemIndex() == 0 ? SamplingForm::Staircase : SamplingForm::Interpolated;
    RunRequest([this, form] { bench_.ResampleRequest(form); });
}

void TForm1::Button4Click()
{
    // The presets only rewrite the rows; nothing is recalculated until a request button is
    // clicked.
    PresetDefaults(rows_);
}

void TForm1::Button5Click()
{
    PresetLinear(rows_);
}

void TForm1::Button8Click()
{
    PresetAllOnes(rows_);
}

void TForm1::Button6Click()
{
    RunHandler([this] { bench_.ExportRequest(SoundFolderPath()); });
}

namespace {

// The modeless show: visible and in front; an open window only comes to the front.
void ShowModeless(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TForm1::Button7Click()
{
    ShowModeless(Form2);
}

void TForm1::Button9Click()
{
    ShowModeless(AboutBox);
}

void TForm1::Button10Click()
{
    ShowModeless(Form4);
}

} // namespace distorsia::app
