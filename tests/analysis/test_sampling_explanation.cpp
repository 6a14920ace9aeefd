// Guards the sentence a report gives the rates against: the folding frequency taken from the
// wrong rate (fr after an apply, fe after a resample), an odd rate's half rounded to whole hertz,
// the staircase and the straight lines swapped, the step of the spectrum worked out from the
// sampling rate after a resample, and numbers without the display form's groups and comma.
#include "analysis/sampling_explanation.hpp"

#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace distorsia {
namespace {

struct ExplanationCase {
    SpectrumSource source;
    double samplingRate;
    double resamplingRate;
    SamplingForm form;
    int pointCount;
    const char* expected;
};

class SamplingExplanationTest : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(SamplingExplanationTest, SaysWhereLinesFoldAndHowFineTheSpectrumIs)
{
    const DecimalSeparatorGuard restore;
    SetDecimalSeparator(',');
    const ExplanationCase& c = GetParam();
    EXPECT_EQ(SamplingExplanation(c.source, c.samplingRate, c.resamplingRate, c.form, c.pointCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SamplingExplanationTest,
    ::testing::Values(
        // The start-up rates: 44 100 / 65 536 = 0,672912… Hz.
        ExplanationCase{SpectrumSource::Apply, 44100, 44100, SamplingForm::Staircase, 65536,
                        "fe = 44\u202F100 Hz : les raies au-delà de fe/2 = 22\u202F050 Hz se replient sous fe/2. "
                        "Le spectre va de 0 à 22\u202F050 Hz par pas de fe/N = 0,6729 Hz (N = 65\u202F536 points)."},
        // An odd rate: half of it keeps its half hertz. The resampling rate plays no part.
        ExplanationCase{SpectrumSource::Apply, 8001, 96000, SamplingForm::Interpolated, 1024,
                        "fe = 8\u202F001 Hz : les raies au-delà de fe/2 = 4\u202F000,5 Hz se replient sous fe/2. "
                        "Le spectre va de 0 à 4\u202F000,5 Hz par pas de fe/N = 7,813 Hz (N = 1\u202F024 points)."},
        // A resample: the spectrum is that of the grid fr, its images around the multiples of fe.
        ExplanationCase{SpectrumSource::Resample, 8192, 65536, SamplingForm::Staircase, 65536,
                        "Le signal échantillonné à fe = 8\u202F192 Hz est vu sur la grille de fr = 65\u202F536 Hz, en "
                        "escalier : chaque raie f a des images en |f ± m·fe|, atténuées par le palier, et celles "
                        "au-delà de fr/2 = 32\u202F768 Hz se replient. Le spectre va de 0 à 32\u202F768 Hz par pas "
                        "de fr/N = 1 Hz (N = 65\u202F536 points)."},
        ExplanationCase{SpectrumSource::Resample, 8000, 44100, SamplingForm::Interpolated, 4096,
                        "Le signal échantillonné à fe = 8\u202F000 Hz est vu sur la grille de fr = 44\u202F100 Hz, "
                        "joint par des droites : chaque raie f a des images en |f ± m·fe|, atténuées par les "
                        "droites, et celles au-delà de fr/2 = 22\u202F050 Hz se replient. Le spectre va de 0 à "
                        "22\u202F050 Hz par pas de fr/N = 10,77 Hz (N = 4\u202F096 points)."}));

} // namespace
} // namespace distorsia
