// The events that shaped the Earth (the great mass extinctions, the Snowball Earth glaciations,
// the assembly and break-up of the supercontinents, the Chicxulub impact...), each with its age,
// a short line in each language the program speaks and its source. They are data, the table
// Events.tsv carried inside the program: the explorer marks them on its time bar, and the
// command line takes their keys as ages (--age end-permian).
#pragma once

#include "map/GeologicTime.h"

#include "atlas/events.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

namespace map {

struct Event {
    QString key;    // as typed on the command line: "end-permian"
    double age = 0; // millions of years ago
    QString kind;   // extinction, glaciation, impact, assembly, break-up, opening, collision
    // The period it belongs to, on the chart of periods(): the one an extinction closes, though
    // its age is where the next one begins.
    const TimeSpan* period = nullptr;
    // The line in English, German and Spanish.
    QString english, german, spanish;
    QString source;

    // The line in the user's language (the program's default locale's): German or Spanish where
    // it speaks them, English otherwise.
    QString line() const;
    // The line in `language` ("de", "es"; English for any other).
    QString lineIn(const QString& language) const;
};

// A table that cannot be read: what is wrong, and on which line.
using atlas::EventError;

// Reads a table in the form of Events.tsv (atlas::parseEvents): a row of eight tab-separated fields
// (key, age, kind, period, English, German, Spanish, source) a line, '#' starting a comment. Throws
// EventError for a row with another number of fields, an age that is not a positive number, an
// empty field, a period that is not on the chart or does not hold the age, a key given twice, or
// rows not oldest first.
std::vector<Event> parseEvents(const QByteArray& table);

// The program's events, oldest first, read from its table the first time asked for.
std::span<const Event> events();
// The event of a key (case aside), or null.
const Event* eventNamed(const QString& key);
// The events from `oldestMa` (a model's span) to the present, oldest first.
std::vector<const Event*> eventsWithin(double oldestMa);
// Their ages, oldest first: where play may pause.
std::vector<double> eventAges(double oldestMa);
// The event whose key holds `typed` whole, else whose key is nearest it by spelling (letters
// added, left out, changed or swapped), or null when none is within half its letters.
const Event* nearestEvent(const QString& typed);

// The event marked at `ageMa` (within a thousandth of a year), or null.
const Event* eventAt(double ageMa);
// The period an age is named by: at a marked event's age the event's own (the Cretaceous at the
// end-Cretaceous extinction, 66 Ma), elsewhere the chart's, where a boundary's age belongs to the
// period that begins there.
const TimeSpan& periodNamedAt(double ageMa);

} // namespace map
