#pragma once

#include "rotation.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace drift {

using Ring = std::vector<GeoPoint>;

// An exterior ring followed by its holes.
struct Polygon {
    std::vector<Ring> rings;
};

// One present-day coastline feature of the plate model.
struct Feature {
    int plate = 0;
    double fromAge = 0; // appearance age in Ma; infinite for a feature that always existed
    QString name;
    std::vector<Polygon> polygons;

    // A feature exists from its appearance age on, towards the present.
    bool existsAt(double age) const { return !(fromAge < age); }
};

// Reads a GeoJSON FeatureCollection of Polygon and MultiPolygon features carrying PLATEID1 and
// FROMAGE. Throws ModelError for anything else.
std::vector<Feature> parseCoastlines(const QByteArray& json);
std::vector<Feature> loadCoastlines(const QString& path);

} // namespace drift
