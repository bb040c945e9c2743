#include "Labeller.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace map {

namespace {

// Boxes that share only an edge, or overlap by less than this, do not cover one another.
constexpr double kTouch = 1e-6;
// Frames no further apart than this in age are steps of play (up to 50 million years a second,
// at a few frames a second on a slow machine), or a step of the keys: names keep their places
// between them while they can. The eras' jumps are further.
constexpr double kPlayStep = 12;

bool overlaps(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() - kTouch && b.left() < a.right() - kTouch &&
           a.top() < b.bottom() - kTouch && b.top() < a.bottom() - kTouch;
}

QRectF grown(const QRectF& box, double by) {
    return by > 0 ? box.adjusted(-by, -by, by, by) : box;
}

} // namespace

bool LabelScene::continuesInto(const LabelScene& next) const {
    return model == next.model && modelId == next.modelId && target == next.target &&
           view == next.view && deviceScale == next.deviceScale &&
           std::abs(next.ageMa - ageMa) <= kPlayStep;
}

template <typename F> void CollisionIndex::forCells(const QRectF& box, F&& f) const {
    // Far outside any screen a box is clamped to the cells at the edge of this range.
    constexpr double kReach = 1 << 20;
    const auto cell = [&](double v) {
        return std::int64_t(std::floor(std::clamp(v, -kReach, kReach) / cell_));
    };
    const std::int64_t x0 = cell(box.left()), x1 = cell(box.right());
    const std::int64_t y0 = cell(box.top()), y1 = cell(box.bottom());
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x)
            f((y << 32) ^ (x & 0xffffffff));
}

bool CollisionIndex::clear(const QRectF& box, double spacing) const {
    // Look as far about the box as any spacing asks.
    const QRectF reach = grown(box, std::max(spacing, widest_));
    bool clear = true;
    forCells(reach, [&](std::int64_t key) {
        if (!clear)
            return;
        const auto cell = cells_.find(key);
        if (cell == cells_.end())
            return;
        for (const std::size_t i : cell->second) {
            const Entry& e = entries_[i];
            const double gap = e.fixed ? 0 : std::max(spacing, e.spacing);
            if (overlaps(grown(box, gap), e.box)) {
                clear = false;
                return;
            }
        }
    });
    return clear;
}

void CollisionIndex::insert(const QRectF& box, double spacing, bool fixed) {
    const std::size_t index = entries_.size();
    entries_.push_back({box, fixed ? 0 : spacing, fixed});
    if (!fixed)
        widest_ = std::max(widest_, spacing);
    forCells(box, [&](std::int64_t key) {
        std::vector<std::size_t>& cell = cells_[key];
        if (cell.empty() || cell.back() != index)
            cell.push_back(index);
    });
}

namespace {

// The small boxes a line `width` wide is kept clear as.
template <typename F> bool alongLine(const QLineF& line, double width, F&& f) {
    const double step = std::max(1.0, width);
    const int n = std::max(1, int(std::ceil(line.length() / step)));
    for (int i = 0; i <= n; ++i) {
        const QPointF p = line.pointAt(double(i) / n);
        if (!f(QRectF(p.x() - width / 2, p.y() - width / 2, width, width)))
            return false;
    }
    return true;
}

} // namespace

bool CollisionIndex::clear(const QLineF& line, double width) const {
    // A leader may cross the marks and tracks, which are drawn under it, but no lettering.
    return alongLine(line, width, [&](const QRectF& box) {
        bool clear = true;
        forCells(box, [&](std::int64_t key) {
            const auto cell = cells_.find(key);
            if (!clear || cell == cells_.end())
                return;
            for (const std::size_t i : cell->second)
                if (!entries_[i].fixed && overlaps(box, entries_[i].box)) {
                    clear = false;
                    return;
                }
        });
        return clear;
    });
}

void CollisionIndex::insert(const QLineF& line, double width) {
    alongLine(line, width, [&](const QRectF& box) {
        insert(box);
        return true;
    });
}

QLineF leaderLine(const QRectF& box, QPointF anchor, double inset) {
    const QPointF to(std::clamp(anchor.x(), box.left(), box.right()),
                     std::clamp(anchor.y(), box.top(), box.bottom()));
    const QPointF d = to - anchor;
    const double length = std::hypot(d.x(), d.y());
    if (length <= inset)
        return {};
    return QLineF(anchor + d * (inset / length), to);
}

