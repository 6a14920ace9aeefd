#pragma once
// A bank of sines summed at evenly stepped sampling instants, fast: each row's phase is
// advanced by one rotation a sample (a complex multiply in doubles) and re-seeded from the
// exact extended sine every ReseedInterval samples. The sums are approximations of the
// row-by-row extended sums of the note, within a proven bound, so that a caller can keep
// them only where the bound cannot change the sample it writes and redo the rest exactly.
#include <cstddef>
#include <span>
#include <vector>

namespace distorsia {

// Half an ulp of 1: the relative rounding of a double, the unit of the bounds.
inline constexpr double DoubleRounding = 0x1p-53;

// One row of the sum: a * sin(w * t).
struct SoundingRow {
    long double angularFrequency; // w = 2*pi*f, rounded once in extended precision as the sum has it
    double amplitude;             // a, signal volts
};

class SineBank {
public:
    // Samples between two exact seeds: a longer run lets the rotation drift further.
    static constexpr std::size_t ReseedInterval = 1024;

    // Rows summed at t_i = i*step rounded to a double, for i < sampleCount.
    SineBank(std::span<const SoundingRow> rows, double step, std::size_t sampleCount);

    // Whether the sums are worth computing: false when the rows' amplitudes or frequencies
    // are so large that the bound would leave almost no sample to keep (or could overflow).
    bool Usable() const { return usable; }

    // |Sums()[j] - exact| <= ErrorBound() in volts, where "exact" is the sum of
    // sin(w * t_i) * a rounded to a double after each row, in row order.
    double ErrorBound() const { return bound; }

    // Approximate sums at samples first .. first + out.size() - 1, with out.size() at most
    // ReseedInterval. Changes nothing: safe to call from several threads at once.
    void Sums(std::size_t first, std::span<double> out) const;

private:
    // One entry a row, padded with silent rows (w = 0, a = 0) to whole groups of four.
    std::vector<long double> frequencies; // w
    std::vector<double> amplitudes;       // a
    std::vector<double> stepCos;          // cos(w * step)
    std::vector<double> stepSin;          // sin(w * step)
    double step;
    double bound = 0.0;
    bool usable = false;
};

} // namespace distorsia
