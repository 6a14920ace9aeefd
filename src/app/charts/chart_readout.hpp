#pragma once
// Inside the chart layer only: the readout of a chart, a line of text in the plotting area's top
// left corner and a mark on what it reads. On a spectrum it snaps to the nearest peak of the
// first series and steps peak to peak; on traces it reads every series that reaches the
// cursor's x at its nearest point. Numbers in the display form of core/number_forms.hpp.
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QCPAxis;

namespace distorsia::app {

class ChartItems;
struct ChartSeries;
struct ChartQuantities;

// How the readout reads a chart: the value of every series at the cursor's x, or the peak of
// the first series nearest to the cursor (a spectrum's lines).
enum class ReadoutKind { Traces, Peaks };

// Significant digits of the horizontal value: time to a sample, frequency to a tenth of a hertz.
inline constexpr int ReadoutXDigits = 6;

// What a call did, for the chart to draw and announce: the text changed (Shown), the readout
// went away (Hidden), or nothing happened.
enum class ReadoutChange { None, Shown, Hidden };

class ChartReadout {
public:
    // All four outlive the readout: the chart's overlay items, its horizontal axis, its series
    // and its quantities, read again at every call.
    ChartReadout(ChartItems& items, const QCPAxis& xAxis, const std::vector<ChartSeries>& series,
                 const ChartQuantities& quantities);

    void SetKind(ReadoutKind kind) { kind_ = kind; }
    // On traces: points read, under their own name, only where no series reaches (a curve's
    // continuation beyond its ends); nullptr for none. It outlives the readout or is taken back.
    void SetExtension(const ChartSeries* extension) { extension_ = extension; }
    bool Visible() const { return key_.has_value(); }
    // The x read at (a peak's own x on a spectrum).
    std::optional<double> Key() const { return key_; }
    const QString& Text() const { return text_; }

    // The first series' points changed: its peaks are found again when next needed.
    void ForgetPeaks() { peaks_.reset(); }

    // Reads at `key`, snapped to a point or a peak; hidden when a spectrum has no peak.
    ReadoutChange ShowAt(double key);
    // The arrow keys: peak to peak on a spectrum, otherwise one pixel column or one point,
    // whichever is further; the first press starts from the visible range. The axis must be
    // laid out.
    ReadoutChange Step(int direction);
    // Reads again where it stands (new points, another level view).
    ReadoutChange Refresh();
    ReadoutChange Hide();

private:
    const std::vector<std::size_t>& Peaks() const;
    // The first series whose points reach from before x to after it; nullptr when none does.
    const ChartSeries* SeriesCovering(double x) const;

    ChartItems& items_;
    const QCPAxis& xAxis_;
    const std::vector<ChartSeries>& series_;
    const ChartQuantities& quantities_;
    ReadoutKind kind_ = ReadoutKind::Traces;
    const ChartSeries* extension_ = nullptr;
    std::optional<double> key_;
    QString text_;
    mutable std::optional<std::vector<std::size_t>> peaks_;
};

} // namespace distorsia::app
