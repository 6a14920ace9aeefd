/*
 * SignalBench runs each request as a fixed sequence over its shared traces. It reads the rows
 * together with the drive gain, records the point count, draws, runs the transform and draws the
 * spectrum. SignalFromApply is set first and, through Series3Rate, decides whether the spectrum
 * and the export use P16 or P17.
 */
#include "bench/signal_bench.hpp"

#include "bench/drive.hpp"
#include "bench/producers.hpp"
#include "bench/spectrum.hpp"
#include "bench/processed_export.hpp"

namespace distorsia {

SignalBench::SignalBench(ParamRows& rows, MessageSink& messages, TZetaFFT& zetaFFT)
    : rows_(rows), messages_(messages), zetaFFT_(zetaFFT)
{
}

void SignalBench::ReadParameters()
{
    distorsia::ReadParameters(values, rows_, messages_);
    // Set once the rows are read, so a drive change counts from the next request, as a row's
    // change does.
    values.InputGain = DriveGain(DriveDecibels);
}

double SignalBench::Series3Rate() const
{
    return values.ParamValues[SignalFromApply ? row::SamplingRate : row::ResamplingRate];
}

void SignalBench::RunTransform()
{
    distorsia::RunTransform(Series3, zetaFFT_, SignalPointCount, Window);
}

void SignalBench::DrawSpectrum()
{
    distorsia::DrawSpectrum(zetaFFT_, Series3Rate(), Series4, SignalPointCount, Window);
}

void SignalBench::DrawOutput()
{
    if (Filter != AntiAliasFilter::None && FilteredOutput)
        FilteredOutput(values, Series3);
    else
        DrawOutputSignal(values, Series2, Series3);
}

void SignalBench::ForgetReach()
{
    Reach.reset();
    CurveContinuation.Clear();
}

void SignalBench::ApplyRequest()
{
    // Set before any step that can fail, so Series3Rate already names P16 if a later step throws.
    SignalFromApply = true;
    ReadParameters();
    SignalPointCount = values.PointCount();
    ForgetReach();
    DrawResponseCurve(values, Series1);
    DrawInputSignal(values, Series2);
    // Needs Series2 whole and the same gain that DrawOutput applies.
    Reach = FindInputReach(Series2, values.ParamValues[row::CurveHalfRange], values.InputGain);
    if (Reach)
        DrawCurveContinuation(values, *Reach, CurveContinuation);
    DrawOutput();
    RunTransform();
    DrawSpectrum();
}

void SignalBench::ResampleRequest(SamplingForm form)
{
    SignalFromApply = false;
    ReadParameters();
    SignalPointCount = values.PointCount();
    Series1.Clear(); // the response curve is not drawn by this request
    ForgetReach();
    DrawInputSignal(values, Series2);
    if (form == SamplingForm::Staircase)
        DrawStaircase(values, Series2, Series3);
    else
        DrawInterpolated(values, Series2, Series3);
    RunTransform();
    DrawSpectrum();
}

WrittenSound SignalBench::ExportRequest(const std::string& soundFolder)
{
    ReadParameters();
    // Takes the count of the last request, not row 18 as just read, while the rate is the one read
    // now.
    return ProcessedExport(Series3, Series3Rate(), soundFolder, SoundFileNumber, SignalPointCount);
}

} // namespace distorsia
