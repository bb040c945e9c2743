/*
 * Places lettering greedily, class by class, so that a later box gives way to those already down.
 * A frame starts with setScene, which drops the remembered places unless the new scene continues
 * the last; place then sorts the requests of all providers together and tries their places against
 * the visible area and a fresh CollisionIndex. What is accepted goes into that index, where it
 * blocks later boxes, and into previous_, which the next call reads to hold names still. The index
 * files boxes by grid cell, so a test looks at near neighbours rather than at everything placed.
 */
#include "atlas/labeller.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace atlas {

using drift::Box;
using drift::Point;

namespace {

// Boxes that share only an edge, or overlap by less than this, do not cover one another.
constexpr double kTouch = 1e-6;

Box grown(const Box& box, double by) {
    return by > 0 ? Box{box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by} : box;
}

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

} // namespace

double Line::length() const {
    return std::hypot(p2.x - p1.x, p2.y - p1.y);
}

Point Line::pointAt(double t) const {
    return {p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t};
}

Box translated(const Box& box, Point by) {
    return {box.x + by.x, box.y + by.y, box.width, box.height};
}

bool isEmpty(const Box& box) {
    // The comparisons are negated so that a NaN width or height counts as empty too.
    return !(box.width > 0) || !(box.height > 0);
}

bool overlaps(const Box& a, const Box& b) {
    return a.left() < b.right() - kTouch && b.left() < a.right() - kTouch &&
           a.top() < b.bottom() - kTouch && b.top() < a.bottom() - kTouch;
}

bool LabelScene::continuesInto(const LabelScene& next) const {
    // The difference is absolute, so play may run either way: from 100 Ma, both 88 and 112
    // continue the scene, while 113 does not.
    return view == next.view && std::abs(next.ageMa - ageMa) <= kPlayStep;
}

template <typename F> void CollisionIndex::forCells(const Box& box, F&& f) const {
    // Far outside any screen a box is clamped to the cells at the edge of this range.
    constexpr double kReach = 1 << 20;
    const auto cell = [&](double v) {
        // Rounded down rather than towards zero, so that the cells on both sides of 0 keep the
        // same size: with cells of 48, -1 falls in cell -1 and 47 in cell 0.
        return std::int64_t(std::floor(std::clamp(v, -kReach, kReach) / cell_));
    };
    const std::int64_t x0 = cell(box.left()), x1 = cell(box.right());
    const std::int64_t y0 = cell(box.top()), y1 = cell(box.bottom());
    // The key holds the row in its upper 32 bits and the column's low 32 bits below. The mask
    // keeps a negative column's sign bits from spilling into the row.
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x)
            f((y << 32) ^ (x & 0xffffffff));
}

// An entry is filed under the cells of its bare box, without its spacing, so the search has to
// reach out by the widest spacing inserted or it would miss a neighbour that asks for more room
// than this box does.
bool CollisionIndex::clear(const Box& box, double spacing) const {
    // Look as far about the box as any spacing asks.
    const Box reach = grown(box, std::max(spacing, widest_));
    bool clear = true;
    forCells(reach, [&](std::int64_t key) {
        // forCells has no early exit; once a hit is found the remaining cells are passed over
        // here.
        if (!clear)
            return;
        const auto cell = cells_.find(key);
        if (cell == cells_.end())
            return;
        for (const std::size_t i : cell->second) {
            const Entry& e = entries_[i];
            // The larger spacing holds, not the sum: boxes asking 4 and 10 stay 10 apart. Fixed
            // marks ask for no room, so a name may stand right against one.
            const double gap = e.fixed ? 0 : std::max(spacing, e.spacing);
            if (overlaps(grown(box, gap), e.box)) {
                clear = false;
                return;
            }
        }
    });
    return clear;
}

