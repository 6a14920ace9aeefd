// The main window's shaping of the curve by hand: the ready-made curves with their ideal behind
// the response curve, and the handles that refit a0..a6 as they are dragged.
#include "main_window/main_window.hpp"

#include "charts/chart_view.hpp"
#include "main_window/live_recalculation.hpp"
#include "widgets/row_controls.hpp"
#include "bench/polynomial_fit.hpp"
#include "bench/producers.hpp"
#include "bench/signal_formulas.hpp"
#include "core/number_forms.hpp"

#include <cmath>

namespace distorsia::app {
namespace {

constexpr int HandleCount = 7;     // the degree-6 interpolant goes through exactly this many
constexpr int GuideSteps = 400;    // every kink of the ideals (±1/2, ±1/5, 0 of x max) is a step's end
constexpr int GapDigits = 3;
// A gap below this fraction of x max is rounding: the polynomial is the ideal (T2..T6).
constexpr long double ExactGap = 1e-9L;

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Écrêtage doux (tanh)" over "écart max 0,0123 V (0,77 %)", the percentage of x max (the full
// scale): two short lines fit in a corner of the 200-pixel chart.
QString GuideText(IdealCurve curve, long double gap, long double xMax)
{
    const QString name = FromView(IdealCurveName(curve));
    if (gap < ExactGap * xMax)
        return name + QString::fromUtf8("\npolynôme exact");
    const double volts = static_cast<double>(gap);
    const double percent = static_cast<double>(100.0L * gap / xMax);
    return name + QString::fromUtf8("\nécart max %1\u00A0V (%2\u00A0%)")
                      .arg(QString::fromStdString(DisplayNumber(volts, GapDigits)),
                           QString::fromStdString(DisplayNumber(percent, 2)));
}

} // namespace

void TForm1::WriteReadyCurve(IdealCurve curve)
{
    KeepReadyCurve(curve);
    const ShownIdeal ideal = *ideal_;
    WriteCoefficients(FitIdealCurve(curve, ideal.xMax).a);
    ideal_ = ideal;
}

void TForm1::KeepReadyCurve(IdealCurve curve)
{
    // x max as the row shows it (its last reading where it does not read).
    Parameters shown = bench_.values;
    KeepShownText(shown, row::CurveHalfRange, ParamText(row::CurveHalfRange).toStdString());
    ideal_ = ShownIdeal{curve, shown.ParamValues[row::CurveHalfRange]};
}

std::optional<IdealCurve> TForm1::ReadyCurve() const
{
    return ideal_ ? std::optional<IdealCurve>(ideal_->curve) : std::nullopt;
}

void TForm1::ForgetReadyCurve()
{
    if (!ideal_)
        return;
    ideal_.reset();
    responseChart_->ClearGuide();
}

std::array<QString, 7> TForm1::CoefficientTexts() const
{
    std::array<QString, 7> texts;
    for (int k = 0; k < 7; ++k)
        texts[static_cast<std::size_t>(k)] = ParamText(row::A0 + k);
    return texts;
}

void TForm1::WriteCoefficients(const CurveCoefficients& a)
{
    ParamTable texts;
    PresetCoefficients(texts, a);
    writingCoefficients_ = true;
    for (int k = row::A0; k < row::A0 + 7; ++k) {
        SetParamTicked(k, true);
        SetParamText(k, QString::fromStdString(texts.Text(k)));
    }
    writingCoefficients_ = false;
}

void TForm1::ShowCurveShaping()
{
    const bool curveShown = bench_.Series1.Count() > 0;
    const long double xMax = bench_.values.ParamValues[row::CurveHalfRange];
    // The ideal over the range its fit was made for, with the gap of the curve as drawn now.
    if (ideal_ && curveShown) {
        std::vector<double> xs, ys;
        for (int i = 0; i <= GuideSteps; ++i) {
            const long double x = ideal_->xMax * (-1.0L + 2.0L * i / GuideSteps);
            xs.push_back(static_cast<double>(x));
            ys.push_back(static_cast<double>(IdealValue(ideal_->curve, x, ideal_->xMax)));
        }
        CurveCoefficients drawn{};
        for (int k = 0; k < 7; ++k)
            drawn[static_cast<std::size_t>(k)] = bench_.values.ParamValues[static_cast<std::size_t>(row::A0 + k)];
        const CurveGap gap = LargestGap(ideal_->curve, drawn, ideal_->xMax);
        responseChart_->ShowGuide(xs, ys, GuideText(ideal_->curve, gap.largest, ideal_->xMax));
    } else {
        responseChart_->ClearGuide();
    }

    // The handles stand on the curve of the last apply, evenly across its range.
    if (!handlesOn_ || !curveShown || !(std::fabs(xMax) > 0.0L)) {
        handleXs_.clear();
        handleYs_.clear();
        responseChart_->SetHandles({});
        return;
    }
    handleHalfRange_ = std::fabs(xMax);
    handleXs_.clear();
    handleYs_.clear();
    std::vector<QPointF> handles;
    for (int i = 0; i < HandleCount; ++i) {
        const double x = static_cast<double>(handleHalfRange_ * (-1.0L + 2.0L * i / (HandleCount - 1)));
        const double y = Polynomial(bench_.values, x);
        handleXs_.push_back(x);
        handleYs_.push_back(y);
        handles.emplace_back(x, y);
    }
    responseChart_->SetHandles(handles);
}

void TForm1::SetCurveHandles(bool on)
{
    handlesOn_ = on;
    ShowCurveShaping();
    if (on && bench_.Series1.Count() == 0)
        ShowStatus(QString::fromUtf8("Poignées : elles apparaissent sur la courbe de réponse après « Appliquer non-linéarité »."));
}

void TForm1::HandleMoved(int index, double y)
{
    if (index < 0 || index >= static_cast<int>(handleYs_.size()))
        return;
    if (!dragStart_)
        dragStart_ = CoefficientTexts();
    handleYs_[static_cast<std::size_t>(index)] = y;
    const CurveCoefficients a = FitCurveThrough(handleXs_, handleYs_, handleHalfRange_);
    WriteCoefficients(a);
    if (live_->Enabled()) {
        lastRequest_ = Request::Apply;
        RunRequest(Request::Apply, true);
        return;
    }
    // Until the handle is let go, only the response curve follows it.
    Parameters preview = bench_.values;
    for (int k = 0; k < 7; ++k)
        preview.ParamValues[static_cast<std::size_t>(row::A0 + k)] = static_cast<double>(a[static_cast<std::size_t>(k)]);
    Trace curve;
    DrawResponseCurve(preview, curve);
    responseChart_->ShowTrace(0, curve);
    if (ideal_)
        responseChart_->ShowGuide(responseChart_->GuideX(), responseChart_->GuideY(),
                                  GuideText(ideal_->curve, LargestGap(ideal_->curve, a, ideal_->xMax).largest, ideal_->xMax));
}

void TForm1::HandleReleased()
{
    if (!dragStart_)
        return;
    handleUndo_.push_back(*dragStart_);
    dragStart_.reset();
    emit HandleUndoChanged(true);
    lastRequest_ = Request::Apply;
    RunRequest(Request::Apply, true);
}

void TForm1::UndoHandleMove()
{
    if (handleUndo_.empty())
        return;
    const std::array<QString, 7> texts = handleUndo_.back();
    handleUndo_.pop_back();
    writingCoefficients_ = true;
    for (int k = 0; k < 7; ++k)
        SetParamText(row::A0 + k, texts[static_cast<std::size_t>(k)]);
    writingCoefficients_ = false;
    emit HandleUndoChanged(!handleUndo_.empty());
    lastRequest_ = Request::Apply;
    RunRequest(Request::Apply, true);
}

} // namespace distorsia::app
