#pragma once

#include <QPainterPath>
#include <QPointF>

namespace mapgen {

// The Hammer projection on the unit of this program: the whole globe fills the ellipse
// x^2/4 + y^2 <= 1, north up, longitude 0 in the middle. Angles in degrees.
QPointF hammer(double lonDeg, double latDeg);

// Where the map lies in the 309 x 250 picture. Coordinates are picture pixels with (0, 0) the
// top-left corner of the top-left pixel, so the centre of pixel (c, r) is (c + 0.5, r + 0.5).
struct MapFrame {
    static constexpr int kWidth = 309;
    static constexpr int kHeight = 250;

    // The centre of pixel column 155 and of pixel row 108, where the Equator runs.
    double centreX = 155.5;
    double equatorY = 108.5;
    // Pole to Equator; the uncut ellipse is twice as wide as high.
    double halfHeight = 97;
    // Centre to each straight cut edge: the edges run through the centres of columns 16 and 294.
    double halfCut = 139;

    double leftEdge() const { return centreX - halfCut; }
    double rightEdge() const { return centreX + halfCut; }
    double northPoleY() const { return equatorY - halfHeight; }
    double southPoleY() const { return equatorY + halfHeight; }

    // `lonDeg` is taken relative to the map's centre meridian, in -180..180.
    QPointF project(double lonDeg, double latDeg) const;

    // True where the uncut ellipse lies within the cut edges.
    bool contains(QPointF p) const;

    // The closed boundary: arched top and bottom on the ellipse, straight sides at the cut edges.
    QPainterPath outline() const;

    // Height above the Equator, in pixels, where the cut edges meet the ellipse.
    double cutEdgeHalfLength() const;
};

} // namespace mapgen
