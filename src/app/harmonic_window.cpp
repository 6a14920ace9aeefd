#include "app/harmonic_window.hpp"

#include "app/row_controls.hpp"
#include "app/sound_folder.hpp"
#include "app/user_dialogs.hpp"
#include "app/window_placement.hpp"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace distorsia::app {
namespace {

constexpr int WindowWidth = 330;
constexpr int Panel1Width = 204;       // W: the rows are placed from its right edge
constexpr int ModulationHeight = 176;
constexpr int FirstRowTop = 57;        // below the header and its two buttons
constexpr int FrequencyInset = 150;    // frequency field left = W - 150
constexpr int AmplitudeInset = 80;     // amplitude field left = W - 80
constexpr int EnableBoxInset = 166;    // enable box left = W - 166
constexpr int SignBoxInset = 25;       // sign box left = W - 25
constexpr int BoxDrop = 2;             // boxes stand 2 pixels below their row's top
constexpr int RowLabelLeft = 10;
constexpr int RowLabelPointSize = 14;
constexpr int Label8PixelSize = 16;
// Label6 grows to fit a long folder, but never over Label7 below it.
constexpr int Label6Top = 40;
constexpr int Label6Width = 112;
constexpr int Label6Height = 39;
constexpr int Label7Top = 96;

// Whole pixels between row tops: (H - 57)/35, truncated toward zero as C++ division does.
int RowStep(int clientHeight)
{
    return (clientHeight - FirstRowTop) / HarmonicCount;
}

QLabel* MakeLabel(const char* caption, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A word-wrapped label of the given size, widened when one of its words would not fit:
// the desktop's font may be wider than the one the window was drawn for.
QLabel* MakeWrappedLabel(const char* caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFontMetrics metrics = label->fontMetrics();
    for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word) + 1);
    label->setGeometry(left, top, width, height);
    return label;
}

QPushButton* MakeButton(const char* caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(left, top, width, height);
    return button;
}

// A raised panel, as the form library draws one.
QFrame* MakePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// The long request keeps the window busy: say so with the cursor.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

std::string WidgetHarmonicRows::FrequencyText(int k) const
{
    return HarmonicFrequencyEdits[k]->text().toStdString();
}

void WidgetHarmonicRows::SetFrequencyText(int k, const std::string& text)
{
    HarmonicFrequencyEdits[k]->setText(QString::fromStdString(text));
}

std::string WidgetHarmonicRows::AmplitudeText(int k) const
{
    return HarmonicAmplitudeEdits[k]->text().toStdString();
}

void WidgetHarmonicRows::SetAmplitudeText(int k, const std::string& text)
{
    HarmonicAmplitudeEdits[k]->setText(QString::fromStdString(text));
}

std::string WidgetHarmonicRows::RowCaption(int k) const
{
    return HarmonicRowLabels[k]->text().toStdString();
}

bool WidgetHarmonicRows::Enabled(int k) const
{
    return HarmonicEnableBoxes[k]->isChecked();
}

bool WidgetHarmonicRows::Positive(int k) const
{
    return HarmonicSignBoxes[k]->isChecked();
}

std::string WidgetHarmonicRows::ModulationText(int field) const
{
    return ModulationEdits[static_cast<std::size_t>(field)]->text().toStdString();
}

