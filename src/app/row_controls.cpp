#include "app/row_controls.hpp"

#include "app/user_dialogs.hpp"
#include "core/arithmetic.hpp"
#include "core/number_text.hpp"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace distorsia::app {

QColor clWindow()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor clActiveCaption()
{
    return QColor(153, 180, 209);
}

TEditSpecial::TEditSpecial(QWidget* parent) : QLineEdit(parent)
{
    resize(50, 19);
    SetColor(clWindow());
}

void TEditSpecial::SetColor(const QColor& colour)
{
    QPalette palette = this->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    // A disabled field keeps dark text, legible on either background.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    setPalette(palette);
}

QColor TEditSpecial::Color() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

TCBoxSpecial::TCBoxSpecial(QWidget* parent) : QCheckBox(parent)
{
    setText(QString());
    resize(15, 17);
    // Qt notifies only real changes, as the click notification of a box does.
    connect(this, &QCheckBox::toggled, this, [this] { click(); });
    setChecked(true);
}

void TCBoxSpecial::click()
{
    // Reached from a signal: nothing may escape into Qt.
    RunHandler([this] { ApplyBoxState(this); });
}

namespace {

void Recolour(TEditSpecial* edit, const QColor& colour)
{
    if (edit != nullptr)
        edit->SetColor(colour);
}

} // namespace

void ApplyBoxState(TCBoxSpecial* box)
{
    // Scan 1: the main window's rows.
    for (int i = 1; i <= 19; ++i) {
        if (ParamBoxes[i] != box || box == nullptr)
            continue;
        TEditSpecial* edit = ParamEdits[i];
        edit->setEnabled(box->isChecked());
        edit->SetColor(box->isChecked() ? clWindow() : clActiveCaption());
        if (i == 8) { // tone 1: its amplitude and phase take the colour, stay enabled
            Recolour(ParamEdits[10], edit->Color());
            Recolour(ParamEdits[12], edit->Color());
        }
        if (i == 9) { // tone 2
            Recolour(ParamEdits[11], edit->Color());
            Recolour(ParamEdits[13], edit->Color());
        }
    }
    // Scan 2: the harmonic enable boxes.
    for (int k = 1; k <= 35; ++k) {
        if (HarmonicEnableBoxes[k] != box || box == nullptr)
            continue;
        const bool ticked = box->isChecked();
        HarmonicFrequencyEdits[k]->setEnabled(ticked);
        HarmonicAmplitudeEdits[k]->setEnabled(ticked);
        if (ticked) {
            HarmonicFrequencyEdits[k]->SetColor(clWindow());
            HarmonicAmplitudeEdits[k]->SetColor(clWindow());
        } else {
            HarmonicAmplitudeEdits[k]->SetColor(clActiveCaption());
            HarmonicFrequencyEdits[k]->SetColor(clActiveCaption());
        }
    }
    // Scan 3: the harmonic sign boxes. The separator in force only: no retry with a point.
    for (int k = 1; k <= 35; ++k) {
        if (HarmonicSignBoxes[k] != box || box == nullptr)
            continue;
        TEditSpecial* amplitude = HarmonicAmplitudeEdits[k];
        double v = StoreDouble(std::fabs(TextToFloat(amplitude->text().toStdString())));
        if (!box->isChecked())
            v = -v;
        amplitude->setText(QString::fromStdString(FloatToText(v)));
    }
}

} // namespace distorsia::app
