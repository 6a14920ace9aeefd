/*
 * Builds the French sentence that SamplingExplanation returns: one clause on folding, chosen by
 * whether the spectrum came from an apply or a resample, then a shared clause on the spectrum's
 * reach and step, both read off the rate of the samples the spectrum was computed from.
 */
#include "analysis/sampling_explanation.hpp"

#include "analysis/line_names.hpp"
#include "bench/point_count.hpp"

namespace distorsia {

std::string SamplingExplanation(SpectrumSource source, double samplingRate, double resamplingRate,
                                SamplingForm form, int pointCount)
{
    const bool apply = source == SpectrumSource::Apply;
    // The spectrum's own rate: the samples it was computed from.
    const double rate = apply ? samplingRate : resamplingRate;
    const char* rateName = apply ? "fe" : "fr";
    std::string text;
    if (apply) {
        text = "fe = " + HertzText(samplingRate) + " : les raies au-delà de fe/2 = " + HertzText(samplingRate / 2.0) +
               " se replient sous fe/2.";
    } else {
        const bool staircase = form == SamplingForm::Staircase;
        text = std::string("Le signal échantillonné à fe = ") + HertzText(samplingRate) + " est vu sur la grille de fr = " +
               HertzText(resamplingRate) + (staircase ? ", en escalier" : ", joint par des droites") +
               " : chaque raie f a des images en |f ± m·fe|, atténuées par " +
               (staircase ? "le palier" : "les droites") + ", et celles au-delà de fr/2 = " +
               HertzText(resamplingRate / 2.0) + " se replient.";
    }
    // The reach and step use `rate`, not samplingRate: after a resample at fr = 48 000 Hz with N =
    // 4 096, the step is 48 000/4 096 ≈ 11.7 Hz.
    text += std::string(" Le spectre va de 0 à ") + HertzText(rate / 2.0) + " par pas de " + rateName + "/N = " +
            ResolutionText(rate, pointCount) + " (N = " + GroupedNumberText(pointCount) + " points).";
    return text;
}

} // namespace distorsia
