/*
 * Orders a line's origins for display where room is short: the dominant origin first, then the
 * others in the line's order, and after a resample the images whose source lies beyond the rate
 * gathered into one summed entry. SummarizeOrigins must run first. The three text functions read
 * its entries as indices into line.origins, so the summary must come from the same line.
 */
#include "analysis/line_origin_summary.hpp"

#include "core/number_forms.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace distorsia {
namespace {

constexpr int SizeDigits = 3; // a share is read for its weight, not measured
// Shares this close are equal: the rounding of the extended sums must not pick the dominant.
constexpr double SameSize = 1e-9;

// The tolerance is relative. With a = 1.0000000005 and b = 1, the difference of 5e-10 is under
// 1e-9 · 1, so a is not larger and the order decides.
bool Larger(double a, double b)
{
    return a > b + SameSize * std::max(std::fabs(a), std::fabs(b));
}

std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string VoltsText(double size)
{
    return DisplayNumber(size, SizeDigits) + " V";
}

} // namespace

OriginSummary SummarizeOrigins(const SpectralLine& line, SpectrumSource source, double rate)
{
    OriginSummary summary;
    if (line.origins.empty())
        return summary;
    const std::vector<LineOrigin>& origins = line.origins;
    // A clearly larger share wins. For shares within the tolerance, the lower order wins. For
    // equal orders, the earlier origin keeps its place.
    std::size_t dominant = 0;
    for (std::size_t k = 1; k < origins.size(); ++k) {
        const LineOrigin& a = origins[k];
        const LineOrigin& b = origins[dominant];
        if (Larger(a.size, b.size) || (!Larger(b.size, a.size) && a.order < b.order))
            dominant = k;
    }
    summary.entries.push_back({{dominant}, origins[dominant].size, false});

    // Near origins keep the line's own order, which the opened list shows unchanged.
    std::vector<std::size_t> near;
    OriginEntry far{{}, 0.0, true};
    for (std::size_t k = 0; k < origins.size(); ++k) {
        if (k == dominant)
            continue;
        // Only an image is far: an apply's combinations are the products a class looks for.
        if (source == SpectrumSource::Resample && origins[k].sourceFrequency > rate) {
            far.members.push_back(k);
            far.size += origins[k].size;
        } else {
            near.push_back(k);
        }
    }
    for (std::size_t k : near)
        summary.entries.push_back({{k}, origins[k].size, false});
    // The dominant is left out of this count, and so are the far images, which have their own
    // count.
    summary.others = near.size();
    summary.farImages = far.members.size();
    if (!far.members.empty())
        summary.entries.push_back(std::move(far));
    return summary;
}

std::string OriginSummaryText(const SpectralLine& line, const OriginSummary& summary)
{
    if (summary.entries.empty())
        return {};
    // Entries are empty only when the line has no origins, and then the function has already
    // returned, so the first entry is the dominant.
    std::string text = line.origins[summary.entries.front().members.front()].name;
    if (summary.others > 0)
        text += " + " + Counted(summary.others, "autre", "autres");
    if (summary.farImages > 0)
        text += " + " + Counted(summary.farImages, "image lointaine", "images lointaines");
    return text;
}

std::string OriginEntryText(const SpectralLine& line, const OriginEntry& entry)
{
    if (entry.farImages)
        return "+ " + Counted(entry.members.size(), "image lointaine", "images lointaines") + " : " +
               VoltsText(entry.size) + " en tout";
    return line.origins[entry.members.front()].name + " : " + VoltsText(entry.size);
}

std::string OriginListText(const SpectralLine& line, const OriginSummary& summary, bool openFar,
                           std::size_t mostLines)
{
    // Each line with the number of origins it stands for, to count what a cut leaves out.
    std::vector<std::pair<std::string, std::size_t>> lines;
    for (const OriginEntry& entry : summary.entries) {
        const bool opened = entry.farImages && openFar;
        lines.emplace_back(OriginEntryText(line, entry), opened ? 0 : entry.members.size());
        if (opened)
            for (std::size_t k : entry.members)
                lines.emplace_back("  " + OriginEntryText(line, OriginEntry{{k}, line.origins[k].size, false}), 1);
    }
    // The cut keeps mostLines − 1 lines and ends on a count line. The count adds up the origins
    // behind each dropped line: a closed far group counts all its members, while an opened group's
    // header counts 0 and each image under it counts 1. Five single lines with mostLines 3 keep
    // two and end "… + 3 autres". A mostLines of 0 never cuts.
    if (mostLines > 0 && lines.size() > mostLines) {
        std::size_t left = 0;
        for (std::size_t i = mostLines - 1; i < lines.size(); ++i)
            left += lines[i].second;
        lines.resize(mostLines - 1);
        lines.emplace_back("… + " + Counted(left, "autre", "autres"), 0);
    }
    std::string text;
    for (const auto& l : lines)
        text += (text.empty() ? "" : "\n") + l.first;
    return text;
}

} // namespace distorsia
