#include "atlas/events.h"

#include "atlas/places.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace atlas {

namespace {

std::string at(int line) {
    return "line " + std::to_string(line) + ": ";
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool sameAside(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours, each counting one.
int editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = int(i);
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = int(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

const std::string& Event::lineIn(std::string_view language) const {
    if (language == "de")
        return german;
    if (language == "es")
        return spanish;
    return english;
}

std::vector<Event> parseEvents(std::string_view table) {
    std::vector<Event> out;
    for (const TableRow& row : tableRows(table)) {
        const int lineNumber = row.line;
        const std::vector<std::string_view>& fields = row.fields;
        if (fields.size() != 8)
            throw EventError(at(lineNumber) + std::to_string(fields.size()) +
                             " fields where 8 are needed");
        for (const std::string_view field : fields)
            if (trimmed(field).empty())
                throw EventError(at(lineNumber) + "a field is empty");
        Event event;
        event.key = trimmed(fields[0]);
        if (!parseNumber(fields[1], event.age) || !std::isfinite(event.age) || event.age <= 0)
            throw EventError(at(lineNumber) + "the age '" + std::string(fields[1]) +
                             "' is not a positive number");
        event.kind = trimmed(fields[2]);
        const std::string_view period = trimmed(fields[3]);
        const auto chart = periods();
        const auto found = std::find_if(chart.begin(), chart.end(),
                                        [&](const TimeSpan& span) { return period == span.name; });
        if (found == chart.end())
            throw EventError(at(lineNumber) + "'" + std::string(period) +
                             "' is not a period of the chart");
        if (event.age > found->start || event.age < spanEnd(chart, *found))
            throw EventError(at(lineNumber) + "the " + std::string(period) +
                             " does not hold the age " + std::string(trimmed(fields[1])));
        event.period = &*found;
        event.english = trimmed(fields[4]);
        event.german = trimmed(fields[5]);
        event.spanish = trimmed(fields[6]);
        event.source = trimmed(fields[7]);
        for (const Event& before : out)
            if (sameAside(before.key, event.key))
                throw EventError(at(lineNumber) + "the key '" + event.key + "' is given twice");
        if (!out.empty() && event.age > out.back().age)
            throw EventError(at(lineNumber) + "'" + event.key +
                             "' is older than the row before it: the rows go oldest first");
        out.push_back(std::move(event));
    }
    return out;
}

const Event* EventTable::named(std::string_view key) const {
    for (const Event& event : events_)
        if (sameAside(event.key, key))
            return &event;
    return nullptr;
}

std::vector<const Event*> EventTable::within(double oldestMa) const {
    std::vector<const Event*> out;
    for (const Event& event : events_)
        if (event.age <= oldestMa)
            out.push_back(&event);
    return out;
}

std::vector<double> EventTable::ages(double oldestMa) const {
    std::vector<double> out;
    for (const Event* event : within(oldestMa))
        out.push_back(event->age);
    return out;
}

const Event* EventTable::nearest(std::string_view typed) const {
    const std::string lower = lowered(trimmed(typed));
    if (lower.empty())
        return nullptr;
    // A key that holds what was typed, whole ("permian": "end-permian"), first.
    for (const Event& event : events_)
        if (lower.size() >= 4 && event.key.find(lower) != std::string::npos)
            return &event;
    // Else the key nearest by spelling, within half its letters.
    const Event* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (const Event& event : events_) {
        const int distance = editDistance(lower, event.key);
        if (distance <= std::max<int>(2, int(event.key.size()) / 2) && distance < bestDistance) {
            bestDistance = distance;
            best = &event;
        }
    }
    return best;
}

const Event* EventTable::at(double ageMa) const {
    // A thousandth of a year, in millions of years: the table's ages to the year and no closer.
    constexpr double kSame = 1e-9;
    for (const Event& event : events_)
        if (std::abs(event.age - ageMa) < kSame)
            return &event;
    return nullptr;
}

const TimeSpan& EventTable::periodNamedAt(double ageMa) const {
    if (const Event* event = at(ageMa))
        return *event->period;
    return spanAt(periods(), ageMa);
}

} // namespace atlas
