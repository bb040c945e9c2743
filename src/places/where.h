#pragma once

#include "drift/model.h"
#include "places/placeindex.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace places {

// The answer to "where was this place then?", for the command line.
struct WhereAnswer {
    // "LAT LON" in decimal degrees, north and east positive, two decimals; empty on error.
    QString line;
    // What went wrong, in words for the user; empty on success.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Up to `limit` places whose names are closest to `name`, which the search finds nothing for:
// a few letters away from it, the nearest first ("Lodnon" gives London).
std::vector<int> closestPlaces(const PlaceIndex& index, QStringView name, int limit);

// The ages the command line accepts, in million years.
inline constexpr double kWhereOldestAge = 410;

// Where the built-in place `name` was `age` million years ago. The name is compared as searches
// compare it (accents and case aside); a name several countries share takes its country after
// a comma ("Kingston, Jamaica"). Errors: an unknown place (with the closest names), a name
// several countries share, an age outside 0..410, a place off the model's coastlines, a place
// whose land the model does not place at that age.
// `oldest`: the model's published span, the oldest age answered.
WhereAnswer where(const drift::Model& model, QStringView name, double age,
                  double oldest = kWhereOldestAge);
// The same among the places of `index`.
WhereAnswer where(const drift::Model& model, const PlaceIndex& index, QStringView name, double age,
                  double oldest = kWhereOldestAge);

} // namespace places
