#pragma once
// The program's own requests, as the reference the line analysis is held against: rows typed
// as a user would, read by ReadParameters, and the apply or resample pipeline down to Series4.
#include "bench/signal_bench.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <initializer_list>
#include <map>
#include <string>

namespace distorsia::testing {

class ProgramRun {
public:
    // Default rows, with `typed` texts over them and the boxes of `cleared` rows cleared.
    explicit ProgramRun(const std::map<int, std::string>& typed = {}, std::initializer_list<int> cleared = {})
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

    ParamTable rows;
    RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    SignalBench bench{rows, messages, zetaFFT};
};

} // namespace distorsia::testing
