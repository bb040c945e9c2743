/*
 * Finds places by typed text, whatever the accents, apostrophes or spacing. Names and queries both
 * pass through foldForSearch, which decodes UTF-8, applies the fold tables and encodes the result
 * again, so that matching is a plain comparison of bytes. PlaceIndex folds the names once, when it
 * is built, and fixes the order in which equally good matches are listed; find and named then walk
 * that order. closestPlaces instead measures spelling differences, for names that may be mistyped.
 * Results are positions in the index's list of places.
 */
#include "atlas/search.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace atlas {

namespace {

struct MarkRange {
    char32_t first, last;
};
struct Folding {
    char32_t from;
    char32_t to[3];
};
#include "foldtable.inc"

// The search gives the first range that starts after `c`, so only the range before it can hold
// `c`. This needs kMarks sorted and its ranges apart from one another.
bool isMark(char32_t c) {
    const auto* range =
        std::upper_bound(std::begin(kMarks), std::end(kMarks), c,
                         [](char32_t v, const MarkRange& r) { return v < r.first; });
    return range != std::begin(kMarks) && c <= std::prev(range)->last;
}

// Null when the character has no folding. The binary search needs kFoldings sorted by `from`.
const Folding* foldingOf(char32_t c) {
    const auto* found = std::lower_bound(std::begin(kFoldings), std::end(kFoldings), c,
                                         [](const Folding& f, char32_t v) { return f.from < v; });
    return found != std::end(kFoldings) && found->from == c ? found : nullptr;
}

// Takes decoded characters, never raw bytes: 0xA0 is a no-break space as a character, but also the
// second byte of "à" in UTF-8.
bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The character of UTF-8 text at byte `i` and how many bytes it takes; a byte that starts no
// character stands alone for U+FFFD.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The leading bits of the first byte give the length; 0 marks a continuation byte or another
    // byte that cannot start a character.
    const std::size_t n = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = n > 0 && i + n <= text.size();
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, which is
    // "é".
    for (std::size_t k = 1; ok && k < n; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        ok = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // A broken sequence advances by one byte only, so callers always move forward and a good
    // character right after the bad byte is still read.
    length = ok ? n : 1;
    return ok ? c : 0xFFFD;
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0, n = 0; i < text.size(); i += n)
        out.push_back(decodeAt(text, i, n));
    return out;
}

// The reverse of decodeAt: the first byte carries the length and the top bits, each later one six
// bits, so 0xE9 becomes C3 A9 again.
void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Letters that decomposing leaves whole, as plain Latin.
const char* spelledOut(char32_t c) {
    switch (c) {
    case U'ø':
        return "o";
    case U'ł':
        return "l";
    case U'đ':
        return "d";
    case U'ß':
        return "ss";
    case U'æ':
        return "ae";
    case U'œ':
        return "oe";
    case U'ı':
        return "i";
    case U'þ':
        return "th";
    default:
        return nullptr;
    }
}

// These vanish without leaving a space, so a name matches whether it is typed with a straight
// apostrophe, a curly one or none.
bool dropped(char32_t c) {
    switch (c) {
    case U'\'':
    case U'.':
    case U'\u2019': // right single quotation mark
    case U'\u02BB': // turned comma (the okina)
    case U'\u02BC': // modifier letter apostrophe
        return true;
    default:
        return false;
    }
}

// Looking at a single byte is enough, because these ASCII separators never occur inside a longer
// UTF-8 character.
bool isWordStart(std::string_view folded, std::size_t at) {
    if (at == 0)
        return true;
    const char before = folded[at - 1];
    return before == ' ' || before == '-' || before == '(' || before == '/';
}

