#include "Raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace raster {

namespace {

bool drawable(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxCoordinate &&
           std::abs(p.y) <= kMaxCoordinate;
}

// floor and ceil of a number known to be at least 0 and well within an int's range, without
// the library's calls.
int floorOfPositive(double v) {
    return int(v);
}
int ceilOfPositive(double v) {
    const int c = int(v);
    return double(c) < v ? c + 1 : c;
}

// Each of the four bytes of `x` times `a` / 255, rounded, two bytes at a time.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t rb = (x & 0x00ff00ffu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((x >> 8) & 0x00ff00ffu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return ag | rb;
}

std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    return src + byteMul(dst, 255u - (src >> 24));
}

} // namespace

std::uint32_t blend(std::uint32_t dst, std::uint32_t colour, unsigned alpha) {
    if (alpha == 0)
        return dst;
    return over(dst, alpha >= 255 ? colour : byteMul(colour, alpha));
}

// ---------------------------------------------------------------------------------------------
// The scene

void Scene::reset(int width, int height, int firstRow, int endRow) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    firstRow_ = std::clamp(firstRow, 0, height_);
    endRow_ = endRow < 0 ? height_ : std::clamp(endRow, firstRow_, height_);
    skipped_ = 0;
    itemCount_ = 0;
}

std::size_t Scene::edgeCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < itemCount_; ++i)
        n += items_[i].edges.size();
    return n;
}

std::size_t Scene::edgesInBand(int band) const {
    std::size_t n = 0;
    if (band < 0 || band >= bandCount())
        return 0;
    for (std::size_t i = 0; i < itemCount_; ++i)
        n += items_[i].bandStart[std::size_t(band) + 1] - items_[i].bandStart[std::size_t(band)];
    return n;
}

Scene::Item& Scene::newItem(FillRule rule, const Paint& paint) {
    if (itemCount_ == items_.size())
        items_.emplace_back();
    Item& item = items_[itemCount_++];
    item.rule = rule;
    item.edgeKind = Edges::Smooth;
    item.paint = paint;
    item.edges.clear();
    return item;
}

bool Scene::ringIsDrawable(std::span<const Point> ring) {
    if (std::all_of(ring.begin(), ring.end(), drawable))
        return true;
    ++skipped_;
    return false;
}

inline void Scene::addEdge(Item& item, Point a, Point b) {
    // A level edge, or one wholly above, below or to the right of the canvas, adds nothing to a
    // pixel of it; one wholly to its left still covers the rows it crosses.
    // (Points are checked before they come here; a point made from them that is not a number
    // is left out rather than drawn.)
    if (!std::isfinite(a.x + a.y + b.x + b.y))
        return;
    if (a.y == b.y || (a.y <= firstRow_ && b.y <= firstRow_) ||
        (a.y >= endRow_ && b.y >= endRow_) || (a.x >= width_ && b.x >= width_))
        return;
    if (a.y < b.y)
        item.edges.push_back({a.x, a.y, b.x, b.y, -1.0f});
    else
        item.edges.push_back({b.x, b.y, a.x, a.y, 1.0f});
}

