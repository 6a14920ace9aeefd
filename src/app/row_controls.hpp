#pragma once
// The two control classes of every generated row, and the program-wide arrays that hold the
// generated controls. A box whose ticked state changes finds itself in the box arrays and
// greys, colours or re-signs the fields of its row.
#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace distorsia::app {

// A single-line edit of 50 x 19 pixels.
class TEditSpecial : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditSpecial(QWidget* parent = nullptr);
    // Background of the field: clWindow or clActiveCaption.
    void SetColor(const QColor& colour);
    QColor Color() const;
};

// A caption-less check box of 15 x 17 pixels, ticked at creation. Every change of its ticked
// state (mouse, keyboard or program) runs ApplyBoxState; setting the state it already has
// runs nothing.
class TCBoxSpecial : public QCheckBox {
    Q_OBJECT
public:
    explicit TCBoxSpecial(QWidget* parent = nullptr);

private:
    // The box's click notification (not QAbstractButton::click, which performs a click).
    void click();
};

// The window-background colour (the palette's base) of a field whose box is ticked.
QColor clWindow();
// The background of a field whose box is cleared: the blue-grey of an active title bar
// (153, 180, 209), light enough for dark text to stay legible on it.
QColor clActiveCaption();

// Rows 1 to 19 of the main window (index 0 unused); boxes exist for rows 1 to 15 only.
inline std::array<TEditSpecial*, 20> ParamEdits{};
inline std::array<QLabel*, 20> ParamCaptions{};
inline std::array<TCBoxSpecial*, 20> ParamBoxes{};

// Rows 1 to 35 of the harmonic window (index 0 unused), and its two modulation fields.
inline std::array<TEditSpecial*, 36> HarmonicFrequencyEdits{};
inline std::array<TEditSpecial*, 36> HarmonicAmplitudeEdits{};
inline std::array<QLabel*, 36> HarmonicRowLabels{};
inline std::array<TCBoxSpecial*, 36> HarmonicEnableBoxes{};
inline std::array<TCBoxSpecial*, 36> HarmonicSignBoxes{};
inline std::array<TEditSpecial*, 2> ModulationEdits{};

// Runs the three scans for `box`: the main window's rows, the harmonic enable boxes, the
// harmonic sign boxes. A sign box whose amplitude text is not a number under the separator in
// force raises the conversion error after the box has taken its new state.
void ApplyBoxState(TCBoxSpecial* box);

} // namespace distorsia::app
