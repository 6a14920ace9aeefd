#include "harmonic_window/harmonic_window.hpp"

#include "widgets/caption_fit.hpp"
#include "widgets/wait_cursor.hpp"
#include "sound/listening.hpp"
#include "widgets/row_controls.hpp"
#include "settings/sound_folder.hpp"
#include "dialogs/user_dialogs.hpp"
#include "widgets/window_controls.hpp"
#include "widgets/window_placement.hpp"
#include "core/arithmetic.hpp"
#include "core/number_forms.hpp"
#include "core/number_text.hpp"
#include "harmonics/harmonic_advice.hpp"
#include "wave/written_sound_text.hpp"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QStyle>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

// A row number in this colour: its harmonic folds back (at or above half the note's rate).
const QColor FoldingColour(200, 60, 0);
constexpr int WindowWidth = 330;
constexpr int RowsPanelWidth = 204;    // W: the rows are placed from its right edge
constexpr int ModulationHeight = 176;
constexpr int FirstRowTop = 57;        // below the header and its two buttons
constexpr int FrequencyInset = 150;    // frequency field left = W - 150
constexpr int AmplitudeInset = 80;     // amplitude field left = W - 80
constexpr int EnableBoxInset = 166;    // enable box left = W - 166
constexpr int SignBoxInset = 25;       // sign box left = W - 25
constexpr int BoxDrop = 2;             // boxes stand 2 pixels below their row's top
constexpr int RowLabelLeft = 10;
constexpr int RowLabelPointSize = 14;
constexpr int NoteNamePixelSize = 16;
// The folder label grows to fit a long folder, but never over the file name's caption below it.
constexpr int FolderLabelTop = 40;
constexpr int FolderLabelWidth = 112;
constexpr int FolderLabelHeight = 39;
constexpr int FileNameCaptionTop = 96;

// Rows closer than this touch: a field's height and two pixels. Below it the rows scroll.
constexpr int MinimumRowStep = 21;
constexpr int StatusLabelTop = 250; // below "Créer le Wave" and the two "Écouter" buttons
// The export panel's least height: its controls down to the "Écouter" buttons, a status line of
// a few lines, then "Modulation".
constexpr int StatusLabelRoom = 60;
constexpr int ExportContentHeight = StatusLabelTop + StatusLabelRoom + ModulationHeight + 1;
// The gap between the frequency and amplitude columns, less a pixel: the most a scroll bar may
// push the right-hand columns left.
constexpr int FieldWidth = 50;
constexpr int ScrollBarRoom = FrequencyInset - FieldWidth - AmplitudeInset - 1;

// Whole pixels between row tops: (H - 57)/35, truncated toward zero as C++ division does, and
// never less than MinimumRowStep.
int RowStep(int clientHeight)
{
    return std::max(MinimumRowStep, (clientHeight - FirstRowTop) / HarmonicCount);
}

QLabel* MakeLabel(const char* objectName, const char* caption, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QLatin1String(objectName));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A word-wrapped label of the given size: the desktop's font may be wider than the one the
// window was drawn for, so its font is made smaller until each word fits, and as a last resort
// the label is widened.
QLabel* MakeWrappedLabel(const char* objectName, const char* caption, QWidget* parent, int left, int top, int width,
                         int height)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(left, top, width, height);
    FitWrappedCaption(*label);
    const QFontMetrics metrics = label->fontMetrics();
    for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word) + 1);
    label->setGeometry(left, top, width, height);
    return label;
}

// A panel with a one-pixel raised bevel.
QFrame* MakePanel(const char* objectName, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(objectName));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

} // namespace

HarmonicRowState TForm4::RowState(int k) const
{
    const HarmonicRowControls& row = HarmonicRow(k);
    return {row.frequency->text(), row.amplitude->text(), row.enable->isChecked(), row.sign->isChecked()};
}

