#include "places/placeindex.h"

#include <algorithm>
#include <utility>

namespace places {

namespace {

// Letters that NFD leaves whole, as plain Latin.
QStringView spelledOut(char16_t c) {
    switch (c) {
    case u'ø':
        return u"o";
    case u'ł':
        return u"l";
    case u'đ':
        return u"d";
    case u'ß':
        return u"ss";
    case u'æ':
        return u"ae";
    case u'œ':
        return u"oe";
    case u'ı':
        return u"i";
    case u'þ':
        return u"th";
    default:
        return {};
    }
}

bool dropped(QChar c) {
    switch (c.unicode()) {
    case u'\'':
    case u'.':
    case u'\u2019': // right single quotation mark
    case u'\u02BB': // turned comma (the okina)
    case u'\u02BC': // modifier letter apostrophe
        return true;
    default:
        return c.isMark();
    }
}

bool isWordStart(QStringView folded, qsizetype at) {
    if (at == 0)
        return true;
    const QChar before = folded[at - 1];
    return before == u' ' || before == u'-' || before == u'(' || before == u'/';
}

bool hasWordStartingWith(QStringView folded, QStringView query) {
    for (qsizetype at = folded.indexOf(query); at >= 0; at = folded.indexOf(query, at + 1))
        if (isWordStart(folded, at))
            return true;
    return false;
}

} // namespace

QString foldForSearch(QStringView text) {
    // Marks are dropped before the text is decomposed as well as after: decomposing sorts each
    // run of marks, in time that grows with the square of the run, and none of them is kept.
    QString bases;
    const QStringView cut = text.left(kMaxNameLength);
    bases.reserve(cut.size());
    for (const QChar c : cut)
        if (!c.isMark())
            bases += c;
    const QString decomposed = bases.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (dropped(c))
            continue;
        const QChar lower = c.toCaseFolded();
        const QStringView plain = spelledOut(lower.unicode());
        if (!plain.isEmpty())
            folded += plain;
        else
            folded += lower;
    }
    return folded.simplified();
}

QString swapAbbreviations(QStringView folded, bool lastWordWhole) {
    static const std::pair<QStringView, QStringView> pairs[] = {
        {u"st", u"saint"}, {u"ste", u"sainte"}, {u"mt", u"mount"}, {u"ft", u"fort"}};
    QString out;
    out.reserve(folded.size() + 8);
    qsizetype start = 0;
    while (start <= folded.size()) {
        qsizetype end = folded.indexOf(u' ', start);
        const bool last = end < 0;
        if (last)
            end = folded.size();
        const QStringView word = folded.mid(start, end - start);
        QStringView swapped = word;
        if (!last || lastWordWhole) {
            for (const auto& [shortForm, longForm] : pairs) {
                if (word == shortForm)
                    swapped = longForm;
                else if (word == longForm)
                    swapped = shortForm;
            }
        }
        out += swapped;
        if (last)
            break;
        out += u' ';
        start = end + 1;
    }
    return out;
}

namespace {

QStringList foldedAll(const QStringList& names) {
    QStringList folded;
    for (const QString& name : names)
        if (const QString f = foldForSearch(name); !folded.contains(f))
            folded.append(f);
    return folded;
}

} // namespace

bool inCountry(const Place& place, QStringView country) {
    return foldedAll(place.allCountries()).contains(foldForSearch(country));
}

PlaceIndex::PlaceIndex(const std::vector<Place>& places) : places_(&places) {
    entries_.reserve(places.size());
    for (const Place& place : places)
        entries_.push_back({foldedAll(place.allNames()), foldedAll(place.allCountries())});
    order_.resize(places.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = int(i);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Entry& ea = entries_[std::size_t(a)];
        const Entry& eb = entries_[std::size_t(b)];
        const bool ca = places[std::size_t(a)].capital;
        const bool cb = places[std::size_t(b)].capital;
        if (ca != cb)
            return ca;
        if (const int c = QStringView(ea.names.front()).compare(eb.names.front()); c != 0)
            return c < 0;
        return QStringView(ea.countries.front()).compare(eb.countries.front()) < 0;
    });
}

const PlaceIndex& PlaceIndex::builtIn() {
    static const PlaceIndex index(builtInPlaces());
    return index;
}

std::vector<int> PlaceIndex::find(QStringView query, int limit) const {
    std::vector<int> found;
    if (limit <= 0)
        return found;
    const QString folded = foldForSearch(query);
    if (folded.isEmpty())
        return found;
    const QString swapped = swapAbbreviations(folded, false);

    // Each place falls in the first group it matches; walking the tie order group by group gives
    // the answer in order, and the walk stops as soon as it has `limit` places.
    enum Group { NamePrefix, NameWord, NameSubstring, CountryWord, None };
    const auto groupFor = [](const Entry& e, const QString& q) {
        Group best = None;
        for (const QString& name : e.names) {
            if (name.startsWith(q))
                return NamePrefix;
            if (name.contains(q))
                best = std::min(best, hasWordStartingWith(name, q) ? NameWord : NameSubstring);
        }
        if (best == None)
            for (const QString& country : e.countries)
                if (hasWordStartingWith(country, q))
                    return CountryWord;
        return best;
    };
    const auto groupOf = [&](const Entry& e) {
        const Group group = groupFor(e, folded);
        return swapped == folded ? group : std::min(group, groupFor(e, swapped));
    };
    // One pass to sort every place into its group, kept in a small buffer of group numbers.
    std::vector<unsigned char> groups(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        groups[i] = groupOf(entries_[std::size_t(order_[i])]);
    found.reserve(std::size_t(std::min<qsizetype>(limit, qsizetype(order_.size()))));
    for (int group = NamePrefix; group < None; ++group)
        for (std::size_t i = 0; i < order_.size(); ++i)
            if (groups[i] == group) {
                found.push_back(order_[i]);
                if (int(found.size()) == limit)
                    return found;
            }
    return found;
}

std::vector<int> PlaceIndex::named(QStringView name) const {
    const QString folded = foldForSearch(name);
    const QString swapped = swapAbbreviations(folded, true);
    std::vector<int> found;
    for (const int i : order_) {
        const QStringList& names = entries_[std::size_t(i)].names;
        if (names.contains(folded) || names.contains(swapped))
            found.push_back(i);
    }
    return found;
}

} // namespace places
