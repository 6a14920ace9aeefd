/*
 * Reads and writes parameter row k through the widgets at index k of ParamEdits and ParamBoxes.
 * Each index is checked by at().
 */
#include "app/widget_param_rows.hpp"

#include "app/row_controls.hpp"

namespace distorsia::app {

std::string WidgetParamRows::Text(int k) const
{
    return ParamEdits.at(static_cast<std::size_t>(k))->text().toStdString();
}

void WidgetParamRows::SetText(int k, const std::string& text)
{
    ParamEdits.at(static_cast<std::size_t>(k))->setText(QString::fromStdString(text));
}

bool WidgetParamRows::Ticked(int k) const
{
    return ParamBoxes.at(static_cast<std::size_t>(k))->isChecked();
}

} // namespace distorsia::app