void Scene::sortIntoBands(Item& item) {
    const int bands = bandCount();
    item.bandStart.assign(std::size_t(bands) + 1, 0);
    // Each edge's first and last band, worked out once: the rows it crosses, clamped to the
    // canvas (its ends are finite; a row index is the integer part of a height in 0..height).
    bandRange_.resize(item.edges.size());
    const double height = double(height_);
    for (std::size_t i = 0; i < item.edges.size(); ++i) {
        const Edge& e = item.edges[i];
        const double top = std::clamp(e.y0, 0.0, height);
        const double bottom = std::clamp(e.y1, 0.0, height);
        const int below = int(bottom); // ceil(bottom) - 1, for a bottom that is not a whole row
        const int lastRow = std::max(double(below) < bottom ? below : below - 1, 0);
        const int first = std::min(int(top) / kBandRows, bands - 1);
        const int last = std::min(lastRow / kBandRows, bands - 1);
        bandRange_[i] = {first, last};
        if (first == last)
            ++item.bandStart[std::size_t(first) + 1];
        else
            for (int b = first; b <= last; ++b)
                ++item.bandStart[std::size_t(b) + 1];
    }
    for (int b = 0; b < bands; ++b)
        item.bandStart[std::size_t(b) + 1] += item.bandStart[std::size_t(b)];
    item.bandEdges.resize(item.bandStart.back());
    std::vector<std::uint32_t>& cursor = item.bandStart; // filled from the start of each band
    for (std::uint32_t i = 0; i < std::uint32_t(item.edges.size()); ++i) {
        const auto [first, last] = bandRange_[i];
        for (int b = first; b <= last; ++b)
            item.bandEdges[cursor[std::size_t(b)]++] = i;
    }
    // Each band's start moved to the next's: shift back.
    for (int b = bands; b > 0; --b)
        cursor[std::size_t(b)] = cursor[std::size_t(b) - 1];
    cursor[0] = 0;
}

bool Scene::fill(Rings rings, FillRule rule, const Paint& paint, Edges edges) {
    if (paint.usesPicture &&
        (!paint.picture.pixels || paint.picture.width < width_ || paint.picture.height < height_))
        return false;
    Item& item = newItem(rule, paint);
    item.edgeKind = edges;
    item.edges.reserve(rings.points.size());
    std::size_t from = 0;
    for (const std::size_t end : rings.ends) {
        if (end < from || end > rings.points.size())
            break;
        const std::span<const Point> ring = rings.points.subspan(from, end - from);
        from = end;
        if (ring.size() < 2 || !ringIsDrawable(ring))
            continue;
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            addEdge(item, ring[j], ring[i]);
    }
    sortIntoBands(item);
    return true;
}

