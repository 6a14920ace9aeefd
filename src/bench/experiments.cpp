#include "bench/experiments.hpp"

namespace distorsia {

const std::array<Experiment, 7>& Experiments()
{
    // Experiments 1 to 3, 6 and 7 sample at 65,536 Hz, where every whole frequency falls on a point
    // of the spectrum and its line reads exactly.
    static const std::array<Experiment, 7> experiments = {{
        // Four tones of 0,35 V add up to 1,4 V and two of 0,5 V through x + 0,5·x² to 1,5 V: what
        // is heard and written fits the ±1,6 V full scale, so no line comes from clipping.
        {"1. Une courbe linéaire ne crée aucune raie",
         {{row::Amplitude1, "0,35"}, {row::Amplitude2, "0,35"}, {row::SamplingRate, "65536"}},
         {},
         ExperimentRequest::Apply},
        {"2. Un terme carré ajoute 2f et f1 ± f2",
         {{row::A0 + 2, "0,5"}, {row::Amplitude1, "0,5"}, {row::Amplitude2, "0,5"}, {row::SamplingRate, "65536"}},
         {row::Frequency3, row::Frequency4},
         ExperimentRequest::Apply},
        {"3. Un terme cube n'ajoute que des harmoniques impairs",
         {{row::A0 + 3, "0,5"}, {row::SamplingRate, "65536"}},
         {row::Frequency2},
         ExperimentRequest::Apply},
        {"4. Échantillonner à 8 000 Hz replie 4 400 Hz",
         {{row::Frequency1, "4400"}, {row::SamplingRate, "8000"}},
         {row::Frequency2},
         ExperimentRequest::Apply},
        {"5. Escalier ou droites ?",
         {{row::Frequency1, "1024"}, {row::SamplingRate, "8192"}, {row::ResamplingRate, "65536"}},
         {row::Frequency2},
         ExperimentRequest::ResampleStaircase},
        // The two-tone measures of intermodulation, with the tones each method prescribes: 60 and
        // 7 000 Hz in 4:1 for the modulation method, 19 and 20 kHz of equal amplitude for the
        // difference-frequency one. x + 0,1·x² + 0,1·x³ gives products of both orders; the tones'
        // 1 V peak becomes at most 1,2 V, within the ±1,6 V full scale.
        {"6. Intermodulation : méthode de modulation (60 et 7 000 Hz, 4:1)",
         {{row::A0 + 2, "0,1"}, {row::A0 + 3, "0,1"}, {row::Frequency1, "60"}, {row::Frequency2, "7000"},
          {row::Amplitude1, "0,8"}, {row::Amplitude2, "0,2"}, {row::SamplingRate, "65536"}},
         {row::Frequency3, row::Frequency4},
         ExperimentRequest::Apply},
        {"7. Intermodulation : méthode de la différence de fréquence (19 et 20 kHz)",
         {{row::A0 + 2, "0,1"}, {row::A0 + 3, "0,1"}, {row::Frequency1, "19000"}, {row::Frequency2, "20000"},
          {row::Amplitude1, "0,5"}, {row::Amplitude2, "0,5"}, {row::SamplingRate, "65536"}},
         {row::Frequency3, row::Frequency4},
         ExperimentRequest::Apply},
    }};
    return experiments;
}

void PresetExperiment(const Experiment& experiment, ParamRows& rows)
{
    PresetDefaults(rows);
    PresetLinear(rows);
    for (const auto& [k, text] : experiment.texts)
        rows.SetText(k, std::string(text));
}

} // namespace distorsia
