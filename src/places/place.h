#pragma once

#include <QByteArrayView>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

namespace places {

// A named place on the present-day Earth.
struct Place {
    QString name;
    QString country;
    double lat = 0; // degrees north
    double lon = 0; // degrees east
    bool capital = false;
    // Where the coordinates come from: the time-zone database, or our own table.
    bool fromTzdata = false;
};

// A list of places that cannot be read: the message names the line and what is wrong with it.
class PlaceListError : public std::runtime_error {
public:
    explicit PlaceListError(const std::string& what) : std::runtime_error(what) {}
};

// Reads the tab-separated list: name, country, latitude, longitude, kind (capital or city),
// source (tzdata or added). Lines starting with '#' are comments. Throws PlaceListError for a
// line with the wrong number of fields, a coordinate that is not a number or out of range, or
// an unknown kind or source.
std::vector<Place> parsePlaces(QByteArrayView tsv);

// The list built into the program, read on the first call.
const std::vector<Place>& builtInPlaces();

} // namespace places
