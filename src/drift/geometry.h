#pragma once

#include "coastlines.h"
#include "projection.h"
#include "shapes.h"

#include <span>
#include <vector>

namespace drift {

// Wraps a longitude into [-180, 180).
double wrapLongitude(double lonDeg);

// A ring in map longitudes (relative to the centre meridian, -180..180) is cut where it crosses
// the antimeridian, the arched edge of the map. The pieces are closed rings in -180..180; a ring
// that goes round a pole is closed along the map edge over that pole.
std::vector<Ring> splitRingForFill(std::span<const GeoPoint> ring);

// The same ring as open polylines that stop at the antimeridian, for stroking the coastline.
std::vector<Ring> splitRingForStroke(std::span<const GeoPoint> ring);

// Projects a piece made by the functions above. Long steps are divided so that the straight
// lines between projected points follow the curves of the projection.
Path projectPiece(const MapFrame& frame, const Ring& piece, bool closed);

// The lines of a map's graticule every `stepDeg` degrees, in map longitudes (so they keep their
// places whatever the centre meridian), a point every degree: the meridians from pole to pole,
// then the parallels from edge to edge, without the Equator, which maps draw on their own. None
// for a step of 0 or less. Each map projects them as pieces, open, in this order.
std::vector<Ring> graticuleLines(int stepDeg);

// The meridians and parallels every `stepDeg` degrees on a map (graticuleLines) projected.
Path mapGraticule(const MapFrame& frame, int stepDeg = 30);

// Whether `p` lies in the smaller of the two regions a closed ring of unit vectors parts the
// sphere into: the land of a coastline ring, for any coastline smaller than a hemisphere. The
// ring may repeat its first point at the end.
bool ringContains(std::span<const Vec3> ring, Vec3 p);

} // namespace drift
