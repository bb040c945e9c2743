#pragma once

// "Where was this place then?": a place of the list by its name, and where its plate carried it
// at an age, as data; the shells put the answer and its errors in words.

#include "atlas/search.h"

#include "drift/model.h"

#include <string>
#include <string_view>
#include <vector>

namespace atlas {

// The ages asked about by default, in million years.
inline constexpr double kWhereOldestAge = 410;

struct WhereAnswer {
    enum class Status {
        Placed,       // `at` holds where the place was
        BadAge,       // the age is outside 0..oldest
        Unknown,      // no place has that name; `places` holds the closest names
        Ambiguous,    // places in several countries share the name; `places` holds them
        AtSea,        // the place lies off the model's present-day coastlines
        NotPlaced,    // the model does not place the place's land at that age
        NotYetFormed, // the model places the place's land only from a later age
    };
    Status status = Status::Unknown;
    drift::GeoPoint at;
    // The place found, a position in the index's places, or -1.
    int place = -1;
    std::vector<int> places;
    // The name as asked (white space trimmed), and the place's part of it (before a comma that
    // names the country, where there is one).
    std::string name;
    std::string placeName;

    bool ok() const { return status == Status::Placed; }
    // "LAT LON" in decimal degrees, north and east positive, two decimals; empty unless placed.
    std::string line() const;
};

// Where the place `name` was `age` million years ago. The name is compared as searches compare
// it (accents and case aside); a name several countries share takes its country after a comma
// ("Kingston, Jamaica"). `oldest`: the model's published span, the oldest age answered.
WhereAnswer where(const drift::Model& model, const PlaceIndex& index, std::string_view name,
                  double age, double oldest = kWhereOldestAge);

// How many closest names an unknown name is answered with.
inline constexpr int kWhereSuggestions = 5;

} // namespace atlas