void TForm4::SetRowState(int k, const HarmonicRowState& state)
{
    const HarmonicRowControls& row = HarmonicRow(k);
    row.enable->setChecked(state.enabled); // greys its row
    {
        // The sign box turns the amplitude's sign when clicked; the text given already has it.
        const QSignalBlocker keepText(row.sign);
        row.sign->setChecked(state.positive);
    }
    row.frequency->setText(state.frequency);
    row.amplitude->setText(state.amplitude);
}

QString TForm4::ModulationText(int field) const
{
    return ModulationField(field)->text();
}

void TForm4::SetModulationText(int field, const QString& text)
{
    ModulationField(field)->setText(text);
}

std::string TForm4::Rows::FrequencyText(int k) const
{
    return window_.HarmonicRow(k).frequency->text().toStdString();
}

void TForm4::Rows::SetFrequencyText(int k, const std::string& text)
{
    window_.HarmonicRow(k).frequency->setText(QString::fromStdString(text));
}

std::string TForm4::Rows::AmplitudeText(int k) const
{
    return window_.HarmonicRow(k).amplitude->text().toStdString();
}

void TForm4::Rows::SetAmplitudeText(int k, const std::string& text)
{
    window_.HarmonicRow(k).amplitude->setText(QString::fromStdString(text));
}

std::string TForm4::Rows::RowCaption(int k) const
{
    return window_.HarmonicRow(k).number->text().toStdString();
}

bool TForm4::Rows::Enabled(int k) const
{
    return window_.HarmonicRow(k).enable->isChecked();
}

bool TForm4::Rows::Positive(int k) const
{
    return window_.HarmonicRow(k).sign->isChecked();
}

std::string TForm4::Rows::ModulationText(int field) const
{
    return window_.ModulationField(field)->text().toStdString();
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
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QString::fromUtf8("Créer des fichiers Wave, Vaucrest"));
    setAutoFillBackground(true); // the palette's window colour, as dialogs have
    generator_.values = StartupHarmonicValues();

    BuildControls();
    Place();
    CreateHarmonicRows();
}

TForm4::~TForm4() = default;

