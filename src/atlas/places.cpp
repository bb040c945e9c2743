/*
 * Turns a tab-separated list, handed over as text, into places, and answers what a place and its
 * country are called in a language. parsePlaces cuts the text into lines and fields with split,
 * takes the language columns from the heading, checks each field and copies the text into the
 * Place it builds, so the result does not depend on the input staying alive. The first bad line
 * ends the reading with a PlaceListError that carries its number, and no partial list comes back.
 * The lower helpers, tableRows among them, return views into the caller's text, which must outlive
 * them.
 */
#include "atlas/places.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace atlas {

// The white space is listed by hand, so the result does not vary with the locale. Text that is all
// white space comes back empty, and the second loop then has nothing to do.
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// Empty parts are kept, so a field's position is its column: "a\t\tb" gives "a", "" and "b", and a
// closing separator gives a last empty part. Empty text gives one empty part, never none.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::vector<TableRow> tableRows(std::string_view table) {
    std::vector<TableRow> rows;
    int lineNumber = 0;
    for (std::string_view line : split(table, '\n')) {
        // Counted before anything is skipped, so the number agrees with the line as an editor
        // shows it.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The blank test comes first because front() needs a line that is not empty. A '#' after
        // leading spaces does not make a comment.
        if (trimmed(line).empty() || line.front() == '#')
            continue;
        rows.push_back({lineNumber, split(line, '\t')});
    }
    return rows;
}

bool parseNumber(std::string_view field, double& value) {
    // A stream in the classic locale: a German desktop's decimal comma stays out of the tables,
    // and emscripten's library has no floating-point from_chars.
    const std::string_view text = trimmed(field);
    if (text.empty())
        return false;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // Reaching the end is what makes it the whole field: "12km" reads 12 but stops at the 'k' and
    // is refused. The trimming above matters here, since a trailing space would stop the reading
    // too. On failure `value` keeps what it had.
    if (in.fail() || !in.eof())
        return false;
    value = v;
    return true;
}

namespace {

double coordinate(std::string_view field, double limit, int line, const char* what) {
    double value = 0;
    // The limits themselves are allowed, so 180 and -180 both pass. A NaN compares false with any
    // limit, hence the separate test for a finite value.
    if (!parseNumber(field, value) || !std::isfinite(value) || std::abs(value) > limit)
        throw PlaceListError("line " + std::to_string(line) + ": " + what + " '" +
                             std::string(field) + "' is not a number within ±" +
                             std::to_string(int(limit)));
    return value;
}

// Name, country, latitude, longitude, kind and source; the pair of language i then stands at
// columns 6 + 2i and 7 + 2i.
constexpr std::size_t kFixedFields = 6;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The languages of the columns after the fixed ones, from the heading line's "name:LL" and
// "country:LL" pairs.
std::vector<std::string> languagesOf(std::string_view heading, int line) {
    const std::vector<std::string_view> columns = split(trimmed(heading.substr(1)), '\t');
    std::vector<std::string> languages;
    for (std::size_t i = kFixedFields; i < columns.size(); i += 2) {
        const std::string_view name = trimmed(columns[i]);
        // An odd column at the end gets an empty country here, which fails the comparison below
        // and is reported like any other broken pair.
        const std::string_view country = i + 1 < columns.size() ? trimmed(columns[i + 1]) : "";
        // "name:" is five characters, so a size under 6 means that the language code is missing.
        // Both halves must carry the same code.
        if (!startsWith(name, "name:") || name.size() < 6 ||
            country != "country:" + std::string(name.substr(5)))
            throw PlaceListError("line " + std::to_string(line) + ": column '" + std::string(name) +
                                 "' is not a name:LL country:LL pair");
        languages.emplace_back(name.substr(5));
    }
    return languages;
}

// Blank pieces are left out: "A| |B" gives A and B, and an empty field gives no names at all.
std::vector<std::string> namesIn(std::string_view field) {
    std::vector<std::string> names;
    for (const std::string_view name : split(field, '|'))
        if (!trimmed(name).empty())
            names.emplace_back(trimmed(name));
    return names;
}

// The pointer leads into `place.translated` and holds only while that vector is unchanged; null
// when the language has no entry.
const Place::Names* namesFor(const Place& place, std::string_view language) {
    for (const Place::Names& names : place.translated)
        if (names.language == language)
            return &names;
    return nullptr;
}

void addNew(std::vector<std::string>& all, const std::vector<std::string>& more) {
    for (const std::string& other : more)
        if (std::find(all.begin(), all.end(), other) == all.end())
            all.push_back(other);
}

} // namespace