bool Scene::fillGrown(Rings rings, double distance, const Paint& paint) {
    if (!(distance > 0) || !(distance <= kMaxCoordinate))
        return fill(rings, FillRule::NonZero, paint);
    if (paint.usesPicture &&
        (!paint.picture.pixels || paint.picture.width < width_ || paint.picture.height < height_))
        return false;
    // The grown area is the union of the area with, for each edge, the rectangle from it out to
    // `distance` on its right, and at each corner that opens outwards the round wedge between
    // the rectangles. Every one of these runs the same way round as the area, so their sum has
    // the same sign everywhere and its non-zero part is their union. An edge of the area and the
    // rectangle's side along it run opposite ways and cancel, as do the rectangles' ends and the
    // wedges' sides: what is left is the outline offset outwards, round about the outer
    // corners; at inner corners the offset edges are cut where they cross (below), or where the
    // edges are too short for that, the rectangles' two ends stay.
    // The arc's pieces stay within a quarter of a pixel of the circle.
    const double tolerance = 0.25;
    const double step =
        distance > tolerance ? 2 * std::acos(1 - tolerance / distance) : 3.2; // radians
    // Turns no sharper than one piece of arc need no angle worked out.
    const double onePiece = std::cos(std::min(step, 3.14159)) * distance * distance;
    // Turns no sharper than two pieces, of an outer corner (the cross product positive), go
    // through the arc's middle.
    const double twoPieces = 2 * step >= 3.14159 ? -std::numeric_limits<double>::infinity()
                                                 : std::cos(2 * step) * distance * distance;
    // Turns with a cosine of at least this (times the distance squared) are mitred: the mitre
    // reaches distance / cos(turn / 2) out, within the tolerance of the arc's distance.
    const double mitre = std::max(
        0.0, 2 * (distance / (distance + tolerance)) * (distance / (distance + tolerance)) - 1);
    Item& item = newItem(FillRule::NonZero, paint);
    item.edges.reserve(rings.points.size() * 3);
    std::size_t from = 0;
    for (const std::size_t end : rings.ends) {
        if (end < from || end > rings.points.size())
            break;
        const std::span<const Point> ring = rings.points.subspan(from, end - from);
        from = end;
        if (ring.empty() || !ringIsDrawable(ring))
            continue;
        // Without points repeated (or as good as: a billionth of a pixel apart), so that
        // every edge has a direction and a length that can be divided by.
        const auto same = [](Point a, Point b) {
            return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
        };
        grown_.clear();
        for (const Point& p : ring)
            if (grown_.empty() || !same(p, grown_.back()))
                grown_.push_back(p);
        while (grown_.size() > 1 && same(grown_.back(), grown_.front()))
            grown_.pop_back();
        const std::size_t n = grown_.size();
        if (n < 2)
            continue;
        // Each edge's outward offset and length, and at the corner after it, where the inner
        // corner is cut: the point where the two offset edges cross, or none.
        corners_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = grown_[i], b = grown_[(i + 1) % n];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double length = std::sqrt(dx * dx + dy * dy);
            corners_[i] = {{dy / length * distance, -dx / length * distance}, length, {}, false};
        }
        for (std::size_t i = 0; i < n; ++i) {
            Corner& c = corners_[i];
            const Corner& next = corners_[(i + 1) % n];
            const double cross = c.out.x * next.out.y - c.out.y * next.out.x;
            const double dot = c.out.x * next.out.x + c.out.y * next.out.y;
            if (cross >= 0) {
                // An outer corner that turns so little that the offset edges, run on until they
                // meet, stay within the tolerance of the arc: they meet there, with no arc.
                if (dot >= mitre * distance * distance) {
                    const Point b = grown_[(i + 1) % n];
                    const double k = distance * distance / (distance * distance + dot);
                    c.cross = {b.x + (c.out.x + next.out.x) * k, b.y + (c.out.y + next.out.y) * k};
                    c.cut = true;
                }
                continue;
            }
            if (dot <= -0.9 * distance * distance)
                continue;
            // An inner corner: the offset edges cross `cut` back from the corner along each.
            // Where both edges are at least twice that long, the kite between the corner, the
            // rectangles' ends and the crossing lies in both rectangles, so it can go once
            // from the sum and the offset edges end at the crossing instead of at the ends.
            const double cut = distance * -cross / (distance * distance + dot);
            if (2 * cut > c.length || 2 * cut > next.length)
                continue;
            const Point b = grown_[(i + 1) % n];
            const double ux = -c.out.y / distance, uy = c.out.x / distance; // along edge i
            c.cross = {b.x + c.out.x - ux * cut, b.y + c.out.y - uy * cut};
            c.cut = true;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = grown_[i], b = grown_[(i + 1) % n];
            const Corner& before = corners_[(i + n - 1) % n];
            const Corner& c = corners_[i];
            const Point m = c.out, next = corners_[(i + 1) % n].out;
            const Point start = {b.x + m.x, b.y + m.y}, finish = {b.x + next.x, b.y + next.y};
            addEdge(item, before.cut ? before.cross : Point{a.x + m.x, a.y + m.y},
                    c.cut ? c.cross : start);
            if (c.cut)
                continue;
            // The outward normals turn as the edges do (m is the edge turned a quarter right).
            const double cross = m.x * next.y - m.y * next.x;
            const double dot = m.x * next.x + m.y * next.y;
            if (cross > 0 || (cross == 0 && dot < 0)) {
                // An outer corner: the arc from one rectangle's end to the next's.
                if (dot >= onePiece) {
                    addEdge(item, start, finish);
                    continue;
                }
                if (cross > 0 && dot >= twoPieces) {
                    // Two pieces, through the middle of the arc: the normals' sum, at the
                    // distance (no angle worked out; most corners turn this little).
                    const double sx = m.x + next.x, sy = m.y + next.y;
                    const double k = distance / std::sqrt(sx * sx + sy * sy);
                    const Point middle{b.x + sx * k, b.y + sy * k};
                    addEdge(item, start, middle);
                    addEdge(item, middle, finish);
                    continue;
                }
                const double angle = std::atan2(cross, dot);
                const int pieces = std::clamp(int(std::ceil(angle / step)), 1, 64);
                Point at = start;
                for (int k = 1; k < pieces; ++k) {
                    const double t = angle * k / pieces;
                    const double cs = std::cos(t), sn = std::sin(t);
                    const Point p{b.x + m.x * cs - m.y * sn, b.y + m.x * sn + m.y * cs};
                    addEdge(item, at, p);
                    at = p;
                }
                addEdge(item, at, finish);
            } else if (cross < 0) {
                // An inner corner with edges too short to cut: the rectangles' ends stay.
                addEdge(item, start, b);
                addEdge(item, b, finish);
            }
        }
    }
    sortIntoBands(item);
    return true;
}

