#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QString>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace map {

// A name the map letters: a continent, an ocean or a line, riding on a plate, over the span of
// ages in which the name applies.
struct PlaceName {
    enum class Kind { Continent, Ocean, Line };
    enum class Ink { Dark, Grid };
    enum class Ground { Land, Sea };

    QString model; // the plate model the row is for
    QString text;  // lines separated by '\n'
    // The plate the name travels with and a present-day point on it (degrees), and any other
    // plates carrying the same land. Plate 0: the name stays put on the map view at picture
    // pixel (lon, lat) = (x, y) and is not lettered on the globe.
    int plate = 0;
    std::vector<int> otherPlates;
    double lon = 0, lat = 0;
    // The name applies where youngest < age <= oldest (Ma).
    double youngest = 0, oldest = 0;
    Kind kind = Kind::Continent;
    double size = 7;          // pixel size at the pictures' scale
    double letterSpacing = 0; // extra pixels after each letter, at the pictures' scale
    double angle = 0;         // degrees clockwise
    QString source;           // where the span of ages comes from

    bool bold() const { return kind == Kind::Continent; }
    bool italic() const { return kind == Kind::Ocean; }
    Ink ink() const { return kind == Kind::Line ? Ink::Grid : Ink::Dark; }
    // What the name is lettered over: a band about its letters is kept clear of lines in that
    // colour.
    Ground ground() const { return kind == Kind::Continent ? Ground::Land : Ground::Sea; }
    bool appliesAt(double age) const { return youngest < age && age <= oldest; }
    bool fixedOnMap() const { return plate == 0; }
};

struct PlaceNameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The names table as written in PlaceNames.tsv (see its header): '#' lines are comments.
// Throws PlaceNameError, naming the line, on a row it cannot read.
std::vector<PlaceName> parsePlaceNames(const QByteArray& table);

// The model whose names the map letters unless told otherwise.
inline constexpr char kDefaultNamesModel[] = "matthews2016";

// The names of the continents and oceans for a plate model, in the order they are lettered,
// from the table built into the program.
std::span<const PlaceName> placeNames(const QString& model = QLatin1String(kDefaultNamesModel));

// The name's lettering as outlines in pixels at `scale` times the pictures' size, centred on
// (0, 0) by the middle of the ink across and the height of the capitals down, and turned by the
// name's angle. Liberation Sans, as in the pictures.
QPainterPath letterName(const PlaceName& name, double scale);

} // namespace map