void CollisionIndex::insert(const Box& box, double spacing, bool fixed) {
    const std::size_t index = entries_.size();
    entries_.push_back({box, fixed ? 0 : spacing, fixed});
    // A fixed entry's spacing is ignored by clear, so it must not widen the search either.
    if (!fixed)
        widest_ = std::max(widest_, spacing);
    forCells(box, [&](std::int64_t key) {
        std::vector<std::size_t>& cell = cells_[key];
        // Indices only grow, so looking at the last one is enough to keep an entry from being
        // listed twice in a cell.
        if (cell.empty() || cell.back() != index)
            cell.push_back(index);
    });
}

namespace {

// The small boxes a line `width` wide is kept clear as.
template <typename F> bool alongLine(const Line& line, double width, F&& f) {
    const double step = std::max(1.0, width);
    const int n = std::max(1, int(std::ceil(line.length() / step)));
    for (int i = 0; i <= n; ++i) {
        const Point p = line.pointAt(double(i) / n);
        if (!f(Box{p.x - width / 2, p.y - width / 2, width, width}))
            return false;
    }
    return true;
}

} // namespace

bool CollisionIndex::clear(const Line& line, double width) const {
    // A leader may cross the marks and tracks, which are drawn under it, but no lettering.
    return alongLine(line, width, [&](const Box& box) {
        bool clear = true;
        forCells(box, [&](std::int64_t key) {
            const auto cell = cells_.find(key);
            if (!clear || cell == cells_.end())
                return;
            // Spacing plays no part here: a leader may pass close by a name as long as it does not
            // run over its box.
            for (const std::size_t i : cell->second)
                if (!entries_[i].fixed && overlaps(box, entries_[i].box)) {
                    clear = false;
                    return;
                }
        });
        return clear;
    });
}

void CollisionIndex::insert(const Line& line, double width) {
    alongLine(line, width, [&](const Box& box) {
        // Inserted as lettering, not as fixed, so that later leaders may not cross this one and
        // later names keep their own spacing from it.
        insert(box);
        return true;
    });
}

void CollisionIndex::clearAll() {
    entries_.clear();
    cells_.clear();
    widest_ = 0;
}

Line leaderLine(const Box& box, Point anchor, double inset) {
    // Clamping the anchor to the box gives the box's nearest point. For an anchor at (0, 0), a box
    // spanning 10 to 50 across and -5 to 5 down, and an inset of 4, the leader runs from (4, 0) to
    // (10, 0).
    const Point to{std::clamp(anchor.x, box.left(), box.right()),
                   std::clamp(anchor.y, box.top(), box.bottom())};
    const Point d = minus(to, anchor);
    const double length = std::hypot(d.x, d.y);
    // Also catches an anchor inside the box, where the length is 0 and the division below would
    // fail.
    if (length <= inset)
        return {};
    return {{anchor.x + d.x * (inset / length), anchor.y + d.y * (inset / length)}, to};
}

