#pragma once

// The events that shaped the Earth (the great mass extinctions, the Snowball Earth glaciations,
// the assembly and break-up of the supercontinents, the Chicxulub impact...), each with its age,
// a short line in each language the program speaks and its source: the table Events.tsv, read
// from its bytes. The time bar marks them, and their keys stand for ages (--age end-permian).

#include "atlas/geotime.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace atlas {

struct Event {
    std::string key;  // as typed on the command line: "end-permian"
    double age = 0;   // millions of years ago
    std::string kind; // extinction, glaciation, impact, assembly, break-up, opening, collision
    // The period it belongs to, on the chart of periods(): the one an extinction closes, though
    // its age is where the next one begins.
    const TimeSpan* period = nullptr;
    // The line in English, German and Spanish.
    std::string english, german, spanish;
    std::string source;

    // The line in `language` ("de", "es"; English for any other).
    const std::string& lineIn(std::string_view language) const;
};

// A table that cannot be read: what is wrong, and on which line.
class EventError : public std::runtime_error {
public:
    explicit EventError(const std::string& what) : std::runtime_error(what) {}
};

// Reads a table in the form of Events.tsv: a row of eight tab-separated fields (key, age, kind,
// period, English, German, Spanish, source) a line, '#' starting a comment. Throws EventError for
// a row with another number of fields, an age that is not a positive number, an empty field, a
// period that is not on the chart or does not hold the age, a key given twice, or rows not oldest
// first.
std::vector<Event> parseEvents(std::string_view table);

// The events of a table, oldest first, and what is asked of them.
class EventTable {
public:
    EventTable() = default;
    explicit EventTable(std::vector<Event> events) : events_(std::move(events)) {}
    std::span<const Event> all() const { return events_; }

    // The event of a key (case aside), or null.
    const Event* named(std::string_view key) const;
    // The events from `oldestMa` (a model's span) to the present, oldest first.
    std::vector<const Event*> within(double oldestMa) const;
    // Their ages, oldest first: where play may pause.
    std::vector<double> ages(double oldestMa) const;
    // The event whose key holds `typed` whole, else whose key is nearest it by spelling (letters
    // added, left out, changed or swapped), or null when none is within half its letters.
    const Event* nearest(std::string_view typed) const;
    // The event marked at `ageMa` (within a thousandth of a year), or null.
    const Event* at(double ageMa) const;
    // The period an age is named by: at a marked event's age the event's own (the Cretaceous at
    // the end-Cretaceous extinction, 66 Ma), elsewhere the chart's, where a boundary's age
    // belongs to the period that begins there.
    const TimeSpan& periodNamedAt(double ageMa) const;

private:
    std::vector<Event> events_;
};

} // namespace atlas
