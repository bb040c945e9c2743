/*
 * Places a Hammer map in a target box and converts between degrees, target points and the pixels
 * of the pictures. The constructor settles one frame_ from the box and the fit, and the
 * projection, its inverse, the outline, the Equator and the hit tests all read it, so they agree
 * with one another. Lengths given in picture pixels are brought to the target by scale(), the
 * ratio of frame_ to a default MapFrame.
 */
#include "Hammer.h"
#include "Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frame {

using drift::GeoPoint;
using drift::MapFrame;

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
} // namespace

MapFrame CutHammer::frameFor(const Box& target, Viewpoint::Fit fit) {
    if (fit == Viewpoint::Fit::Outline) {
        // The outline as large as fits, with room for its ink.
        const double margin = std::max(1.0, std::min(target.width, target.height) / 200);
        return MapFrame::fitted(shrunk(target, margin));
    }
    // The smaller ratio lets the whole picture fit, and the slack is split evenly: a box twice the
    // picture's width and three times its height gives k = 2, with half a picture height free
    // above and below.
    const double k = std::min(target.width / MapFrame::kWidth, target.height / MapFrame::kHeight);
    const Point centre = target.centre();
    const Point origin{centre.x - k * MapFrame::kWidth / 2, centre.y - k * MapFrame::kHeight / 2};
    MapFrame frame = MapFrame().scaled(k);
    frame.centreX += origin.x;
    frame.equatorY += origin.y;
    return frame;
}

CutHammer::CutHammer(const Box& target, const Viewpoint& view)
    : MeridianMap(view.centreLon), target_(target), frame_(frameFor(target, view.fit)) {}

double CutHammer::scale() const {
    return frame_.halfHeight / MapFrame().halfHeight;
}

Point CutHammer::flat(double lonDeg, double latDeg) const {
    return frame_.project(lonDeg, latDeg);
}

Point CutHammer::flatTurned(drift::Vec3 turned) const {
    return hammer::projectTurned(frame_, turned);
}

std::optional<GeoPoint> CutHammer::flatInverse(Point point) const {
    // Written as a negation so that a NaN height is turned away along with zero, before the
    // divisions.
    if (!(frame_.halfHeight > 0))
        return std::nullopt;
    // The inverse Hammer projection, on the map's unit where the globe fills x^2/4 + y^2 <= 1.
    const double x = (point.x - frame_.centreX) / frame_.halfHeight * std::numbers::sqrt2;
    const double y = (frame_.equatorY - point.y) / frame_.halfHeight * std::numbers::sqrt2;
    // Rounding at the rim could push the root or the arcsine out of range, hence the limits. At
    // the north pole x = 0 and y = sqrt(2), so z = sqrt(1/2), z * y = 1 and the latitude is 90.
    const double z = std::sqrt(std::max(0.0, 1 - x * x / 16 - y * y / 4));
    return GeoPoint{2 * std::atan2(z * x, 2 * (2 * z * z - 1)) / kDeg,
                    std::asin(std::clamp(z * y, -1.0, 1.0)) / kDeg};
}

bool CutHammer::shows(Point point) const {
    return frame_.contains(point);
}

Path CutHammer::outline() const {
    return frame_.outline();
}

bool CutHammer::holds(const Box& box) const {
    // The frame is convex: a box lies in it when its corners do.
    return frame_.contains({box.left(), box.top()}) && frame_.contains({box.right(), box.top()}) &&
           frame_.contains({box.left(), box.bottom()}) &&
           frame_.contains({box.right(), box.bottom()});
}

Path CutHammer::equatorLine() const {
    Path line;
    line.moveTo(frame_.leftEdge(), frame_.equatorY);
    line.lineTo(frame_.rightEdge(), frame_.equatorY);
    return line;
}

std::optional<Box> CutHammer::equatorBand(double width) const {
    // One band of rows, so that it stays solid.
    return Box{frame_.leftEdge(), frame_.equatorY - width / 2,
               frame_.rightEdge() - frame_.leftEdge(), width};
}

// Offsets are taken from the centre and the Equator, which both frames share: at scale 2, a pixel
// 10 right of the pictures' centre lands 20 right of this one's.
std::optional<Point> CutHammer::fromPicture(Point picturePixel) const {
    const double k = scale();
    const MapFrame pictures;
    return Point{frame_.centreX + (picturePixel.x - pictures.centreX) * k,
                 frame_.equatorY + (picturePixel.y - pictures.equatorY) * k};
}

// Both distances are picture pixels below the south pole. At scale 2, 5 to 25 becomes 10 to 50; if
// the target ends 30 below the pole, the height is cut to 20, and to zero when it ends above the
// top.
std::optional<Box> CutHammer::captionRoom(double from, double to) const {
    const double k = scale();
    const double top = frame_.southPoleY() + from * k;
    const double bottom = std::min(target_.bottom(), frame_.southPoleY() + to * k);
    return Box{frame_.leftEdge(), top, frame_.rightEdge() - frame_.leftEdge(),
               std::max(0.0, bottom - top)};
}

} // namespace frame