void simplify(Rings rings, double tolerance, std::vector<Point>& points,
              std::vector<std::size_t>& ends, double grownBy) {
    points.clear();
    ends.clear();
    const double tol2 = tolerance * tolerance;
    // How far `p` is from the segment a-b, squared.
    const auto away = [](Point p, Point a, Point b) {
        const double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0;
        const double ex = px - t * dx, ey = py - t * dy;
        return ex * ex + ey * ey;
    };
    // A bay closed by a line w long moves the grown outline's outer edge by at most
    // grownBy - sqrt(grownBy^2 - w^2 / 4) (in its middle, where the circles about the line's ends
    // meet): the longest line that keeps that within the tolerance, squared.
    const double bay2 = grownBy > 0 && std::isfinite(grownBy)
                            ? std::max(0.0, 4 * (2 * grownBy * tolerance - tol2))
                            : 0.0;
    // Whether `p` lies in the bay the segment a-b closes: on the area's side of it (the left of
    // a ring, as the area lies) and between its ends. With all the points passed so, the bay
    // lies across the segment's ends from the ring, and every point of it is within half the
    // segment's length of the ring (less than grownBy): inside the grown band already.
    const auto inBay = [&](Point p, Point a, Point b) {
        const double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
        const double length2 = dx * dx + dy * dy;
        if (!(length2 > 0) || length2 > bay2)
            return false;
        const double along = px * dx + py * dy;
        return dx * py - dy * px >= 0 && along >= 0 && along <= length2;
    };
    // A point is left out only with no more than this many others between the points kept
    // about it, which bounds the work for each.
    constexpr std::size_t kMostLeftOut = 16;
    std::size_t from = 0;
    for (const std::size_t end : rings.ends) {
        if (end < from || end > rings.points.size())
            break;
        const std::span<const Point> ring = rings.points.subspan(from, end - from);
        from = end;
        const std::size_t n = ring.size();
        if (n < 4 || !std::all_of(ring.begin(), ring.end(), drawable) || !(tolerance > 0)) {
            points.insert(points.end(), ring.begin(), ring.end());
            ends.push_back(points.size());
            continue;
        }
        // From each point kept, on as far as every point passed stays within the tolerance of
        // the line to the point reached (or in the bay it closes); round to the first point
        // again (index n).
        const auto at = [&](std::size_t i) { return ring[i % n]; };
        std::size_t anchor = 0;
        points.push_back(ring[0]);
        while (anchor < n) {
            std::size_t reach = anchor + 1;
            for (std::size_t j = anchor + 2; j <= n && j - anchor - 1 <= kMostLeftOut; ++j) {
                bool near = true;
                const Point a = at(anchor), b = at(j);
                for (std::size_t k = anchor + 1; k < j && near; ++k)
                    near = away(at(k), a, b) <= tol2 || (bay2 > 0 && inBay(at(k), a, b));
                if (!near)
                    break;
                reach = j;
            }
            if (reach < n)
                points.push_back(ring[reach]);
            anchor = reach;
        }
        ends.push_back(points.size());
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

// The cells of one band of rows, each row's cells (one more than the width, and one for the
// area past the last pixel) with a bit for each cell touched. Zero between rows drawn.
struct Rasterizer::Cells {
    int width = -1;
    std::size_t stride = 0, words = 0;
    std::vector<float> area;
    std::vector<std::uint64_t> marks;

    void resize(int w) {
        if (w == width)
            return;
        width = w;
        stride = std::size_t(w) + 2;
        words = (stride + 63) / 64;
        area.assign(stride * kBandRows, 0.0f);
        marks.assign(words * kBandRows, 0);
    }

    void add(int row, std::size_t cell, double value) {
        area[std::size_t(row) * stride + cell] += float(value);
        marks[std::size_t(row) * words + (cell >> 6)] |= std::uint64_t(1) << (cell & 63);
    }

    // An edge's piece within one row: `height` (signed) of the row's height, crossing the row
    // from x = lo to x = hi (either way; only the range matters, the edge being straight).
    void piece(int row, double lo, double hi, double height) {
        if (lo > hi)
            std::swap(lo, hi);
        const double w = width;
        if (hi <= 0) {
            add(row, 0, height);
            return;
        }
        if (lo >= w)
            return; // only past the last pixel
        if (lo < 0 || hi > w) {
            // The part left of the canvas covers all of its row; the part right of it nothing.
            const double span = hi - lo;
            const double left = lo < 0 ? -lo / span : 0;
            const double right = hi > w ? (hi - w) / span : 0;
            if (left > 0)
                add(row, 0, height * left);
            height *= std::max(0.0, 1 - left - right);
            lo = std::max(lo, 0.0);
            hi = std::min(hi, w);
        }
        const std::size_t first = std::size_t(lo);
        if (hi <= double(first) + 1 || hi - lo < 1e-9) {
            // Within one cell: the part of it right of the piece's middle, the rest to the next.
            const double middle = 0.5 * (lo + hi);
            const std::size_t cell = std::min(std::size_t(middle), std::size_t(width));
            const double into = middle - double(cell);
            add(row, cell, height * (1 - into));
            add(row, cell + 1, height * into);
            return;
        }
        // Across cells: the sum through cell c is the height times the mean, over the piece, of
        // the part of cell c right of it: a square's corner in the first cell, the piece's whole
        // height per width in each cell it crosses whole, and the rest in the last.
        const std::size_t last = std::size_t(ceilOfPositive(hi)) - 1; // first + 1 at least
        const double perWidth = height / (hi - lo);
        const double into = double(first) + 1 - lo; // of the first cell, right of lo
        double before = 0.5 * perWidth * into * into;
        add(row, first, before);
        if (last > first + 1) {
            const double second = perWidth * (into + 0.5);
            add(row, first + 1, second - before);
            for (std::size_t c = first + 2; c < last; ++c)
                add(row, c, perWidth);
            before = perWidth * (double(last) - 0.5 - lo);
        }
        const double out = double(last) + 1 - hi; // of the last cell, right of hi
        const double through = perWidth * (double(last) + 0.5 - lo - 0.5 * out * out);
        add(row, last, through - before);
        add(row, last + 1, height - through);
    }
};

namespace {

unsigned alphaOf(float sum, FillRule rule, Edges edges) {
    float a = std::abs(sum);
    if (rule == FillRule::EvenOdd) {
        a = std::fmod(a, 2.0f);
        if (a > 1)
            a = 2 - a;
    } else if (a > 1) {
        a = 1;
    }
    if (edges == Edges::Sharp)
        return a >= 0.5f ? 255 : 0; // the winding number at the pixel's middle
    return unsigned(a * 255.0f + 0.5f);
}

void paintRun(std::uint32_t* dst, const std::uint32_t* src, const Paint& paint, int from, int to,
              unsigned alpha) {
    if (alpha == 0 || from >= to)
        return;
    if (!src) {
        const std::uint32_t colour = paint.colour;
        if (alpha == 255 && (colour >> 24) == 255) {
            std::fill(dst + from, dst + to, colour);
            return;
        }
        const std::uint32_t c = alpha == 255 ? colour : byteMul(colour, alpha);
        const std::uint32_t keep = 255u - (c >> 24);
        for (int x = from; x < to; ++x)
            dst[x] = c + byteMul(dst[x], keep);
        return;
    }
    if (alpha == 255) {
        if (paint.picture.opaque) {
            std::memcpy(dst + from, src + from, std::size_t(to - from) * sizeof(std::uint32_t));
            return;
        }
        for (int x = from; x < to; ++x)
            dst[x] = over(dst[x], src[x]);
        return;
    }
    for (int x = from; x < to; ++x)
        dst[x] = over(dst[x], byteMul(src[x], alpha));
}

// paintRun for the one pixel x, as most touched cells are: the same sums, without a run's loops.
inline void paintPixel(std::uint32_t* dst, const std::uint32_t* src, const Paint& paint, int x,
                       unsigned alpha) {
    if (alpha == 0)
        return;
    if (!src) {
        const std::uint32_t colour = paint.colour;
        const std::uint32_t c = alpha == 255 ? colour : byteMul(colour, alpha);
        dst[x] = (c >> 24) == 255 ? c : over(dst[x], c);
        return;
    }
    if (alpha == 255)
        dst[x] = paint.picture.opaque ? src[x] : over(dst[x], src[x]);
    else
        dst[x] = over(dst[x], byteMul(src[x], alpha));
}

} // namespace

Rasterizer::Rasterizer(int threads) : threads_(std::clamp(threads, 1, 64)) {
    for (int i = 0; i < threads_; ++i)
        cells_.push_back(std::make_unique<Cells>());
    for (int i = 1; i < threads_; ++i)
        workers_.emplace_back([this, i] { workerLoop(i); });
}

Rasterizer::~Rasterizer() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void Rasterizer::workerLoop(int index) {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_)
            return;
        seen = generation_;
        const std::function<void(int)>* job = job_;
        lock.unlock();
        (*job)(index);
        lock.lock();
        if (--running_ == 0)
            done_.notify_all();
    }
}

