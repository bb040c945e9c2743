#include "places/placeindex.h"

namespace places {

namespace {

std::vector<atlas::Place> plainPlaces(const std::vector<Place>& places) {
    std::vector<atlas::Place> out;
    out.reserve(places.size());
    for (const Place& place : places)
        out.push_back(toPlain(place));
    return out;
}

std::string utf8(QStringView text) {
    return text.toUtf8().toStdString();
}

} // namespace

QString foldForSearch(QStringView text) {
    return QString::fromStdString(atlas::foldForSearch(utf8(text)));
}

QString swapAbbreviations(QStringView folded, bool lastWordWhole) {
    return QString::fromStdString(atlas::swapAbbreviations(utf8(folded), lastWordWhole));
}

bool inCountry(const Place& place, QStringView country) {
    return atlas::inCountry(toPlain(place), utf8(country));
}

PlaceIndex::PlaceIndex(const std::vector<Place>& places)
    : places_(&places), plain_(plainPlaces(places)) {}

const PlaceIndex& PlaceIndex::builtIn() {
    static const PlaceIndex index(builtInPlaces());
    return index;
}

std::vector<int> PlaceIndex::find(QStringView query, int limit) const {
    return plain_.find(utf8(query), limit);
}

std::vector<int> PlaceIndex::named(QStringView name) const {
    return plain_.named(utf8(name));
}

} // namespace places
