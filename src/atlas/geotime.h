#pragma once

// The geological time scale the explorer shows: eons, eras and periods with the ages they begin
// at and their colours on the International Chronostratigraphic Chart. Names are the English
// ones, the keys the shells translate by.

#include <cstdint>
#include <span>

namespace atlas {

// Ages are in millions of years before the present (Ma).

// An opaque colour as 0xAARRGGBB.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return 0xff000000u | (std::uint32_t(r & 0xff) << 16) | (std::uint32_t(g & 0xff) << 8) |
           std::uint32_t(b & 0xff);
}

// A stretch of the chart: its name, its short symbol for where the name does not fit, its
// colour on the chart, and the age it begins at (its oldest). It lasts until the next one
// begins; the last one until the present.
struct TimeSpan {
    const char* name;
    const char* symbol;
    double start;
    std::uint32_t colour;
};

// Oldest first, from 1000 Ma (the start of the Tonian, the Neoproterozoic's first period) to the
// present. A model shows them from its own oldest age on: the Devonian, which begins at
// 419.2 Ma, from 410 Ma in a model that ends there.
std::span<const TimeSpan> periods();
std::span<const TimeSpan> eras();
// The Proterozoic (from 2500 Ma) and the Phanerozoic.
std::span<const TimeSpan> eons();

// The span of the list holding ageMa: a boundary's age belongs to the span that begins there.
// Ages before the first or after the present fall into the first or the last.
const TimeSpan& spanAt(std::span<const TimeSpan> spans, double ageMa);
// The age a span ends at: the next one's start, or 0 for the last.
double spanEnd(std::span<const TimeSpan> spans, const TimeSpan& span);

} // namespace atlas