// Goes on past matches in the middle of a word: "ark" in "newark ark" is refused at 3 and accepted
// at 7. The query must not be empty, or it would match at 0.
bool hasWordStartingWith(std::string_view folded, std::string_view query) {
    for (std::size_t at = folded.find(query); at != std::string_view::npos;
         at = folded.find(query, at + 1))
        if (isWordStart(folded, at))
            return true;
    return false;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(const std::vector<std::string>& all, std::string_view one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

// Names that fold alike are kept once, in their first position. As the lists passed in begin with
// the English name, its folded form is at the front, which the sorting in PlaceIndex relies on.
std::vector<std::string> foldedAll(const std::vector<std::string>& names) {
    std::vector<std::string> folded;
    for (const std::string& name : names)
        if (std::string f = foldForSearch(name); !contains(folded, f))
            folded.push_back(std::move(f));
    return folded;
}

} // namespace

std::string foldForSearch(std::string_view text) {
    const std::u32string all = decode(text);
    std::string folded;
    folded.reserve(text.size());
    std::size_t units = 0; // UTF-16 units taken
    bool space = false;    // white space waits to be written until more text follows it
    // Writes one folded character. White space is only remembered, so runs shrink to one space and
    // none is written at either end: "  a \t b " gives "a b". Dropped characters return before
    // touching `space`, so "a . b" gives "a b" too.
    const auto put = [&](char32_t c) {
        if (dropped(c))
            return;
        if (isSpace(c)) {
            space = !folded.empty();
            return;
        }
        if (space)
            folded.push_back(' ');
        space = false;
        if (const char* plain = spelledOut(c))
            folded += plain;
        else
            encode(c, folded);
    };
    for (const char32_t c : all) {
        // Counted on the input, marks included, before anything is folded. A character that would
        // cross the limit is left out whole, even when only its second unit is over.
        units += c >= 0x10000 ? 2 : 1;
        if (units > kMaxNameLength)
            break;
        if (c < 0x10000 && isMark(c))
            continue;
        if (const Folding* f = c < 0x10000 ? foldingOf(c) : nullptr) {
            // Unused places in `to` hold 0 and are skipped. Each resulting character still goes
            // through put, where it may be dropped or spelled out in turn.
            for (const char32_t d : f->to)
                if (d != 0)
                    put(d);
        } else {
            put(c);
        }
    }
    return folded;
}

// Swaps whole words in both directions, so "st john" becomes "saint john" and the other way round.
// `lastWordWhole` is false while the text may still be being typed: a final "st" could be the
// start of a longer word and is left alone.
std::string swapAbbreviations(std::string_view folded, bool lastWordWhole) {
    static const std::pair<std::string_view, std::string_view> pairs[] = {
        {"st", "saint"}, {"ste", "sainte"}, {"mt", "mount"}, {"ft", "fort"}};
    std::string out;
    out.reserve(folded.size() + 8);
    std::size_t start = 0;
    while (start <= folded.size()) {
        std::size_t end = folded.find(' ', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = folded.size();
        const std::string_view word = folded.substr(start, end - start);
        std::string_view swapped = word;
        if (!last || lastWordWhole) {
            for (const auto& [shortForm, longForm] : pairs) {
                // Compares the original word, not `swapped`, so a word already exchanged is not
                // turned back.
                if (word == shortForm)
                    swapped = longForm;
                else if (word == longForm)
                    swapped = shortForm;
            }
        }
        out += swapped;
        if (last)
            break;
        out += ' ';
        start = end + 1;
    }
    return out;
}

// The whole country name must match after folding, in any of its languages; a beginning is not
// enough.
bool inCountry(const Place& place, std::string_view country) {
    return contains(foldedAll(place.allCountries()), foldForSearch(country));
}

// places_ and entries_ share their positions, and order_ lists those positions in the order of the
// answers. The loops read places_, since the parameter has been moved from by then.
PlaceIndex::PlaceIndex(std::vector<Place> places) : places_(std::move(places)) {
    entries_.reserve(places_.size());
    for (const Place& place : places_)
        entries_.push_back({foldedAll(place.allNames()), foldedAll(place.allCountries())});
    order_.resize(places_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = int(i);
    // Capitals first, then the folded English name, then the folded country. Places equal in all
    // three keep the order of the list.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Entry& ea = entries_[std::size_t(a)];
        const Entry& eb = entries_[std::size_t(b)];
        const bool ca = places_[std::size_t(a)].capital;
        const bool cb = places_[std::size_t(b)].capital;
        if (ca != cb)
            return ca;
        if (const int c = ea.names.front().compare(eb.names.front()); c != 0)
            return c < 0;
        return ea.countries.front().compare(eb.countries.front()) < 0;
    });
}

std::vector<int> PlaceIndex::find(std::string_view query, int limit) const {
    std::vector<int> found;
    if (limit <= 0)
        return found;
    const std::string folded = foldForSearch(query);
    if (folded.empty())
        return found;
    const std::string swapped = swapAbbreviations(folded, false);

    // Each place falls in the first group it matches; walking the tie order group by group gives
    // the answer in order, and the walk stops as soon as it has `limit` places.
    enum Group { NamePrefix, NameWord, NameSubstring, CountryWord, None };
    // A name that begins with the query settles the matter at once; otherwise the best match over
    // all names counts. Countries are tried only when no name matches. For "york", "yorkton" is
    // NamePrefix and "new york" NameWord, while "ork" in "york" is NameSubstring.
    const auto groupFor = [](const Entry& e, const std::string& q) {
        Group best = None;
        for (const std::string& name : e.names) {
            if (startsWith(name, q))
                return NamePrefix;
            if (name.find(q) != std::string::npos)
                best = std::min(best, hasWordStartingWith(name, q) ? NameWord : NameSubstring);
        }
        if (best == None)
            for (const std::string& country : e.countries)
                if (hasWordStartingWith(country, q))
                    return CountryWord;
        return best;
    };
    // The smaller group is the better one, so the order of the enum is the ranking. The second
    // test is spared when swapping changed nothing.
    const auto groupOf = [&](const Entry& e) {
        const Group group = groupFor(e, folded);
        return swapped == folded ? group : std::min(group, groupFor(e, swapped));
    };
    // One pass to sort every place into its group, kept in a small buffer of group numbers.
    std::vector<unsigned char> groups(order_.size());
    // groups[i] belongs to the place at order_[i], not to place i; the walk below depends on the
    // same pairing.
    for (std::size_t i = 0; i < order_.size(); ++i)
        groups[i] = groupOf(entries_[std::size_t(order_[i])]);
    found.reserve(std::min(std::size_t(limit), order_.size()));
    for (int group = NamePrefix; group < None; ++group)
        for (std::size_t i = 0; i < order_.size(); ++i)
            if (groups[i] == group) {
                found.push_back(order_[i]);
                if (int(found.size()) == limit)
                    return found;
            }
    return found;
}

// Unlike find, this wants the whole name, so the last word may be swapped as well: "fort" also
// looks for "ft". All places with that name are returned, in the index's order.
std::vector<int> PlaceIndex::named(std::string_view name) const {
    const std::string folded = foldForSearch(name);
    const std::string swapped = swapAbbreviations(folded, true);
    std::vector<int> found;
    for (const int i : order_) {
        const std::vector<std::string>& names = entries_[std::size_t(i)].names;
        if (contains(names, folded) || contains(names, swapped))
            found.push_back(i);
    }
    return found;
}

namespace {

// The fewest insertions, deletions and replacements that turn one text into the other, with one
// row instead of a full table. After round i, row[j] is the distance between the first i
// characters of `a` and the first j of `b`. "lon" and "lyon" are 1 apart.
int editDistance(const std::u32string& a, const std::u32string& b) {
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The value from the previous round is saved before it is overwritten, because the
            // next column needs it as its diagonal.
            const int above = row[j];
            row[j] =
                std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

std::vector<int> closestPlaces(const PlaceIndex& index, std::string_view name, int limit) {
    // Decoded so that a letter of several bytes counts as one edit.
    const std::u32string folded = decode(foldForSearch(name));
    std::vector<int> close;
    if (folded.empty())
        return close;
    // A third of the length, rounded down, but at least 2: six characters allow 2 edits, twelve
    // allow 4.
    const int allowed = std::max(2, int(folded.size()) / 3);
    std::vector<std::pair<int, int>> near; // distance, place
    for (std::size_t i = 0; i < index.places().size(); ++i) {
        int d = std::numeric_limits<int>::max();
        // A place is as close as the nearest of its names in any language.
        for (const std::string& other : index.places()[i].allNames())
            d = std::min(d, editDistance(folded, decode(foldForSearch(other))));
        if (d <= allowed)
            near.push_back({d, int(i)});
    }
    // Nearest first; places at the same distance stay in list order, not in the capitals-first
    // order of find.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < near.size() && int(i) < limit; ++i)
        close.push_back(near[i].second);
    return close;
}

// Removes Unicode white space, where trimmed knows only the ASCII kind. It steps by whole
// characters, so the cut never splits one, and a broken byte counts as text and is kept. With
// nothing but white space, `first` stays at the size and `last` at 0, which gives the empty
// result.
std::string_view trimmedText(std::string_view utf8) {
    std::size_t first = utf8.size(), last = 0;
    for (std::size_t i = 0, n = 0; i < utf8.size(); i += n)
        if (!isSpace(decodeAt(utf8, i, n))) {
            first = std::min(first, i);
            last = i + n;
        }
    return first < last ? utf8.substr(first, last - first) : std::string_view();
}

} // namespace atlas
