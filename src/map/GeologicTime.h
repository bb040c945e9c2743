// The span of geological time the explorer covers, its eras and periods, and
// an age said in words.
#pragma once

#include <QRgb>
#include <QString>

#include <span>

namespace map {

// Ages are in millions of years before the present (Ma).
inline constexpr double oldestAge = 410;

// A stretch of the chart: its name, its short symbol for where the name does
// not fit, its colour on the International Chronostratigraphic Chart, and the
// age it begins at (its oldest). It lasts until the next one begins; the
// last one until the present.
struct TimeSpan {
    const char* name;
    const char* symbol;
    double start;
    QRgb colour;
};

// Oldest first. The Devonian begins at 419.2 Ma; the explorer shows it from
// oldestAge on.
std::span<const TimeSpan> periods();
std::span<const TimeSpan> eras();

// The span of the list holding ageMa: a boundary's age belongs to the span
// that begins there. Ages outside 0..oldestAge fall into the first or last.
const TimeSpan& spanAt(std::span<const TimeSpan> spans, double ageMa);
// The age a span ends at: the next one's start, or 0 for the last.
double spanEnd(std::span<const TimeSpan> spans, const TimeSpan& span);

// A span's name, or "Present", in the user's language ("Jurassic": "Jura", "Jurásico").
QString timeScaleName(const char* englishName);
inline QString nameOf(const TimeSpan& span) {
    return timeScaleName(span.name);
}

// "Triassic, 230 million years ago"; "Present day" once the age rounds to 0.
// The period follows the exact age, the number is rounded to whole Myr.
QString ageInWords(double ageMa);

} // namespace map