void TForm4::BuildControls()
{
    rowsPanel_ = MakePanel("Panel1", this);
    numberHeader_ = MakeWrappedLabel("Label1", "N° har- monique", rowsPanel_, 3, 23, 40, 26);
    frequencyHeader_ = MakeLabel("Label2", "Fréquence", rowsPanel_, 52, 3);
    amplitudeHeader_ = MakeLabel("Label3", "Amplitude", rowsPanel_, 121, 3);
    signHeader_ = MakeWrappedLabel("Label4", "Signe     +", rowsPanel_, 172, 25, 30, 26);
    harmonicsAutoButton_ = MakeButton("Button1", "Harm auto", rowsPanel_, {49, 24, 60, 25});
    copyAmplitudeButton_ = MakeButton("Button2", "Recopier", rowsPanel_, {115, 24, 55, 25});
    const ScrollingArea rows = MakeScrollingArea("HarmonicRowsArea", "HarmonicRowsContent", rowsPanel_);
    rowsArea_ = rows.area;
    rowsContent_ = rows.content;
    rowsArea_->setAccessibleName(QString::fromUtf8("harmoniques"));

    exportPanel_ = MakePanel("Panel2", this);
    // Its content scrolls when the window is too short for the exports and "Modulation" together.
    const ScrollingArea exports = MakeScrollingArea("ExportArea", "ExportContent", exportPanel_);
    exportArea_ = exports.area;
    exportContent_ = exports.content;
    folderCaption_ = MakeWrappedLabel("Label5", "Adresse du dossier du fichier Wave :", exportContent_, 6, 5, 107, 26);
    const QString folder = QString::fromStdString(SoundFolderPath());
    folderLabel_ = MakeWrappedLabel("Label6", "", exportContent_, 5, FolderLabelTop, FolderLabelWidth, FolderLabelHeight);
    folderLabel_->setText(SpacedFolderText(folder));
    folderLabel_->setToolTip(folder);
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderLabel_->resize(FolderLabelWidth, std::clamp(folderLabel_->heightForWidth(FolderLabelWidth), FolderLabelHeight,
                                                      FileNameCaptionTop - FolderLabelTop - 2));
    fileNameCaption_ = MakeLabel("Label7", "Nom du fichier Wave :", exportContent_, 6, FileNameCaptionTop);
    FitLabelWidth(*fileNameCaption_, WindowWidth - RowsPanelWidth - 2 * fileNameCaption_->x());
    // The file's name as "Nom du fichier Wave" announces it: the next note's before the first.
    noteNameLabel_ = MakeLabel("Label8", "note 1.wav", exportContent_, 17, 120);
    QFont nameFont = noteNameLabel_->font();
    nameFont.setBold(true);
    nameFont.setPixelSize(NoteNamePixelSize);
    noteNameLabel_->setFont(nameFont);
    noteNameLabel_->adjustSize();
    exportButton_ = MakeButton("Button3", "Créer le Wave", exportContent_, {9, 160, 88, 25});
    listenButton_ = MakeButton("ListenButton", "Écouter", exportContent_, {9, 190, 88, 25});
    modulatedListenButton_ = MakeButton("ModulatedListenButton", "Écouter modulé", exportContent_, {9, 220, 112, 25});
    statusLabel_ = new QLabel(exportContent_);
    statusLabel_->setObjectName(QStringLiteral("StatusLine"));
    statusLabel_->setWordWrap(true);
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    modulationGroup_ = new QGroupBox(QStringLiteral("Modulation"), exportContent_);
    modulationGroup_->setObjectName(QStringLiteral("Modulation"));
    modulationFrequencyCaption_ = MakeLabel("Label9", "Fréquence", modulationGroup_, 25, 21);
    maxMinCaption_ = MakeLabel("Label10", "Max / min", modulationGroup_, 25, 70);
    modulatedExportButton_ = MakeButton("Button4", "Créer Wave modulé", modulationGroup_, {6, 128, 112, 25});

    connect(harmonicsAutoButton_, &QPushButton::clicked, this,
            [this] { RunHandler([this] { FillHarmonicFrequencies(generator_.values, rows_, Dialogs()); }); });
    connect(copyAmplitudeButton_, &QPushButton::clicked, this,
            [this] { RunHandler([this] { CopyFirstAmplitude(generator_.values, rows_, Dialogs()); }); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { ExportNote(NoteKind::Plain); });
    connect(modulatedExportButton_, &QPushButton::clicked, this, [this] { ExportNote(NoteKind::Modulated); });
    connect(listenButton_, &QPushButton::clicked, this, [this] { ListenToNote(NoteKind::Plain); });
    connect(modulatedListenButton_, &QPushButton::clicked, this, [this] { ListenToNote(NoteKind::Modulated); });
}

void TForm4::Place()
{
    PlaceAtRightEdge(*this, WindowWidth + exportExtraWidth_);
    AlignPanels();
}

void TForm4::AlignPanels()
{
    // The rows on the left at full client height, the export panel filling the rest, and
    // "Modulation" at the bottom of the export panel inside its bevel.
    // When the window is too short for all of it, the export panel's content keeps its least
    // height and scrolls, and the window grows by the scroll bar's width, to the left, so that
    // nothing in it narrows.
    const bool scrolls = height() < ExportContentHeight;
    const int extra = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int frame = frameGeometry().width() - width();
    if (extra != exportExtraWidth_) {
        exportExtraWidth_ = extra;
        setMinimumWidth(extra != 0 ? WindowWidth - frame + extra : 0);
    }
    if (placedWhenShown_ && extra != 0 && frameGeometry().width() < WindowWidth + extra) {
        const int grow = WindowWidth + extra - frameGeometry().width();
        setGeometry(x() - grow, y(), width() + grow, height()); // aligns the panels again
        return;
    }
    rowsPanel_->setGeometry(0, 0, RowsPanelWidth, height());
    exportPanel_->setGeometry(RowsPanelWidth, 0, std::max(0, width() - RowsPanelWidth), height());
    exportArea_->setGeometry(0, 0, exportPanel_->width(), exportPanel_->height());
    const int contentWidth = std::max(0, exportPanel_->width() - (scrolls ? extra : 0));
    const int contentHeight = std::max(exportPanel_->height(), ExportContentHeight);
    exportContent_->resize(contentWidth, contentHeight);
    const int bevel = exportPanel_->frameWidth();
    modulationGroup_->setGeometry(bevel, contentHeight - bevel - ModulationHeight, std::max(0, contentWidth - 2 * bevel),
                                 ModulationHeight);
    PlaceStatusLabel();
}

void TForm4::PlaceStatusLabel()
{
    // The folder takes the panel's whole width when it has more: a long path reads in full.
    const int folderWidth = std::max(FolderLabelWidth, exportContent_->width() - 2 * folderLabel_->x());
    folderLabel_->resize(folderWidth, std::clamp(folderLabel_->heightForWidth(folderWidth), FolderLabelHeight,
                                                 FileNameCaptionTop - FolderLabelTop - 2));
    const int width = std::max(0, exportContent_->width() - 10);
    const int room = std::max(0, modulationGroup_->y() - 4 - StatusLabelTop);
    statusLabel_->setGeometry(5, StatusLabelTop, width, std::min(room, statusLabel_->heightForWidth(width)));
}

void TForm4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignPanels();
    if (placedWhenShown_ && height() != rowsLaidOutFor_)
        PositionHarmonicRows();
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
    PlaceAgainWhenFramed(*this, [this] {
        Place();
        if (height() != rowsLaidOutFor_)
            PositionHarmonicRows();
    });
}

