#pragma once

// Searching the places as one types, accents and case aside, in every language the list knows.

#include "atlas/places.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace atlas {

// The longest name or query compared, in UTF-16 units (as a text field counts them): longer
// text is cut to it. The longest place name is well under a hundred.
inline constexpr std::size_t kMaxNameLength = 200;

// A name as searches compare it, UTF-8 in and out: decomposed (NFD) with the combining marks
// dropped, case folded, letters that do not decompose spelled out in plain Latin (ø as o, ł as
// l, ß as ss, æ as ae), apostrophes and full stops dropped, white space trimmed and runs of it
// made one space. "Zürich" and "ZURICH" fold to "zurich", "St. John's" to "st johns". Takes time
// in proportion to the text's length, however many marks it holds.
std::string foldForSearch(std::string_view text);

// Folded text with its common abbreviations and the words they stand for swapped, word for
// word: "st" and "saint", "ste" and "sainte", "mt" and "mount", "ft" and "fort". With
// `lastWordWhole` false the last word is left as it is, being typed still.
std::string swapAbbreviations(std::string_view folded, bool lastWordWhole);

// Whether `country` names the place's country, in any language the list knows, accents and case
// aside: "Frankreich" and "Francia" name France.
bool inCountry(const Place& place, std::string_view country);

// Searches a list of places as one types, by their names and their countries' names in every
// language the list knows: "München", "Munich" and "Múnich" find the same place.
class PlaceIndex {
public:
    explicit PlaceIndex(std::vector<Place> places);

    const std::vector<Place>& places() const { return places_; }

    // Up to `limit` places whose name or country matches `query`, accents and case aside, best
    // first: names that start with the query, then names with a word that starts with it, then
    // names that hold it anywhere, then places whose country has a word that starts with it.
    // Within each group capitals come first, then by name, then by country. A query matches as
    // well with its abbreviations swapped ("st petersburg" finds Saint Petersburg). Answers
    // positions in places(); nothing for a query that is blank after folding.
    std::vector<int> find(std::string_view query, int limit) const;

    // The places with a name, in any language, whose folded form is exactly the folded `name`, or
    // that with its abbreviations swapped.
    std::vector<int> named(std::string_view name) const;

private:
    struct Entry {
        std::vector<std::string> names;     // folded, the English name first
        std::vector<std::string> countries; // folded, the English name first
    };
    std::vector<Place> places_;
    std::vector<Entry> entries_;
    // Positions in places(), capitals first, then by folded name and country: the order of ties.
    std::vector<int> order_;
};

// Up to `limit` places whose names are closest to `name`, which the search finds nothing for:
// a few letters away from it, the nearest first ("Lodnon" gives London).
std::vector<int> closestPlaces(const PlaceIndex& index, std::string_view name, int limit);

// Text trimmed of white space as a text field sees it (Unicode's spaces and line ends too).
std::string_view trimmedText(std::string_view utf8);

} // namespace atlas
