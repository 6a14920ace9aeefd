#pragma once
// TForm4, the harmonic WAV window: a table of 35 harmonics (frequency, amplitude, enable and
// sign boxes), the modulation fields and the buttons that fill the table and write the notes.
// Created hidden at start-up, shown modeless by a button of the main window, only hidden when
// closed. It wires its controls to the harmonic generator; the core computes.
#include "harmonics/harmonic_table.hpp"
#include "harmonics/note_synthesis.hpp"

#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace distorsia::app {

class TCBoxSpecial;
class TEditSpecial;

// One generated harmonic row.
struct HarmonicRowControls {
    QLabel* number = nullptr;
    TEditSpecial* frequency = nullptr;
    TEditSpecial* amplitude = nullptr;
    TCBoxSpecial* enable = nullptr; // ticked: the harmonic enters the note
    TCBoxSpecial* sign = nullptr;   // ticked: positive amplitude
};

// What a row holds, without its controls.
struct HarmonicRowState {
    QString frequency;
    QString amplitude;
    bool enabled = false;
    bool positive = true;
};

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Row k = 1..35 as typed and ticked, as lessons keep it. Setting it leaves the amplitude's
    // sign as written: the sign box does not turn it.
    HarmonicRowState RowState(int k) const;
    void SetRowState(int k, const HarmonicRowState& state);
    // ModulationFrequencyField or ModulationMaxMinField, as typed.
    QString ModulationText(int field) const;
    void SetModulationText(int field, const QString& text);
    // What the window's own status line says: the notes written, the sounds it plays.
    void ShowStatus(const QString& text);
    // Marks row k's number, tooltip and description while its frequency folds back.
    void FlagFolding(int k);

    // The values of the last reading and the note counter.
    const HarmonicGenerator& Generator() const { return generator_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Fixed content; each control's objectName is the name the layout tables give it.
    QFrame* rowsPanel_;            // the header and the 35 rows, on the left
    QScrollArea* rowsArea_;        // the 35 rows below the header; scrolls when the window is short
    QWidget* rowsContent_;
    QLabel* numberHeader_;         // "N° har- monique"
    QLabel* frequencyHeader_;      // "Fréquence"
    QLabel* amplitudeHeader_;      // "Amplitude"
    QLabel* signHeader_;           // "Signe     +"
    QPushButton* harmonicsAutoButton_;  // "Harm auto"
    QPushButton* copyAmplitudeButton_;  // "Recopier"
    QFrame* exportPanel_;          // folder, file name and the two exports, filling the rest
    QScrollArea* exportArea_;      // fills exportPanel_; scrolls when the window is short
    QWidget* exportContent_;       // the export panel's controls
    QLabel* folderCaption_;        // "Adresse du dossier du fichier Wave :"
    QLabel* folderLabel_;          // the sound folder, spaced so that it wraps
    QLabel* fileNameCaption_;      // "Nom du fichier Wave :"
    QLabel* noteNameLabel_;        // "Note 1", then the name of the last note built
    QPushButton* exportButton_;    // "Créer le Wave"
    QLabel* statusLabel_;          // what the last note export wrote, read as it is
    QPushButton* listenButton_;    // "Écouter": plays the note the table describes, writes nothing
    QPushButton* modulatedListenButton_; // "Écouter modulé"
    QGroupBox* modulationGroup_;   // "Modulation"
    QLabel* modulationFrequencyCaption_; // "Fréquence"
    QLabel* maxMinCaption_;        // "Max / min"
    QPushButton* modulatedExportButton_; // "Créer Wave modulé"

    const HarmonicRowControls& HarmonicRow(int k) const { return harmonicRows_.at(static_cast<std::size_t>(k)); }
    TEditSpecial* ModulationField(int field) const { return modulationFields_.at(static_cast<std::size_t>(field)); }

    // The rows as the table reading sees them.
    class Rows : public HarmonicRows {
    public:
        explicit Rows(const TForm4& window) : window_(window) {}
        std::string FrequencyText(int k) const override;
        void SetFrequencyText(int k, const std::string& text) override;
        std::string AmplitudeText(int k) const override;
        void SetAmplitudeText(int k, const std::string& text) override;
        std::string RowCaption(int k) const override;
        bool Enabled(int k) const override;
        bool Positive(int k) const override;
        std::string ModulationText(int field) const override;

    private:
        const TForm4& window_;
    };

    void BuildControls();
    void Place();
    void AlignPanels();
    void CreateHarmonicRows();
    void PositionHarmonicRows();
    // The enable box of row k greys both fields of the row; its sign box turns the sign of the
    // amplitude text (the conversion error when that text is not a number).
    void EnableBoxChanged(int k);
    void SignBoxChanged(int k);
    void ExportNote(NoteKind kind);
    void PlaceStatusLabel();
    void ListenToNote(NoteKind kind);
    void ShowNoteName();

    std::array<HarmonicRowControls, HarmonicCount + 1> harmonicRows_{}; // entry 0 unused
    std::array<TEditSpecial*, 2> modulationFields_{};
    HarmonicGenerator generator_;
    Rows rows_{*this};
    int rowsLaidOutFor_ = -1; // the client height the rows were placed for
    bool placedWhenShown_ = false;
    int exportExtraWidth_ = 0; // a scroll bar's width while the export panel scrolls
};

// "/home/ada/Documents/..." as "/ home / ada / Documents / ...": spaces around every
// separator, so that a narrow label wraps a long folder between its parts.
QString SpacedFolderText(const QString& folder);

} // namespace distorsia::app
