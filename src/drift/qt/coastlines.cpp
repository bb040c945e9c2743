#include "io.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <stdexcept>
#include <string>

namespace drift {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw ModelError("coastline file: " + what);
}

Ring readRing(const QJsonArray& coords) {
    Ring ring;
    ring.reserve(static_cast<size_t>(coords.size()));
    for (const QJsonValue& v : coords) {
        const QJsonArray pt = v.toArray();
        if (pt.size() < 2 || !pt[0].isDouble() || !pt[1].isDouble())
            fail("a position is not [lon, lat]");
        ring.push_back({pt[0].toDouble(), pt[1].toDouble()});
    }
    if (ring.size() < 4)
        fail("a ring has fewer than four positions");
    return ring;
}

Polygon readPolygon(const QJsonArray& rings) {
    Polygon poly;
    for (const QJsonValue& r : rings)
        poly.rings.push_back(readRing(r.toArray()));
    if (poly.rings.empty())
        fail("a polygon has no rings");
    return poly;
}

} // namespace

std::vector<Feature> parseCoastlines(const QByteArray& json) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (doc.isNull())
        fail(err.errorString().toStdString());
    const QJsonObject root = doc.object();
    if (root.value("type").toString() != "FeatureCollection")
        fail("not a FeatureCollection");
    std::vector<Feature> features;
    for (const QJsonValue& fv : root.value("features").toArray()) {
        const QJsonObject f = fv.toObject();
        const QJsonObject props = f.value("properties").toObject();
        const QJsonObject geom = f.value("geometry").toObject();
        const QJsonValue fromAge = props.value("FROMAGE");
        if (!props.value("PLATEID1").isDouble() || !(fromAge.isDouble() || fromAge.isUndefined()))
            fail("a feature lacks PLATEID1 or has a FROMAGE that is not a number");
        Feature feature;
        feature.plate = props.value("PLATEID1").toInt();
        // The conversion from GPML leaves FROMAGE out for "distant past".
        feature.fromAge =
            fromAge.isUndefined() ? std::numeric_limits<double>::infinity() : fromAge.toDouble();
        feature.name = props.value("NAME").toString().toStdString();
        const QString type = geom.value("type").toString();
        const QJsonArray coords = geom.value("coordinates").toArray();
        if (type == "Polygon") {
            feature.polygons.push_back(readPolygon(coords));
        } else if (type == "MultiPolygon") {
            for (const QJsonValue& p : coords)
                feature.polygons.push_back(readPolygon(p.toArray()));
        } else {
            fail("unsupported geometry type " + type.toStdString());
        }
        features.push_back(std::move(feature));
    }
    return features;
}

std::vector<Feature> loadCoastlines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read " + path.toStdString());
    return parseCoastlines(file.readAll());
}

} // namespace drift