// An entry may hold country names alone, so finding the language is not enough: its list of names
// must have something in it as well. The reference belongs to this place.
const std::string& Place::nameIn(std::string_view language) const {
    const Names* names = namesFor(*this, language);
    return names && !names->names.empty() ? names->names.front() : name;
}

const std::string& Place::countryIn(std::string_view language) const {
    const Names* names = namesFor(*this, language);
    return names && !names->countries.empty() ? names->countries.front() : country;
}

std::vector<std::string> Place::allNames() const {
    std::vector<std::string> all{name};
    for (const Names& names : translated)
        addNew(all, names.names);
    return all;
}

std::vector<std::string> Place::allCountries() const {
    std::vector<std::string> all{country};
    for (const Names& names : translated)
        addNew(all, names.countries);
    return all;
}

std::vector<Place> parsePlaces(std::string_view tsv) {
    std::vector<Place> places;
    std::vector<std::string> languages;
    int lineNumber = 0;
    for (const std::string_view line : split(tsv, '\n')) {
        ++lineNumber;
        // Only a heading ahead of the first place counts, so all places are read with the same
        // columns. Later ones pass as comments.
        if (startsWith(line, "# name\t") && places.empty())
            languages = languagesOf(line, lineNumber);
        if (trimmed(line).empty() || startsWith(line, "#"))
            continue;
        const std::vector<std::string_view> fields = split(line, '\t');
        // With two languages a line needs 6 + 2 * 2 = 10 fields; empty translations still need
        // their tabs.
        const std::size_t expected = kFixedFields + 2 * languages.size();
        if (fields.size() != expected)
            throw PlaceListError("line " + std::to_string(lineNumber) + ": " +
                                 std::to_string(fields.size()) + " fields where " +
                                 std::to_string(expected) + " are expected");
        Place place;
        place.name = trimmed(fields[0]);
        place.country = trimmed(fields[1]);
        if (place.name.empty() || place.country.empty())
            throw PlaceListError("line " + std::to_string(lineNumber) +
                                 ": a place needs a name and a country");
        place.lat = coordinate(fields[2], 90, lineNumber, "latitude");
        place.lon = coordinate(fields[3], 180, lineNumber, "longitude");
        const std::string_view kind = trimmed(fields[4]);
        const std::string_view source = trimmed(fields[5]);
        if (kind != "capital" && kind != "city")
            throw PlaceListError("line " + std::to_string(lineNumber) + ": kind '" +
                                 std::string(kind) + "' is neither capital nor city");
        if (source != "tzdata" && source != "added")
            throw PlaceListError("line " + std::to_string(lineNumber) + ": source '" +
                                 std::string(source) + "' is neither tzdata nor added");
        place.capital = kind == "capital";
        place.fromTzdata = source == "tzdata";
        for (std::size_t i = 0; i < languages.size(); ++i) {
            Place::Names names{languages[i], namesIn(fields[kFixedFields + 2 * i]),
                               namesIn(fields[kFixedFields + 2 * i + 1])};
            // A language with neither kind of name is not stored, and lookups in it fall back to
            // the English names.
            if (!names.names.empty() || !names.countries.empty())
                place.translated.push_back(std::move(names));
        }
        places.push_back(std::move(place));
    }
    return places;
}

} // namespace atlas
