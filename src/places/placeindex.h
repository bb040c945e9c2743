#pragma once

#include "places/place.h"

#include "atlas/search.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace places {

// The longest name or query compared, in UTF-16 units: longer text is cut to it. The longest
// place name is well under a hundred.
inline constexpr qsizetype kMaxNameLength = qsizetype(atlas::kMaxNameLength);

// A name as searches compare it: decomposed (NFD) with the combining marks dropped, case folded,
// letters that do not decompose spelled out in plain Latin (ø as o, ł as l, ß as ss, æ as ae),
// apostrophes and full stops dropped. "Zürich" and "ZURICH" fold to "zurich", "St. John's" to
// "st johns". Takes time in proportion to the text's length, however many marks it holds.
QString foldForSearch(QStringView text);

// Folded text with its common abbreviations and the words they stand for swapped, word for
// word: "st" and "saint", "ste" and "sainte", "mt" and "mount", "ft" and "fort". With
// `lastWordWhole` false the last word is left as it is, being typed still.
QString swapAbbreviations(QStringView folded, bool lastWordWhole);

// Whether `country` names the place's country, in any language the list knows, accents and case
// aside: "Frankreich" and "Francia" name France.
bool inCountry(const Place& place, QStringView country);

// Searches a list of places as one types, by their names and their countries' names in every
// language the list knows: "München", "Munich" and "Múnich" find the same place. The search is
// the engine's (atlas::PlaceIndex), over the same places in its plain form.
class PlaceIndex {
public:
    // The list must outlive the index.
    explicit PlaceIndex(const std::vector<Place>& places);

    // The index of the built-in list, made on the first call.
    static const PlaceIndex& builtIn();

    const std::vector<Place>& places() const { return *places_; }

    // Up to `limit` places whose name or country matches `query`, accents and case aside, best
    // first: names that start with the query, then names with a word that starts with it, then
    // names that hold it anywhere, then places whose country has a word that starts with it.
    // Within each group capitals come first, then by name, then by country. A query matches as
    // well with its abbreviations swapped ("st petersburg" finds Saint Petersburg). Answers
    // positions in places(); nothing for a query that is blank after folding.
    std::vector<int> find(QStringView query, int limit) const;

    // The places with a name, in any language, whose folded form is exactly the folded `name`, or
    // that with its abbreviations swapped.
    std::vector<int> named(QStringView name) const;

    // The same index in the engine's plain form, its positions the same.
    const atlas::PlaceIndex& plain() const { return plain_; }

private:
    const std::vector<Place>* places_;
    atlas::PlaceIndex plain_;
};

} // namespace places
