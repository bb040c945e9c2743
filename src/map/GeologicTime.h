// The span of geological time the explorer covers, its eras and periods, and
// an age said in words.
#pragma once

#include <QRgb>
#include <QString>

#include <span>

namespace map {

// Ages are in millions of years before the present (Ma). The span of the default plate model
// (drift::Catalogue::defaultModel().span), until the explorer takes the chosen model's.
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

// Oldest first, from 1000 Ma (the start of the Tonian, the Neoproterozoic's
// first period) to the present. A model shows them from its own oldest age on:
// the Devonian, which begins at 419.2 Ma, from 410 Ma in a model that ends there.
std::span<const TimeSpan> periods();
std::span<const TimeSpan> eras();
// The Proterozoic (from 2500 Ma) and the Phanerozoic.
std::span<const TimeSpan> eons();

// The span of the list holding ageMa: a boundary's age belongs to the span
// that begins there. Ages before the first or after the present fall into the
// first or the last.
const TimeSpan& spanAt(std::span<const TimeSpan> spans, double ageMa);
// The age a span ends at: the next one's start, or 0 for the last.
double spanEnd(std::span<const TimeSpan> spans, const TimeSpan& span);

// A span's name, or "Present", in the user's language ("Jurassic": "Jura", "Jurásico").
QString timeScaleName(const char* englishName);
inline QString nameOf(const TimeSpan& span) {
    return timeScaleName(span.name);
}

// "Triassic, 230 million years ago"; "Present day" once the age rounds to 0.
// The period follows the exact age (at a marked event's age, the event's own period: periodNamedAt
// in Events.h), the number is rounded to whole Myr.
QString ageInWords(double ageMa);

} // namespace map