QString SpacedFolderText(const QString& folder)
{
    QString spaced = folder;
    spaced.replace(QLatin1Char('/'), QStringLiteral(" / "));
    if (spaced.startsWith(QLatin1Char(' ')))
        spaced.remove(0, 1);
    return spaced;
}

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window)
{
    Form4 = this;
    setWindowTitle(QString::fromUtf8("Créer des fichiers Wave, Vaucrest"));
    setAutoFillBackground(true); // clBtnFace: the palette's window colour

    Panel1 = MakePanel(this);
    Label1 = MakeWrappedLabel("N° har- monique", Panel1, 3, 23, 40, 26);
    Label2 = MakeLabel("Fréquence", Panel1, 52, 3);
    Label3 = MakeLabel("Amplitude", Panel1, 121, 3);
    Label4 = MakeWrappedLabel("Signe     +", Panel1, 172, 25, 30, 26);
    Button1 = MakeButton("Harm auto", Panel1, 49, 24, 60, 25);
    Button2 = MakeButton("Recopier", Panel1, 115, 24, 55, 25);

    Panel2 = MakePanel(this);
    Label5 = MakeWrappedLabel("Adresse du dossier du fichier Wave :", Panel2, 6, 5, 107, 26);
    const QString folder = QString::fromStdString(SoundFolderPath());
    Label6 = MakeWrappedLabel("", Panel2, 5, Label6Top, Label6Width, Label6Height);
    Label6->setText(SpacedFolderText(folder));
    Label6->setToolTip(folder);
    Label6->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label6->resize(Label6Width, std::clamp(Label6->heightForWidth(Label6Width), Label6Height, Label7Top - Label6Top - 2));
    Label7 = MakeLabel("Nom du fichier Wave :", Panel2, 6, Label7Top);
    Label8 = new QLabel(QStringLiteral("Note 1"), Panel2);
    QFont nameFont = Label8->font();
    nameFont.setBold(true);
    nameFont.setPixelSize(Label8PixelSize);
    Label8->setFont(nameFont);
    Label8->move(17, 120);
    Label8->adjustSize();
    Button3 = MakeButton("Créer le Wave", Panel2, 9, 160, 88, 25);

    Modulation = new QGroupBox(QStringLiteral("Modulation"), Panel2);
    Label9 = MakeLabel("Fréquence", Modulation, 25, 21);
    Label10 = MakeLabel("Max / min", Modulation, 25, 70);
    Button4 = MakeButton("Créer Wave modulé", Modulation, 6, 128, 112, 25);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);

    Place();
    LayoutHarmonicRows();
}

TForm4::~TForm4()
{
    // The generated rows go with the window; nothing may point at them afterwards.
    HarmonicFrequencyEdits.fill(nullptr);
    HarmonicAmplitudeEdits.fill(nullptr);
    HarmonicRowLabels.fill(nullptr);
    HarmonicEnableBoxes.fill(nullptr);
    HarmonicSignBoxes.fill(nullptr);
    ModulationEdits.fill(nullptr);
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::Place()
{
    PlaceAtRightEdge(*this, WindowWidth);
    AlignPanels();
}

void TForm4::AlignPanels()
{
    // Panel1 on the left at full client height, Panel2 filling the rest, Modulation at the
    // bottom of Panel2 inside its bevel.
    Panel1->setGeometry(0, 0, Panel1Width, height());
    Panel2->setGeometry(Panel1Width, 0, std::max(0, width() - Panel1Width), height());
    const int bevel = Panel2->frameWidth();
    Modulation->setGeometry(bevel, Panel2->height() - bevel - ModulationHeight, std::max(0, Panel2->width() - 2 * bevel),
                            ModulationHeight);
}

void TForm4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignPanels();
}

void TForm4::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only now is the window manager's frame known: the first show places the window again so
    // that the frame, not the client area, spans the screen, and spreads the rows over the
    // client height that leaves.
    if (event->spontaneous() || placedWhenShown_)
        return;
    placedWhenShown_ = true;
    Place();
    if (height() != rowsLaidOutFor_)
        PositionHarmonicRows();
}

