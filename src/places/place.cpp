#include "places/place.h"

#include <QFile>
#include <QList>

#include <cmath>

namespace places {

namespace {

double coordinate(QByteArrayView field, double limit, int line, const char* what) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        throw PlaceListError("line " + std::to_string(line) + ": " + what + " '" +
                             field.toByteArray().toStdString() + "' is not a number within ±" +
                             std::to_string(int(limit)));
    return value;
}

} // namespace

std::vector<Place> parsePlaces(QByteArrayView tsv) {
    std::vector<Place> places;
    int lineNumber = 0;
    for (const QByteArrayView line : QByteArrayView(tsv).toByteArray().split('\n')) {
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.toByteArray().split('\t');
        if (fields.size() != 6)
            throw PlaceListError("line " + std::to_string(lineNumber) + ": " +
                                 std::to_string(fields.size()) + " fields where 6 are expected");
        Place place;
        place.name = QString::fromUtf8(fields[0].trimmed());
        place.country = QString::fromUtf8(fields[1].trimmed());
        if (place.name.isEmpty() || place.country.isEmpty())
            throw PlaceListError("line " + std::to_string(lineNumber) +
                                 ": a place needs a name and a country");
        place.lat = coordinate(fields[2], 90, lineNumber, "latitude");
        place.lon = coordinate(fields[3], 180, lineNumber, "longitude");
        const QByteArray kind = fields[4].trimmed();
        const QByteArray source = fields[5].trimmed();
        if (kind != "capital" && kind != "city")
            throw PlaceListError("line " + std::to_string(lineNumber) + ": kind '" +
                                 kind.toStdString() + "' is neither capital nor city");
        if (source != "tzdata" && source != "added")
            throw PlaceListError("line " + std::to_string(lineNumber) + ": source '" +
                                 source.toStdString() + "' is neither tzdata nor added");
        place.capital = kind == "capital";
        place.fromTzdata = source == "tzdata";
        places.push_back(std::move(place));
    }
    return places;
}

const std::vector<Place>& builtInPlaces() {
    static const std::vector<Place> list = [] {
        QFile file(QStringLiteral(":/places/places.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw PlaceListError("this build carries no list of places");
        return parsePlaces(file.readAll());
    }();
    return list;
}

} // namespace places