void CollisionIndex::clearAll() {
    entries_.clear();
    cells_.clear();
    widest_ = 0;
}

void Labeller::setVisibleArea(QPainterPath area) {
    area_ = Area::Path;
    path_ = std::move(area);
    pathBounds_ = path_.boundingRect();
}

void Labeller::setVisibleDisc(QPointF centre, double radius) {
    area_ = Area::Disc;
    centre_ = centre;
    radius_ = radius;
}

void Labeller::setVisibleMap(const Viewport& viewport) {
    area_ = Area::Map;
    map_ = viewport;
}

void Labeller::setUnlimited() {
    area_ = Area::Unlimited;
}

void Labeller::setScene(const LabelScene& scene) {
    if (!scene_ || !scene_->continuesInto(scene))
        forget();
    scene_ = scene;
}

bool Labeller::inside(const QRectF& box) const {
    switch (area_) {
    case Area::Unlimited:
        return true;
    case Area::Path:
        return pathBounds_.contains(box) && path_.contains(box);
    case Area::Map:
        return map_->holds(box);
    case Area::Disc: {
        // The disc is convex: a box lies in it when its corners do.
        const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomLeft(),
                                   box.bottomRight()};
        return std::all_of(std::begin(corners), std::end(corners), [&](QPointF c) {
            const QPointF d = c - centre_;
            return d.x() * d.x() + d.y() * d.y() <= radius_ * radius_;
        });
    }
    }
    return false;
}

std::vector<LabelPlacement> Labeller::place(std::span<const LabelRequest> requests) {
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
    std::unordered_map<QString, Previous> chosen;
    CollisionIndex index;
    for (const Ref& ref : order) {
        const LabelRequest& request = of(ref);
        if (request.places.empty() || request.box.isEmpty())
            continue;
        if (request.fixed) {
            const QRectF box = request.box.translated(request.places.front());
            placed[ref.provider].push_back({ref.request, 0, request.places.front(), box});
            index.insert(box, 0, true);
            continue;
        }
        // A leader is kept clear as its box is, but for its own mark where it starts.
        constexpr double kLeaderRoom = 3;
        const auto leader = [&](std::size_t i) {
            return i >= request.leaderFrom ? leaderLine(request.box.translated(request.places[i]),
                                                        request.anchor, request.leaderInset)
                                           : QLineF();
        };
        const auto fits = [&](std::size_t i) {
            const QRectF box = request.box.translated(request.places[i]);
            if ((request.suits && !request.suits(i)) || !inside(box) ||
                !index.clear(box, request.spacing))
                return false;
            const QLineF line = leader(i);
            return line.isNull() || index.clear(line, kLeaderRoom);
        };
        const QString key = QString::number(ref.provider) + QLatin1Char(' ') + request.key;
        std::optional<std::size_t> at;
        const auto last = previous_.find(key);
        if (last != previous_.end()) {
            // The place it had keeps it while it is still good.
            if (last->second.place < request.places.size() && fits(last->second.place)) {
                at = last->second.place;
            } else {
                // Otherwise the good place nearest where it was about its anchor, on the same
                // side of a pin's mark, those without a leader first.
                std::vector<std::size_t> near(request.places.size());
                std::iota(near.begin(), near.end(), std::size_t(0));
                const QPointF from = last->second.at;
                const auto distance = [&](std::size_t i) {
                    const QPointF d = request.places[i] - request.anchor - from;
                    return d.x() * d.x() + d.y() * d.y();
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
        if (!at)
            continue;
        const QRectF box = request.box.translated(request.places[*at]);
        placed[ref.provider].push_back({ref.request, *at, request.places[*at], box});
        index.insert(box, request.spacing);
        if (const QLineF line = leader(*at); !line.isNull())
            index.insert(line, kLeaderRoom);
        chosen[key] = {*at, request.places[*at] - request.anchor};
    }
    previous_ = std::move(chosen);
    return placed;
}

bool anyOverlap(std::span<const QRectF> boxes) {
    CollisionIndex index;
    for (const QRectF& box : boxes) {
        if (!index.clear(box))
            return true;
        index.insert(box);
    }
    return false;
}

} // namespace map
