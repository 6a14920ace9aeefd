/*
 * Builds the fixed-size field and caption-less check box of each parameter row, and the two
 * backgrounds a field switches between.
 */
#include "widgets/row_controls.hpp"

#include <QApplication>
#include <QPalette>

namespace distorsia::app {

QColor ActiveFieldColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor ClearedFieldColour()
{
    return QColor(153, 180, 209);
}

TEditSpecial::TEditSpecial(QWidget* parent) : QLineEdit(parent)
{
    resize(50, 19);
    SetColor(ActiveFieldColour());
}

void TEditSpecial::SetColor(const QColor& colour)
{
    QPalette palette = this->palette();
    // Base is set in all three groups, so the background holds when the window loses focus or the
    // field is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    // A disabled field keeps dark text, legible on either background.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    setPalette(palette);
}

QColor TEditSpecial::Color() const
{
    // Reads the Active group, which SetColor sets like the others.
    return palette().color(QPalette::Active, QPalette::Base);
}

TCBoxSpecial::TCBoxSpecial(QWidget* parent) : QCheckBox(parent)
{
    setText(QString());
    resize(15, 17);
    setChecked(true);
}

} // namespace distorsia::app
