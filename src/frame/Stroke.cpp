/*
 * Turns lines into areas the scan converter can fill. stroke() hands each line of two or more
 * points to strokeLine, which makes a Step of each segment that has a length, then emits a
 * quadrilateral per step and a bevel where neighbours turn, through addPolygon so that they wind
 * alike. appendRings flattens a path into point and end lists.
 */
#include "Stroke.h"

#include <cmath>
#include <span>

namespace frame {

using drift::Path;
using drift::Point;

namespace {

struct Step {
    Point from, to;
    Point normal; // half the width across the step, to its left as y grows down
};

// Twice the area, by the shoelace sum; addPolygon needs the sign alone. The square (0, 0), (1, 0),
// (1, 1), (0, 1) gives 2, so it is emitted backwards.
double signedArea(std::span<const Point> ring) {
    double a = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        a += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return a;
}

// A polygon into the path, turned so that its signed area is not positive: every polygon of the
// stroke the same way round.
void addPolygon(Path& out, std::initializer_list<Point> corners) {
    const std::span<const Point> ring(corners.begin(), corners.size());
    if (signedArea(ring) > 0) {
        out.moveTo(ring.back());
        for (std::size_t k = ring.size() - 1; k-- > 0;)
            out.lineTo(ring[k]);
    } else {
        out.moveTo(ring.front());
        for (std::size_t k = 1; k < ring.size(); ++k)
            out.lineTo(ring[k]);
    }
    out.close();
}

Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

// At a turn of 0 the line runs straight on or doubles back, and no wedge is added. Going right and
// then down through (10, 0) with half 1 gives the corners (10, 0), (10, -1), (11, 0).
void bevel(Path& out, const Step& a, const Step& b) {
    const double dx1 = a.to.x - a.from.x, dy1 = a.to.y - a.from.y;
    const double dx2 = b.to.x - b.from.x, dy2 = b.to.y - b.from.y;
    const double turn = dx1 * dy2 - dy1 * dx2;
    if (turn == 0)
        return;
    const Point at = a.to;
    // The outer side of the corner is the one the line turns away from.
    if (turn > 0)
        addPolygon(out, {at, minus(at, a.normal), minus(at, b.normal)});
    else
        addPolygon(out, {at, plus(at, a.normal), plus(at, b.normal)});
}

void strokeLine(Path& out, std::span<const Point> points, bool closed, double half, Cap cap) {
    std::vector<Step> steps;
    const std::size_t n = points.size();
    // Needs two points or more, which stroke() sees to: for none, n - 1 would wrap round.
    const std::size_t count = closed ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // Repeated points have no direction and are dropped, so the steps on either side meet
        // directly.
        if (!(length > 0))
            continue;
        steps.push_back({a, b, {-dy / length * half, dx / length * half}});
    }
    if (steps.empty())
        return;
    if (!closed && cap == Cap::Square) {
        // Carried on by half the width at both ends.
        Step& first = steps.front();
        // The normal turned a quarter is half the width along the step: from (0, 0) to (10, 0)
        // with half 1 the normal is (0, 1), and the ends move to (-1, 0) and (11, 0).
        first.from = {first.from.x - first.normal.y, first.from.y + first.normal.x};
        Step& last = steps.back();
        last.to = {last.to.x + last.normal.y, last.to.y - last.normal.x};
    }
    for (const Step& s : steps)
        addPolygon(out, {plus(s.from, s.normal), plus(s.to, s.normal), minus(s.to, s.normal),
                         minus(s.from, s.normal)});
    for (std::size_t i = 1; i < steps.size(); ++i)
        bevel(out, steps[i - 1], steps[i]);
    if (closed && steps.size() > 1)
        bevel(out, steps.back(), steps.front());
}

} // namespace

Path stroke(const Path& path, double width, Cap cap) {
    Path out;
    if (!(width > 0))
        return out;
    for (std::size_t i = 0; i < path.lineCount(); ++i) {
        const Path::Line line = path.line(i);
        if (line.points.size() > 1)
            strokeLine(out, line.points, line.closed, width / 2, cap);
    }
    return out;
}

void appendRings(const Path& path, std::vector<raster::Point>& points,
                 std::vector<std::size_t>& ends) {
    for (std::size_t i = 0; i < path.lineCount(); ++i) {
        const Path::Line line = path.line(i);
        if (line.points.size() < 3)
            continue;
        for (const Point& p : line.points)
            points.push_back({p.x, p.y});
        // Each end counts from the start of points, earlier rings included: two triangles give 3
        // and 6.
        ends.push_back(points.size());
    }
}

} // namespace frame