namespace {

// Whether `p` lies inside the closed lines of `path`, even-odd.
bool inRings(const drift::Path& path, Point p) {
    bool in = false;
    for (std::size_t l = 0; l < path.lineCount(); ++l) {
        const std::span<const Point> ring = path.line(l).points;
        // Starting j at the last point makes the closing edge the first one tested. On an empty
        // ring j wraps round, but the loop body does not run.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Point a = ring[i], b = ring[j];
            // The first test passes only edges with ends on different sides of p's level, so level
            // edges drop out before the division by b.y - a.y, and a corner shared by two edges is
            // not counted twice.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
    }
    return in;
}

// Whether the segment from a to b passes through the inside of `box`.
bool crosses(Point a, Point b, const Box& box) {
    // Clipped to the box's slab across and down (Liang-Barsky), strictly inside.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left(), box.right() - a.x, a.y - box.top(), box.bottom() - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: on the side or beyond it, it cannot enter, so a
        // ring's edge may lie flush along a box.
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Negative p means the segment is entering through this side, positive that it is leaving.
        // For a box from 0 to 10 both ways and a segment from (-5, 5) to (15, 5), t0 becomes 0.25
        // and t1 0.75, so it crosses.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

Box boundsOf(const drift::Path& path) {
    if (path.empty())
        return {};
    double x0 = path.points().front().x, x1 = x0, y0 = path.points().front().y, y1 = y0;
    for (const Point p : path.points()) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void Labeller::setVisibleArea(drift::Path area) {
    area_ = Area::Path;
    path_ = std::move(area);
    // Taken from path_, since area has been moved from, and worked out once here because inside
    // reads it for each box tested.
    pathBounds_ = boundsOf(path_);
}

void Labeller::setVisibleDisc(Point centre, double radius) {
    area_ = Area::Disc;
    centre_ = centre;
    radius_ = radius;
}

void Labeller::setVisibleTest(std::function<bool(const Box&)> inside) {
    area_ = Area::Test;
    test_ = std::move(inside);
}

void Labeller::setUnlimited() {
    area_ = Area::Unlimited;
}

void Labeller::setScene(const LabelScene& scene) {
    if (!scene_ || !scene_->continuesInto(scene))
        forget();
    // Stored on each call, so the step is measured from the frame just before: 100, 110 and 120 Ma
    // in turn keep their places, though the whole run is longer than kPlayStep.
    scene_ = scene;
}

bool Labeller::inside(const Box& box) const {
    const Point corners[] = {{box.left(), box.top()},
                             {box.right(), box.top()},
                             {box.left(), box.bottom()},
                             {box.right(), box.bottom()}};
    switch (area_) {
    case Area::Unlimited:
        return true;
    case Area::Test:
        // With an empty function nothing counts as inside.
        return test_ && test_(box);
    case Area::Path: {
        if (box.left() < pathBounds_.left() || box.right() > pathBounds_.right() ||
            box.top() < pathBounds_.top() || box.bottom() > pathBounds_.bottom())
            return false;
        if (!std::all_of(std::begin(corners), std::end(corners),
                         [&](Point c) { return inRings(path_, c); }))
            return false;
        // Corners alone do not settle it: a notch may reach in between them, or a small hole lie
        // wholly within the box. In both cases some edge passes through the box's inside.
        for (std::size_t l = 0; l < path_.lineCount(); ++l) {
            const std::span<const Point> ring = path_.line(l).points;
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
                if (crosses(ring[j], ring[i], box))
                    return false;
        }
        return true;
    }
    case Area::Disc:
        // The disc is convex: a box lies in it when its corners do.
        return std::all_of(std::begin(corners), std::end(corners), [&](Point c) {
            const Point d = minus(c, centre_);
            return d.x * d.x + d.y * d.y <= radius_ * radius_;
        });
    }
    return false;
}

std::vector<LabelPlacement> Labeller::place(std::span<const LabelRequest> requests) {
    // Copied into a list of one, so the requests are remembered as those of provider 0.
    const std::vector<LabelRequest> one(requests.begin(), requests.end());
    return std::move(place(std::span<const std::vector<LabelRequest>>(&one, 1)).front());
}

std::vector<std::vector<LabelPlacement>>
Labeller::place(std::span<const std::vector<LabelRequest>> providers) {
    struct Ref {
        std::size_t provider, request;
    };
    std::vector<Ref> order;
    for (std::size_t p = 0; p < providers.size(); ++p)
        for (std::size_t r = 0; r < providers[p].size(); ++r)
            order.push_back({p, r});
    const auto of = [&](const Ref& ref) -> const LabelRequest& {
        return providers[ref.provider][ref.request];
    };
    // Fixed marks first in their class, then by class; within a class, in the order asked.
    std::stable_sort(order.begin(), order.end(), [&](const Ref& a, const Ref& b) {
        const LabelRequest& ra = of(a);
        const LabelRequest& rb = of(b);
        if (ra.kind != rb.kind)
            return ra.kind < rb.kind;
        return ra.fixed && !rb.fixed;
    });

    std::vector<std::vector<LabelPlacement>> placed(providers.size());
    std::unordered_map<std::string, Previous> chosen;
    CollisionIndex index;
    for (const Ref& ref : order) {
        const LabelRequest& request = of(ref);
        if (request.places.empty() || isEmpty(request.box))
            continue;
        if (request.fixed) {
            const Box box = translated(request.box, request.places.front());
            // Placed without any test and not remembered, since its place is not chosen here.
            placed[ref.provider].push_back({ref.request, 0, request.places.front(), box});
            index.insert(box, 0, true);
            continue;
        }
        // A leader is kept clear as its box is, but for its own mark where it starts.
        constexpr double kLeaderRoom = 3;
        const auto leader = [&](std::size_t i) {
            return i >= request.leaderFrom ? leaderLine(translated(request.box, request.places[i]),
                                                        request.anchor, request.leaderInset)
                                           : Line();
        };
        const auto fits = [&](std::size_t i) {
            const Box box = translated(request.box, request.places[i]);
            if ((request.suits && !request.suits(i)) || !inside(box) ||
                !index.clear(box, request.spacing))
                return false;
            const Line line = leader(i);
            return line.isNull() || index.clear(line, kLeaderRoom);
        };
        // The provider's number ends at the space, so provider 1 with key "2x" and provider 12
        // with key "x" stay apart. Places carry over only while providers come in the same order,
        // and requests sharing a key within one provider share one memory.
        const std::string key = std::to_string(ref.provider) + ' ' + request.key;
        std::optional<std::size_t> at;
        const auto last = previous_.find(key);
        // What is remembered is the index of the place, not its position, so a name moves along
        // with its place. The list may have become shorter, hence the range check before fits
        // reads it.
        if (last != previous_.end()) {
            // The place it had keeps it while it is still good.
            if (last->second.place < request.places.size() && fits(last->second.place)) {
                at = last->second.place;
            } else {
                // Otherwise the good place nearest where it was about its anchor, on the same
                // side of a pin's mark, those without a leader first.
                std::vector<std::size_t> near(request.places.size());
                std::iota(near.begin(), near.end(), std::size_t(0));
                const Point from = last->second.at;
                const auto distance = [&](std::size_t i) {
                    // Measured from the anchor, so that a name follows its moving mark: if it was
                    // at (12, 0) from its anchor and the anchor is now at (130, 60), the place at
                    // (142, 60) is at distance 0.
                    const Point d = minus(minus(request.places[i], request.anchor), from);
                    return d.x * d.x + d.y * d.y;
                };
                std::stable_sort(near.begin(), near.end(), [&](std::size_t a, std::size_t b) {
                    const bool la = a >= request.leaderFrom, lb = b >= request.leaderFrom;
                    if (la != lb)
                        return lb;
                    return distance(a) < distance(b);
                });
                for (std::size_t k = 0; !at && k < near.size(); ++k)
                    if (fits(near[k]))
                        at = near[k];
            }
        }
        for (std::size_t i = 0; !at && i < request.places.size(); ++i)
            if (fits(i))
                at = i;
        // A request left out is not in chosen either, so in the next frame it starts again from
        // its first place.
        if (!at)
            continue;
        const Box box = translated(request.box, request.places[*at]);
        placed[ref.provider].push_back({ref.request, *at, request.places[*at], box});
        // Inserted only after fits has checked the leader, which ends on this box's edge and would
        // otherwise find its own box in the way.
        index.insert(box, request.spacing);
        if (const Line line = leader(*at); !line.isNull())
            index.insert(line, kLeaderRoom);
        chosen[key] = {*at, minus(request.places[*at], request.anchor)};
    }
    // Replaced after the loop, which still reads the old places; keys not placed this time are
    // dropped with them.
    previous_ = std::move(chosen);
    return placed;
}

bool anyOverlap(std::span<const Box> boxes) {
    CollisionIndex index;
    for (const Box& box : boxes) {
        // Testing against the earlier boxes alone covers each pair once.
        if (!index.clear(box))
            return true;
        index.insert(box);
    }
    return false;
}

} // namespace atlas
