#pragma once

#include "atlas/places.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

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
    // The place's and its country's names in another language, where they differ from the
    // English ones: the language's code ("de"), the name shown first, then others it is known by.
    struct Names {
        QString language;
        QStringList names;
        QStringList countries;
    };
    std::vector<Names> translated = {};

    // The name and the country in the language of the default locale (QLocale()), or in English
    // where that language has none of its own.
    QString localName() const;
    QString localCountry() const;
    // Every name the place and its country are known by, English first.
    QStringList allNames() const;
    QStringList allCountries() const;
};

// A list of places that cannot be read: the message names the line and what is wrong with it.
using atlas::PlaceListError;

// Reads the tab-separated list: name, country, latitude, longitude, kind (capital or city),
// source (tzdata or added), then, for each language the heading line ("# name<TAB>country...")
// names as "name:LL" and "country:LL", the place's and its country's names in that language,
// several separated by "|", empty where the English one stands. Lines starting with '#' are
// comments. Throws PlaceListError for a line with the wrong number of fields, a coordinate that
// is not a number or out of range, an unknown kind or source, or a heading that names columns
// other than these.
std::vector<Place> parsePlaces(QByteArrayView tsv);

// The same place in the engine's plain form, and back.
atlas::Place toPlain(const Place& place);
Place fromPlain(const atlas::Place& place);

// The list built into the program, read on the first call.
const std::vector<Place>& builtInPlaces();

} // namespace places