void Rasterizer::run(const std::function<void(int)>& job) {
    if (workers_.empty()) {
        job(0);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        running_ = int(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
}

void Rasterizer::draw(const Scene& scene, const Canvas& canvas) {
    if (!canvas.pixels || canvas.width <= 0 || canvas.height <= 0 || scene.itemCount_ == 0)
        return;
    const int top = std::max(canvas.top, 0);
    const int bottom = std::min(canvas.top + canvas.height, scene.height_);
    if (top >= bottom || scene.width_ <= 0)
        return;
    const int firstBand = top / kBandRows, lastBand = (bottom - 1) / kBandRows;
    for (auto& cells : cells_)
        cells->resize(scene.width_);
    std::atomic<int> next{firstBand};
    const std::function<void(int)> job = [&](int index) {
        for (int band = next.fetch_add(1); band <= lastBand; band = next.fetch_add(1))
            drawBand(scene, canvas, band, *cells_[std::size_t(index)]);
    };
    if (firstBand == lastBand)
        job(0);
    else
        run(job);
}

void Rasterizer::drawBand(const Scene& scene, const Canvas& canvas, int band, Cells& cells) const {
    const int top = std::max({band * kBandRows, canvas.top, 0});
    const int bottom =
        std::min({band * kBandRows + kBandRows, canvas.top + canvas.height, scene.height_});
    const int drawnWidth = std::min(scene.width_, canvas.width);
    for (std::size_t i = 0; i < scene.itemCount_; ++i) {
        const Scene::Item& item = scene.items_[i];
        const std::uint32_t from = item.bandStart[std::size_t(band)];
        const std::uint32_t to = item.bandStart[std::size_t(band) + 1];
        if (from == to)
            continue;
        for (std::uint32_t k = from; k < to; ++k) {
            const Scene::Edge& e = item.edges[item.bandEdges[k]];
            if (item.edgeKind == Edges::Sharp) {
                // Sampled at each pixel's middle: the edge adds its whole winding to the first
                // pixel of each row whose middle lies right of where it crosses the row's middle.
                // (Clamped to the band before they become rows: an end may lie far off it.)
                const int first =
                    int(std::ceil(std::clamp(e.y0 - 0.5, double(top), double(bottom))));
                const int end = int(std::ceil(std::clamp(e.y1 - 0.5, double(top), double(bottom))));
                const double slope = (e.x1 - e.x0) / (e.y1 - e.y0);
                for (int r = first; r < end; ++r) {
                    const double x = e.x0 + (r + 0.5 - e.y0) * slope;
                    const double cell = std::clamp(std::ceil(x - 0.5), 0.0, double(scene.width_));
                    cells.add(r - top, std::size_t(cell), double(e.dir));
                }
                continue;
            }
            // (The edge reaches into the band, so both heights here lie within its rows.)
            const int firstRow = std::max(top, floorOfPositive(std::max(e.y0, double(top))));
            const int endRow = std::min(bottom, ceilOfPositive(std::min(e.y1, double(bottom))));
            if (endRow - firstRow == 1 && e.y0 >= firstRow && e.y1 <= endRow) {
                // Wholly within one row, as most short edges are.
                cells.piece(firstRow - top, e.x0, e.x1, double(e.dir) * (e.y1 - e.y0));
                continue;
            }
            const double slope = (e.x1 - e.x0) / (e.y1 - e.y0);
            const auto xAt = [&](double y) {
                if (y <= e.y0)
                    return e.x0;
                if (y >= e.y1)
                    return e.x1;
                return e.x0 + (y - e.y0) * slope;
            };
            double x = xAt(std::max(e.y0, double(firstRow)));
            for (int r = firstRow; r < endRow; ++r) {
                const double y0 = std::max(e.y0, double(r));
                const double y1 = std::min(e.y1, double(r) + 1);
                const double next = xAt(y1);
                if (y1 > y0)
                    cells.piece(r - top, x, next, double(e.dir) * (y1 - y0));
                x = next;
            }
        }
        // Each row's running sum, drawn as it goes: a run of one coverage between the cells
        // touched, and each touched cell's pixel.
        for (int r = top; r < bottom; ++r) {
            float* area = cells.area.data() + std::size_t(r - top) * cells.stride;
            std::uint64_t* marks = cells.marks.data() + std::size_t(r - top) * cells.words;
            std::uint32_t* dst = canvas.row(r - canvas.top);
            const std::uint32_t* src = item.paint.usesPicture ? item.paint.picture.row(r) : nullptr;
            float sum = 0;
            int x = 0;
            for (std::size_t w = 0; w < cells.words; ++w) {
                std::uint64_t bits = marks[w];
                if (!bits)
                    continue;
                marks[w] = 0;
                while (bits) {
                    const int c = int(w * 64) + std::countr_zero(bits);
                    bits &= bits - 1;
                    if (c > x && x < drawnWidth)
                        paintRun(dst, src, item.paint, x, std::min(c, drawnWidth),
                                 alphaOf(sum, item.rule, item.edgeKind));
                    sum += area[c];
                    area[c] = 0;
                    if (c < drawnWidth)
                        paintPixel(dst, src, item.paint, c, alphaOf(sum, item.rule, item.edgeKind));
                    x = c + 1;
                }
            }
            if (x < drawnWidth)
                paintRun(dst, src, item.paint, x, drawnWidth,
                         alphaOf(sum, item.rule, item.edgeKind));
        }
    }
}

} // namespace raster