void TForm4::CreateHarmonicRows()
{
    for (int k = 1; k <= HarmonicCount; ++k) {
        HarmonicRowControls& row = harmonicRows_[static_cast<std::size_t>(k)];
        const QString number = QString::number(k);

        row.frequency = new TEditSpecial(rowsContent_);
        row.frequency->setObjectName(QStringLiteral("HarmonicFrequencyEdit%1").arg(k));
        row.frequency->setText(QString::fromStdString(DefaultFrequencyText(k)));
        row.frequency->setAccessibleName(QString::fromUtf8("fréquence %1").arg(number));
        row.frequency->setAccessibleDescription(QString::fromUtf8("fréquence de l'harmonique %1 en Hz").arg(number));

        row.amplitude = new TEditSpecial(rowsContent_);
        row.amplitude->setObjectName(QStringLiteral("HarmonicAmplitudeEdit%1").arg(k));
        row.amplitude->setText(QString::fromStdString(DefaultAmplitudeText()));
        row.amplitude->setAccessibleName(QString::fromUtf8("amplitude %1").arg(number));
        row.amplitude->setAccessibleDescription(QString::fromUtf8("amplitude de l'harmonique %1 en V").arg(number));

        row.number = new QLabel(number, rowsContent_);
        row.number->setObjectName(QStringLiteral("HarmonicRowLabel%1").arg(k));
        QFont labelFont = row.number->font();
        labelFont.setPointSize(RowLabelPointSize);
        row.number->setFont(labelFont);
        row.number->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row.number->adjustSize();
        row.number->setAccessibleName(QString::fromUtf8("harmonique %1").arg(number));

        // Connected before it is cleared, so that clearing it greys the row.
        row.enable = new TCBoxSpecial(rowsContent_);
        row.enable->setObjectName(QStringLiteral("HarmonicEnableBox%1").arg(k));
        row.enable->setAccessibleName(QString::fromUtf8("active %1").arg(number));
        row.enable->setAccessibleDescription(QString::fromUtf8("cochée : l'harmonique %1 entre dans la note").arg(number));
        connect(row.enable, &QCheckBox::toggled, this, [this, k] { RunHandler([this, k] { EnableBoxChanged(k); }); });
        row.enable->setChecked(false);

        row.sign = new TCBoxSpecial(rowsContent_);
        row.sign->setObjectName(QStringLiteral("HarmonicSignBox%1").arg(k));
        row.sign->setAccessibleName(QString::fromUtf8("signe + %1").arg(number));
        row.sign->setAccessibleDescription(
            QString::fromUtf8("cochée : amplitude %1 positive ; décochée : négative").arg(number));
        connect(row.sign, &QCheckBox::toggled, this, [this, k] { RunHandler([this, k] { SignBoxChanged(k); }); });
        connect(row.frequency, &QLineEdit::textChanged, this, [this, k] { RunHandler([this, k] { FlagFolding(k); }); });
    }
    PositionHarmonicRows();
    HarmonicRow(1).enable->setChecked(true);

    const int tops[2] = {35, 85};
    QLabel* captions[2] = {modulationFrequencyCaption_, maxMinCaption_};
    const char* names[2] = {"fréquence de modulation", "max / min de la modulation"};
    for (int field : {ModulationFrequencyField, ModulationMaxMinField}) {
        auto* edit = new TEditSpecial(modulationGroup_);
        edit->setObjectName(QStringLiteral("ModulationEdit%1").arg(field));
        modulationFields_[static_cast<std::size_t>(field)] = edit;
        edit->move(30, tops[field]);
        edit->setText(QString::fromStdString(DefaultModulationText(field)));
        edit->setAccessibleName(QString::fromUtf8(names[field]));
        captions[field]->setBuddy(edit);
    }
}

