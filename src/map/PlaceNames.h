#pragma once

#include <QPainterPath>

#include <span>

namespace map {

// A name the map letters: a continent or an ocean, riding on a plate, over the span of ages in
// which the name applies.
struct PlaceName {
    enum class Ink { Dark, Grid };
    enum class Ground { Land, Sea };

    const char* text; // lines separated by '\n'
    // The plate the name travels with and a present-day point on it (degrees). Plate 0: the name
    // stays put on the map view at picture pixel (lon, lat) = (x, y) and is not lettered on the
    // globe.
    int plate;
    double lon, lat;
    // The name applies where youngest < age <= oldest (Ma).
    double youngest, oldest;
    double size;          // pixel size at the pictures' scale
    double letterSpacing; // extra pixels after each letter, at the pictures' scale
    double angle;         // degrees clockwise
    bool bold;
    bool italic;
    Ink ink;
    // What the name is lettered over: a band about its letters is kept clear of lines in that
    // colour.
    Ground ground;

    bool appliesAt(double age) const { return youngest < age && age <= oldest; }
    bool fixedOnMap() const { return plate == 0; }
};

// The names of the continents and oceans, in the order they are lettered.
std::span<const PlaceName> placeNames();

// The name's lettering as outlines in pixels at `scale` times the pictures' size, centred on
// (0, 0) by the middle of the ink across and the height of the capitals down, and turned by the
// name's angle. Liberation Sans, as in the pictures.
QPainterPath letterName(const PlaceName& name, double scale);

} // namespace map
