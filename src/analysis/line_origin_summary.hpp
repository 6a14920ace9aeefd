#pragma once
// How a line's origins read where room is short. The dominant origin, the one with the largest
// share (LineOrigin::size) and, among equal shares, the lowest order, is named first and the
// others are counted after it: "f3 + 17 autres". Opened, the list gives every origin with its
// share, the dominant first and the others in the order that names them, smallest order first
// (so that 2f1 and 2f2−f1 stand near the top of the line at 880 Hz of the default tones, under
// f3, where sorting by share would put a dozen products between them); after a resample the images lying far beyond the spectrum (more than
// the rate of the analysed samples away) make one entry there, with their summed size, that
// opens in turn: "+ 12 images lointaines". Shares in the display form of core/number_forms.hpp.
#include "analysis/spectral_line.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace distorsia {

struct OriginEntry {
    std::vector<std::size_t> members; // places in SpectralLine::origins: one, or the far images
    double size = 0.0;                // V: the origin's, or the sum of the far images'
    bool farImages = false;           // the group of the far images
};

struct OriginSummary {
    // The dominant first, then the other origins in the line's order, the far images' group last.
    std::vector<OriginEntry> entries;
    std::size_t others = 0;    // origins besides the dominant, outside the far images' group
    std::size_t farImages = 0; // origins in the far images' group
};

// `source` and `rate` are the prediction's: the rate of the analysed samples.
OriginSummary SummarizeOrigins(const SpectralLine& line, SpectrumSource source, double rate);

// "f3", "f3 + 1 autre", "f3 + 17 autres", "f1 + 2 autres + 12 images lointaines".
std::string OriginSummaryText(const SpectralLine& line, const OriginSummary& summary);

// One entry with its share: "2f1 : 0,0743 V", "+ 12 images lointaines : 0,00121 V en tout".
std::string OriginEntryText(const SpectralLine& line, const OriginEntry& entry);

// The opened list, one entry a line ('\n' between them). With `openFar` the far images follow
// their group's line, each on a line of its own starting with two spaces. Beyond `mostLines`
// lines, the last says how many entries are left: "… + 9 autres".
std::string OriginListText(const SpectralLine& line, const OriginSummary& summary, bool openFar,
                           std::size_t mostLines);

} // namespace distorsia
