#pragma once

// The places the program knows: a named place on the present-day Earth, read from a
// tab-separated list handed over as bytes.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace atlas {

// A named place on the present-day Earth. Text is UTF-8.
struct Place {
    std::string name;
    std::string country;
    double lat = 0; // degrees north
    double lon = 0; // degrees east
    bool capital = false;
    // Where the coordinates come from: the time-zone database, or our own table.
    bool fromTzdata = false;
    // The place's and its country's names in another language, where they differ from the
    // English ones: the language's code ("de"), the name shown first, then others it is known by.
    struct Names {
        std::string language;
        std::vector<std::string> names;
        std::vector<std::string> countries;
    };
    std::vector<Names> translated = {};

    // The name and the country in a language (its code: "de"), or in English where that
    // language has none of its own.
    const std::string& nameIn(std::string_view language) const;
    const std::string& countryIn(std::string_view language) const;
    // Every name the place and its country are known by, English first.
    std::vector<std::string> allNames() const;
    std::vector<std::string> allCountries() const;
};

// A list of places that cannot be read: the message names the line and what is wrong with it.
class PlaceListError : public std::runtime_error {
public:
    explicit PlaceListError(const std::string& what) : std::runtime_error(what) {}
};

// Reads the tab-separated list: name, country, latitude, longitude, kind (capital or city),
// source (tzdata or added), then, for each language the heading line ("# name<TAB>country...")
// names as "name:LL" and "country:LL", the place's and its country's names in that language,
// several separated by "|", empty where the English one stands. Lines starting with '#' are
// comments. Throws PlaceListError for a line with the wrong number of fields, a coordinate that
// is not a number or out of range, an unknown kind or source, or a heading that names columns
// other than these.
std::vector<Place> parsePlaces(std::string_view tsv);

// Text as the tables are read: ASCII white space trimmed from both ends, split at a separator.
std::string_view trimmed(std::string_view text);
std::vector<std::string_view> split(std::string_view text, char separator);
// The rows of a tab-separated table: a line's trailing '\r' dropped, blank lines and lines that
// start with '#' left out; each row's fields with its line number, counted from 1.
struct TableRow {
    int line = 0;
    std::vector<std::string_view> fields;
};
std::vector<TableRow> tableRows(std::string_view table);
// A decimal number in the C locale's form, the whole field; false for anything else.
bool parseNumber(std::string_view field, double& value);

} // namespace atlas