void TForm4::LayoutHarmonicRows()
{
    for (int k = 1; k <= HarmonicCount; ++k) {
        const QString number = QString::number(k);

        auto* frequency = new TEditSpecial(Panel1);
        HarmonicFrequencyEdits[k] = frequency;
        frequency->setText(QString::fromStdString(DefaultFrequencyText(k)));
        frequency->setAccessibleName(QString::fromUtf8("fréquence %1").arg(number));
        frequency->setAccessibleDescription(QString::fromUtf8("fréquence de l'harmonique %1 en Hz").arg(number));

        auto* amplitude = new TEditSpecial(Panel1);
        HarmonicAmplitudeEdits[k] = amplitude;
        amplitude->setText(QString::fromStdString(DefaultAmplitudeText()));
        amplitude->setAccessibleName(QString::fromUtf8("amplitude %1").arg(number));
        amplitude->setAccessibleDescription(QString::fromUtf8("amplitude de l'harmonique %1 en V").arg(number));

        auto* label = new QLabel(number, Panel1);
        HarmonicRowLabels[k] = label;
        QFont labelFont = label->font();
        labelFont.setPointSize(RowLabelPointSize);
        label->setFont(labelFont);
        label->adjustSize();
        label->setAccessibleName(QString::fromUtf8("harmonique %1").arg(number));

        // Stored before it is cleared, so that its own click greys the row.
        auto* enable = new TCBoxSpecial(Panel1);
        HarmonicEnableBoxes[k] = enable;
        enable->setAccessibleName(QString::fromUtf8("active %1").arg(number));
        enable->setAccessibleDescription(QString::fromUtf8("cochée : l'harmonique %1 entre dans la note").arg(number));
        enable->setChecked(false);

        auto* sign = new TCBoxSpecial(Panel1);
        HarmonicSignBoxes[k] = sign;
        sign->setAccessibleName(QString::fromUtf8("signe + %1").arg(number));
        sign->setAccessibleDescription(
            QString::fromUtf8("cochée : amplitude %1 positive ; décochée : négative").arg(number));
    }
    PositionHarmonicRows();
    HarmonicEnableBoxes[1]->setChecked(true);

    const int tops[2] = {35, 85};
    QLabel* captions[2] = {Label9, Label10};
    const char* names[2] = {"fréquence de modulation", "max / min de la modulation"};
    for (int field : {ModulationFrequencyField, ModulationMaxMinField}) {
        auto* edit = new TEditSpecial(Modulation);
        ModulationEdits[static_cast<std::size_t>(field)] = edit;
        edit->move(30, tops[field]);
        edit->setText(QString::fromStdString(DefaultModulationText(field)));
        edit->setAccessibleName(QString::fromUtf8(names[field]));
        captions[field]->setBuddy(edit);
    }
}

void TForm4::PositionHarmonicRows()
{
    rowsLaidOutFor_ = height();
    const int step = RowStep(height());
    for (int k = 1; k <= HarmonicCount; ++k) {
        const int y = FirstRowTop + step * (k - 1);
        HarmonicFrequencyEdits[k]->move(Panel1Width - FrequencyInset, y);
        HarmonicAmplitudeEdits[k]->move(Panel1Width - AmplitudeInset, y);
        HarmonicRowLabels[k]->move(RowLabelLeft, y);
        HarmonicEnableBoxes[k]->move(Panel1Width - EnableBoxInset, y + BoxDrop);
        HarmonicSignBoxes[k]->move(Panel1Width - SignBoxInset, y + BoxDrop);
    }
}

void TForm4::ReadHarmonicTable()
{
    distorsia::ReadHarmonicTable(generator_, rows_, Dialogs());
}

void TForm4::Button1Click()
{
    RunHandler([this] { FillHarmonicFrequencies(generator_, rows_, Dialogs()); });
}

void TForm4::Button2Click()
{
    RunHandler([this] { CopyFirstAmplitude(generator_, rows_, Dialogs()); });
}

void TForm4::Button3Click()
{
    RunHandler([this] {
        generator_.Modulated = false;
        ReadHarmonicTable();
        ExportNote();
    });
}

void TForm4::Button4Click()
{
    RunHandler([this] {
        generator_.Modulated = true;
        ReadHarmonicTable();
        ExportNote();
    });
}

void TForm4::ExportNote()
{
    // Label8 shows the new name as soon as the number has advanced, also when the writing
    // then fails; a refused note leaves both as they were.
    const WaitCursor busy;
    try {
        generator_.NoteExport(SoundFolderPath());
    } catch (...) {
        ShowNoteName();
        throw;
    }
    ShowNoteName();
}

void TForm4::ShowNoteName()
{
    if (generator_.NoteFileNumber == 0)
        return;
    Label8->setText(QString::fromStdString(generator_.NoteName()));
    Label8->adjustSize();
}

} // namespace distorsia::app
