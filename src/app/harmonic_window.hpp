#pragma once
// TForm4, the harmonic WAV window: a table of 35 harmonics (frequency, amplitude, enable and
// sign boxes), the modulation fields and the buttons that fill the table and write the notes.
// Created hidden at start-up, shown modeless by a button of the main window, only hidden when
// closed. It wires its controls to the harmonic generator; the core computes.
#include "harmonics/harmonic_table.hpp"
#include "harmonics/note_synthesis.hpp"

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace distorsia::app {

// The harmonic rows as the reading sees them: the texts of the harmonic and modulation fields
// and the states of the enable and sign boxes.
class WidgetHarmonicRows : public HarmonicRows {
public:
    std::string FrequencyText(int k) const override;
    void SetFrequencyText(int k, const std::string& text) override;
    std::string AmplitudeText(int k) const override;
    void SetAmplitudeText(int k, const std::string& text) override;
    std::string RowCaption(int k) const override;
    bool Enabled(int k) const override;
    bool Positive(int k) const override;
    std::string ModulationText(int field) const override;
};

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Fixed content, named as the program names it.
    QFrame* Panel1;       // the header and the 35 rows, on the left
    QLabel* Label1;       // "N° har- monique"
    QLabel* Label2;       // "Fréquence"
    QLabel* Label3;       // "Amplitude"
    QLabel* Label4;       // "Signe     +"
    QPushButton* Button1; // "Harm auto"
    QPushButton* Button2; // "Recopier"
    QFrame* Panel2;       // folder, file name and the two exports, filling the rest
    QLabel* Label5;       // "Adresse du dossier du fichier Wave :"
    QLabel* Label6;       // the sound folder, spaced so that it wraps
    QLabel* Label7;       // "Nom du fichier Wave :"
    QLabel* Label8;       // "Note 1", then the name of the last note built
    QPushButton* Button3; // "Créer le Wave"
    QGroupBox* Modulation;
    QLabel* Label9;       // "Fréquence"
    QLabel* Label10;      // "Max / min"
    QPushButton* Button4; // "Créer Wave modulé"

    // The values of the last reading and the note counter.
    const HarmonicGenerator& Generator() const { return generator_; }

    void ReadHarmonicTable();
    void Button1Click(); // "Harm auto"
    void Button2Click(); // "Recopier"
    void Button3Click(); // "Créer le Wave"
    void Button4Click(); // "Créer Wave modulé"

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Place();
    void AlignPanels();
    void LayoutHarmonicRows();
    void PositionHarmonicRows();
    void ExportNote();
    void ShowNoteName();

    HarmonicGenerator generator_;
    WidgetHarmonicRows rows_;
    int rowsLaidOutFor_ = -1; // the client height the rows were placed for
    bool placedWhenShown_ = false;
};

// "/home/ada/Documents/..." as "/ home / ada / Documents / ...": spaces around every
// separator, so that a narrow label wraps a long folder between its parts.
QString SpacedFolderText(const QString& folder);

inline TForm4* Form4 = nullptr;

} // namespace distorsia::app
