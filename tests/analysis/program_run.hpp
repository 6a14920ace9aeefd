#pragma once
// The program's own requests, as the reference the line analysis is held against: rows typed
// as a user would, read by ReadParameters, and the apply or resample pipeline down to Series4.
#include "bench/signal_bench.hpp"
#include "bench/spectrum.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <complex>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace distorsia::testing {

class ProgramRun {
public:
    // Default rows, with `typed` texts over them and the boxes of `cleared` rows cleared.
    explicit ProgramRun(const std::map<int, std::string>& typed = {}, const std::vector<int>& cleared = {})
    {
        SetDecimalSeparator(',');
        for (const auto& [k, text] : typed)
            rows.texts[static_cast<std::size_t>(k)] = text;
        for (int k : cleared)
            rows.ticked[static_cast<std::size_t>(k)] = false;
    }

    // y = a0 + a1·x + ... + a6·x^6 with every other coefficient 0.
    static std::map<int, std::string> Polynomial(const std::map<int, std::string>& coefficients,
                                                 std::map<int, std::string> typed = {})
    {
        for (int k = 0; k <= 6; ++k)
            typed[k + 1] = coefficients.count(k) != 0 ? coefficients.at(k) : "0";
        return typed;
    }

    const Trace& Apply()
    {
        bench.ApplyRequest();
        return bench.Series4;
    }
    const Trace& Resample(SamplingForm form)
    {
        bench.ResampleRequest(form);
        return bench.Series4;
    }
    const Parameters& Values() const { return bench.values; }

    // The transform's point k read as the chart reads it: a cosine A·cos(2πft + φ) on point k
    // gives A·e^(−iφ) (the forward kernel is e^(+iθ)), a constant c gives 2c at point 0.
    std::complex<double> ChartPoint(std::ptrdiff_t k) const
    {
        const long double scale = SpectrumScale(bench.SignalPointCount);
        return {static_cast<double>(zetaFFT.PartieReelle[k] / scale),
                static_cast<double>(zetaFFT.PartieImaginaire[k] / scale)};
    }

    ParamTable rows;
    RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    SignalBench bench{rows, messages, zetaFFT};
};

} // namespace distorsia::testing
