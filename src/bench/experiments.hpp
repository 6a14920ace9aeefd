#pragma once
// The seven experiments of the quick help as ready lessons: each starts from the default texts
// with every box ticked and the linear curve, changes a few rows, and runs one request.
#include "bench/param_set.hpp"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace distorsia {

enum class ExperimentRequest { Apply, ResampleStaircase };

struct Experiment {
    std::string_view title; // as the menu shows it
    std::vector<std::pair<int, std::string_view>> texts; // row, text, after "Linéaire"
    std::vector<int> cleared;                            // rows whose box is cleared
    ExperimentRequest request;
};

const std::array<Experiment, 7>& Experiments();

// Rewrites the rows' texts as the experiment starts: defaults, linear curve, its own texts.
// The boxes and the request are the window's to set and run.
void PresetExperiment(const Experiment& experiment, ParamRows& rows);

} // namespace distorsia
