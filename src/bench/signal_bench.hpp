#pragma once
// The state of the signal bench and the requests of the main window, each step in its order:
// "&Appliquer non-linéarité", "&Rééchantillonner" and "Créer le Wave". The window only wires
// its controls to these and shows the traces afterwards.
#include "bench/anti_alias_filter.hpp"
#include "bench/input_reach.hpp"
#include "bench/param_set.hpp"
#include "bench/processed_export.hpp"
#include "bench/sampling.hpp"
#include "bench/trace.hpp"
#include "core/message_sink.hpp"
#include "transform/UZetaFFT.hpp"
#include "transform/analysis_window.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace distorsia {

class SignalBench {
public:
    SignalBench(ParamRows& rows, MessageSink& messages, TZetaFFT& zetaFFT);

    // The parameters as last read (before the first reading, as the start-up texts read), and
    // the traces that store the signals.
    Parameters values = StartupParameters();
    Trace Series1; // response curve
    Trace Series2; // test signal
    Trace Series3; // distorted or sampled signal
    Trace Series4; // spectrum
    // Where the input of the last apply went against the response curve, and the polynomial
    // beyond the curve's ends where it went further: found once Series2 is whole, cleared
    // whenever Series1 is.
    std::optional<InputReach> Reach;
    Trace CurveContinuation;
    // Set by the apply request, cleared by the resample request: Series3 was filled at P16
    // when set, at P17 when cleared.
    bool SignalFromApply = true;
    // "Gain d'entrée" in dB (bench/drive.hpp): read into values.InputGain with the rows, so that
    // a change counts at the next request, as a row's does. Only the apply goes through the curve.
    double DriveDecibels = 0.0;
    // "Affichage → Filtre anti-repliement" (bench/anti_alias_filter.hpp): with a filter the
    // apply's Series3 is made by FilteredOutput, from the lines of the distorted signal (which
    // the analysis expands; analysis/filtered_output.hpp sets both). Without one, or without a
    // synthesis given, the curve is evaluated at each sample as it always was.
    using OutputSynthesis = std::function<void(const Parameters& values, Trace& series3)>;
    AntiAliasFilter Filter = AntiAliasFilter::None;
    OutputSynthesis FilteredOutput;
    // "Affichage → Fenêtre d'analyse": the window Series3 goes through before the transform.
    AnalysisWindow Window = AnalysisWindow::Rectangular;
    // The number of points of the last request's signals and spectrum: the export and the
    // listening take this many, whatever row 18 says since.
    int SignalPointCount = DefaultPointCount;
    std::int32_t SoundFileNumber = 0;

    void ReadParameters();

    // Each ends with an error at the step where one arises; traces of the steps before hold
    // their new points, the trace being filled the points added so far, the others what they
    // held. On return the window may reveal "Créer le Wave".
    void ApplyRequest();
    void ResampleRequest(SamplingForm form);

    // Reads the parameters, then writes Series3 as the next son<n>.wav in soundFolder (which
    // ends with a separator). Says what was written.
    WrittenSound ExportRequest(const std::string& soundFolder);

    // The rate field that the last request sampled Series3 at, as last read: P16 after an
    // apply, P17 after a resample. Within a request it is the rate Series3 was sampled at and
    // sets the spectrum's frequency step. The export reads the fields again first, so a rate
    // changed since the last request goes into the file's header, over the samples computed
    // before; the program has always written the rate read at the export.
    double Series3Rate() const;

    // Series3 of an apply from the values as last read, through the filter if there is one: the
    // apply's own step, and what a change of filter redraws without reading the rows.
    void DrawOutput();

    void RunTransform();
    void DrawSpectrum();

private:
    void ForgetReach();

    ParamRows& rows_;
    MessageSink& messages_;
    TZetaFFT& zetaFFT_;
};

} // namespace distorsia
