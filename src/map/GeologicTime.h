// The span of geological time the explorer covers, its eras and periods, and
// an age said in words.
#pragma once

#include "atlas/geotime.h"

#include <QRgb>
#include <QString>

#include <span>

namespace map {

// Ages are in millions of years before the present (Ma). The span of the default plate model
// (drift::Catalogue::defaultModel().span), until the explorer takes the chosen model's.
inline constexpr double oldestAge = 410;

// The chart's eons, eras and periods with their ages and colours (0xAARRGGBB, as QRgb holds
// them): the engine's (atlas/geotime.h).
using atlas::eons;
using atlas::eras;
using atlas::periods;
using atlas::spanAt;
using atlas::spanEnd;
using atlas::TimeSpan;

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