void TForm4::PositionHarmonicRows()
{
    // The rows spread over the client height below the header; where they would touch, they
    // keep the smallest step and the area scrolls, the rows then standing left of its bar.
    rowsLaidOutFor_ = height();
    const int step = RowStep(height());
    const int areaHeight = std::max(0, height() - FirstRowTop);
    const int contentHeight = step * (HarmonicCount - 1) + HarmonicRow(1).frequency->height() + 1;
    const bool scrolls = contentHeight > areaHeight;
    // The scroll bar takes its width from the right: the amplitude and sign columns move left
    // into the gap after the frequency field; the rest of the row stays where it was.
    const int shift = scrolls ? std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent), ScrollBarRoom) : 0;
    rowsArea_->setGeometry(0, FirstRowTop, RowsPanelWidth, areaHeight);
    rowsContent_->resize(RowsPanelWidth - shift, std::max(contentHeight, areaHeight));
    for (int k = 1; k <= HarmonicCount; ++k) {
        const HarmonicRowControls& row = HarmonicRow(k);
        const int y = step * (k - 1);
        row.frequency->move(RowsPanelWidth - FrequencyInset, y);
        row.amplitude->move(RowsPanelWidth - shift - AmplitudeInset, y);
        // The label stands in its row's band, the step's height centred on the fields: a label
        // taller than the step is cut to it, so that it never reaches into the next row.
        const int bandTop = y + (row.frequency->height() - step) / 2;
        const int labelHeight = std::min(row.number->sizeHint().height(), step);
        const int labelTop = bandTop + (step - labelHeight) / 2;
        row.number->setGeometry(RowLabelLeft, std::max(0, labelTop), row.number->sizeHint().width(),
                                labelHeight - std::max(0, -labelTop));
        row.enable->move(RowsPanelWidth - EnableBoxInset, y + BoxDrop);
        row.sign->move(RowsPanelWidth - shift - SignBoxInset, y + BoxDrop);
    }
}

