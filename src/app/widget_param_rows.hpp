#pragma once
// The parameter rows as the reading sees them: the texts of ParamEdits and the ticked states
// of ParamBoxes.
#include "bench/param_set.hpp"

namespace distorsia::app {

class WidgetParamRows : public ParamRows {
public:
    std::string Text(int k) const override;
    void SetText(int k, const std::string& text) override;
    bool Ticked(int k) const override;
};

} // namespace distorsia::app
