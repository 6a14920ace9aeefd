/*
 * Turns a cursor position or an arrow key into the readout's text and its mark on the chart's
 * overlay items. ShowAt does all the reading: it snaps the asked x to a peak or a point, builds
 * the text and shows either the peak mark or the cursor line. Step and Refresh both end in ShowAt,
 * starting from the stored key_, and Hide clears it. The peak list is found lazily and kept until
 * ForgetPeaks.
 */
#include "charts/chart_readout.hpp"

#include "analysis/db_scale.hpp"
#include "analysis/spectrum_peaks.hpp"
#include "charts/chart_plot.hpp"
#include "charts/chart_series.hpp"
#include "core/number_forms.hpp"

#include <QStringList>

#include <cmath>

namespace distorsia::app {
namespace {

constexpr int ReadoutYDigits = 4;
constexpr int ReadoutLevelDecimals = 1; // dBV

// The no-break space keeps a number and its unit on the same line when the readout wraps.
QString Reading(const QString& name, const std::string& value, const QString& unit)
{
    return name + QLatin1Char(' ') + QString::fromStdString(value) + QChar(0x00A0) + unit;
}

} // namespace

ChartReadout::ChartReadout(ChartItems& items, const QCPAxis& xAxis, const std::vector<ChartSeries>& series,
                           const ChartQuantities& quantities)
    : items_(items), xAxis_(xAxis), series_(series), quantities_(quantities)
{
}

const std::vector<std::size_t>& ChartReadout::Peaks() const
{
    // Found once per set of points and kept; an empty chart gives no peaks instead of reading a
    // missing series.
    if (!peaks_)
        peaks_ = series_.empty() ? std::vector<std::size_t>{} : FindPeaks(series_.front().ys);
    return *peaks_;
}

const ChartSeries* ChartReadout::SeriesCovering(double x) const
{
    for (const ChartSeries& s : series_)
        if (Covers(s.xs, x))
            return &s;
    return nullptr;
}

ReadoutChange ChartReadout::ShowAt(double key)
{
    const Quantity& x = quantities_.x;
    QStringList parts;
    if (kind_ == ReadoutKind::Peaks) {
        if (series_.empty())
            return ReadoutChange::None;
        const ChartSeries& s = series_.front();
        const std::optional<std::size_t> peak = NearestPeak(Peaks(), s.xs, key);
        // With no peak at all the readout goes away; Hide reports None when it was already hidden.
        if (!peak)
            return Hide();
        // The key becomes the peak's own x, so key_ holds it and Step starts from that peak.
        key = s.xs[*peak];
        const double volts = s.ys[*peak];
        parts << Reading(x.name, DisplayNumber(key, ReadoutXDigits), x.unit)
              << Reading(quantities_.y.name, DisplayNumber(volts, ReadoutYDigits), quantities_.y.unit);
        if (quantities_.level)
            parts << Reading(quantities_.level->name, DisplayFixed(ToDbv(volts), ReadoutLevelDecimals),
                             quantities_.level->unit);
        // The mark stands at the y as drawn, which can differ from the volts in the text, for
        // example in another level view.
        items_.peakMark->position->setCoords(key, quantities_.ShownY(volts));
        items_.peakMark->setVisible(true);
        items_.cursorLine->setVisible(false);
    } else {
        // The nearest point of a series under the cursor, so that the time and the values read
        // belong together; series that end before it (or start after it) are left out.
        std::optional<double> snapped;
        for (const ChartSeries& s : series_) {
            if (!Covers(s.xs, key))
                continue;
            const double point = s.xs[*NearestPoint(s.xs, key)];
            // Strictly nearer only: on a tie the earlier series keeps the snap.
            if (!snapped || std::fabs(point - key) < std::fabs(*snapped - key))
                snapped = point;
        }
        // Where no series reaches, the extension's nearest point that is a number, if any.
        const ChartSeries* extension = nullptr;
        // A NaN at the extension's nearest point leaves nothing snapped, so the cursor's raw x is
        // read.
        if (!snapped && extension_ != nullptr && Covers(extension_->xs, key)) {
            const std::size_t nearest = *NearestPoint(extension_->xs, key);
            if (!std::isnan(extension_->ys[nearest])) {
                extension = extension_;
                snapped = extension_->xs[nearest];
            }
        }
        key = snapped.value_or(key);
        parts << Reading(x.name, DisplayNumber(key, ReadoutXDigits), x.unit);
        // Each series is read at its own nearest point to the snapped x, so one with sparser
        // points may read a sample slightly off that x.
        for (std::size_t i = 0; i < series_.size(); ++i) {
            const ChartSeries& s = series_[i];
            if (!Covers(s.xs, key))
                continue;
            parts << Reading(ValuesName(series_, i, quantities_.y),
                             DisplayNumber(quantities_.ShownY(s.ys[*NearestPoint(s.xs, key)]), ReadoutYDigits),
                             quantities_.Vertical().unit);
        }
        if (extension != nullptr)
            parts << Reading(extension->name,
                             DisplayNumber(quantities_.ShownY(extension->ys[*NearestPoint(extension->xs, key)]), ReadoutYDigits),
                             quantities_.Vertical().unit);
        items_.cursorLine->point1->setCoords(key, 0.0);
        items_.cursorLine->point2->setCoords(key, 1.0);
        items_.cursorLine->setVisible(true);
        items_.peakMark->setVisible(false);
    }
    key_ = key;
    text_ = parts.join(QStringLiteral(" ; "));
    items_.readout->setText(text_);
    items_.readout->setVisible(true);
    return ReadoutChange::Shown;
}

ReadoutChange ChartReadout::Step(int direction)
{
    // Stepping needs a stored key; without one, the first press goes through ShowAt to pick a
    // starting peak.
    if (kind_ == ReadoutKind::Peaks) {
        if (series_.empty())
            return ReadoutChange::None;
        const std::vector<double>& xs = series_.front().xs;
        // The first press shows the peak nearest the visible range's left edge.
        if (!key_)
            return ShowAt(xAxis_.range().lower);
        const std::optional<std::size_t> from = NearestPoint(xs, *key_);
        if (!from)
            return ReadoutChange::None;
        const std::optional<std::size_t> to = NeighbourPeak(Peaks(), *from, direction);
        return to ? ShowAt(xs[*to]) : ReadoutChange::None;
    }
    if (!key_)
        return ShowAt(xAxis_.range().center());
    // One pixel column, or one point where the points lie further apart than the pixels.
    const double next = xAxis_.pixelToCoord(xAxis_.coordToPixel(*key_) + direction);
    const ChartSeries* series = SeriesCovering(*key_);
    if (series != nullptr) {
        const std::vector<double>& xs = series->xs;
        const std::size_t current = *NearestPoint(xs, *key_);
        const std::size_t target = *NearestPoint(xs, next);
        if (target == current) {
            // At either end of the points the step falls through to the one-pixel x below.
            if (direction > 0 && current + 1 < xs.size())
                return ShowAt(xs[current + 1]);
            if (direction < 0 && current > 0)
                return ShowAt(xs[current - 1]);
        }
    }
    return ShowAt(next);
}

ReadoutChange ChartReadout::Refresh()
{
    // Nothing is shown when the readout is hidden; in Peaks mode new points may leave no peak,
    // which hides it.
    return key_ ? ShowAt(*key_) : ReadoutChange::None;
}

ReadoutChange ChartReadout::Hide()
{
    if (!key_)
        return ReadoutChange::None;
    key_.reset();
    text_.clear();
    for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{items_.readout, items_.peakMark, items_.cursorLine})
        item->setVisible(false);
    return ReadoutChange::Hidden;
}

} // namespace distorsia::app