void TForm4::EnableBoxChanged(int k)
{
    const HarmonicRowControls& row = HarmonicRow(k);
    const bool ticked = row.enable->isChecked();
    row.frequency->setEnabled(ticked);
    row.amplitude->setEnabled(ticked);
    const QColor colour = ticked ? ActiveFieldColour() : ClearedFieldColour();
    row.frequency->SetColor(colour);
    row.amplitude->SetColor(colour);
}

void TForm4::SignBoxChanged(int k)
{
    // The separator in force only: no retry with a point.
    const HarmonicRowControls& row = HarmonicRow(k);
    double v = StoreDouble(std::fabs(TextToFloat(row.amplitude->text().toStdString())));
    if (!row.sign->isChecked())
        v = -v;
    row.amplitude->setText(QString::fromStdString(FloatToText(v)));
}

void TForm4::ExportNote(NoteKind kind)
{
    try {
        ReadHarmonicTable(generator_.values, rows_, Dialogs());
        // The note name shows the new number as soon as it has advanced, also when the writing
        // then fails; a refused note leaves both as they were.
        const WaitCursor busy;
        WrittenSound written;
        try {
            written = generator_.NoteExport(SoundFolderPath(), kind);
        } catch (...) {
            ShowNoteName();
            throw;
        }
        ShowNoteName();
        ShowStatus(QString::fromStdString(WrittenSoundText(written)));
    } catch (...) {
        ReportFailure(std::current_exception(), [this, kind](const std::exception& error) {
            return HarmonicAdvice(generator_.values, kind, error);
        });
    }
}

void TForm4::ListenToNote(NoteKind kind)
{
    RunHandler([this, kind] {
        // Without a sound output the table is not even read: nothing changes.
        SoundListening().RequireOutput();
        ReadHarmonicTable(generator_.values, rows_, Dialogs());
        SoundListening().PlayNote(generator_.values, kind);
    });
}

void TForm4::FlagFolding(int k)
{
    // At or above half the note's rate a harmonic is not heard where it is typed: it folds back.
    const HarmonicRowControls& row = HarmonicRow(k);
    long double value = 0;
    const bool reads = TryTextToFloat(row.frequency->text().toStdString(), value);
    const double half = NoteSampleRate / 2.0;
    const double f = std::fabs(static_cast<double>(value));
    QString note;
    if (reads && std::isfinite(f) && f >= half) {
        const double r = std::fmod(f, static_cast<double>(NoteSampleRate));
        const double heard = r > half ? NoteSampleRate - r : r;
        note = QString::fromUtf8("au-delà de %1 Hz, la moitié de la fréquence d'échantillonnage de la note : "
                                 "cette harmonique se replie et s'entend à %2 Hz")
                   .arg(QString::fromStdString(DisplayNumber(half, 6)), QString::fromStdString(DisplayNumber(heard, 6)));
    }
    QPalette palette = row.number->palette();
    palette.setColor(QPalette::WindowText, note.isEmpty() ? this->palette().color(QPalette::WindowText) : FoldingColour);
    row.number->setPalette(palette);
    row.number->setToolTip(note);
    row.frequency->setToolTip(note);
    row.frequency->setAccessibleDescription(
        note.isEmpty() ? QString::fromUtf8("fréquence de l'harmonique %1 en Hz").arg(k)
                       : QString::fromUtf8("fréquence de l'harmonique %1 en Hz, %2").arg(k).arg(note));
}

void TForm4::ShowStatus(const QString& text)
{
    statusLabel_->setText(text);
    statusLabel_->setToolTip(text);
    PlaceStatusLabel();
}

void TForm4::ShowNoteName()
{
    if (generator_.NoteFileNumber == 0)
        return;
    noteNameLabel_->setText(QString::fromStdString(generator_.NoteName()) + QStringLiteral(".wav"));
    noteNameLabel_->adjustSize();
}

} // namespace distorsia::app
