#include "Labeller.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace map {

namespace {

// Boxes that share only an edge, or overlap by less than this, do not cover one another.
constexpr double kTouch = 1e-6;

bool overlaps(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() - kTouch && b.left() < a.right() - kTouch &&
           a.top() < b.bottom() - kTouch && b.top() < a.bottom() - kTouch;
}

} // namespace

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
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Fixed marks first in their class, then by class; within a class, in the order asked.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const LabelRequest& ra = requests[a];
        const LabelRequest& rb = requests[b];
        if (ra.kind != rb.kind)
            return ra.kind < rb.kind;
        return ra.fixed && !rb.fixed;
    });

    std::vector<LabelPlacement> placed;
    std::unordered_map<QString, Previous> chosen;
    const auto clear = [&](const QRectF& box) {
        return std::none_of(placed.begin(), placed.end(),
                            [&](const LabelPlacement& p) { return overlaps(p.box, box); });
    };
    for (const std::size_t r : order) {
        const LabelRequest& request = requests[r];
        if (request.places.empty() || request.box.isEmpty())
            continue;
        if (request.fixed) {
            placed.push_back(
                {r, 0, request.places.front(), request.box.translated(request.places.front())});
            continue;
        }
        const auto fits = [&](std::size_t i) {
            const QRectF box = request.box.translated(request.places[i]);
            return (!request.suits || request.suits(i)) && inside(box) && clear(box);
        };
        std::optional<std::size_t> at;
        const auto last = previous_.find(request.key);
        if (last != previous_.end()) {
            // The place it had keeps it while it is still good; otherwise the nearest good one.
            if (last->second.place < request.places.size() && fits(last->second.place)) {
                at = last->second.place;
            } else {
                std::vector<std::size_t> near(request.places.size());
                std::iota(near.begin(), near.end(), std::size_t(0));
                const QPointF from = last->second.at;
                const auto distance = [&](std::size_t i) {
                    const QPointF d = request.places[i] - from;
                    return d.x() * d.x() + d.y() * d.y();
                };
                std::stable_sort(near.begin(), near.end(), [&](std::size_t a, std::size_t b) {
                    return distance(a) < distance(b);
                });
                for (std::size_t k = 0; !at && k < near.size(); ++k)
                    if (fits(near[k]))
                        at = near[k];
            }
        }
        for (std::size_t i = 0; !at && last == previous_.end() && i < request.places.size(); ++i)
            if (fits(i))
                at = i;
        if (!at)
            continue;
        placed.push_back(
            {r, *at, request.places[*at], request.box.translated(request.places[*at])});
        chosen[request.key] = {*at, request.places[*at]};
    }
    previous_ = std::move(chosen);
    return placed;
}

bool anyOverlap(std::span<const QRectF> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (overlaps(boxes[i], boxes[j]))
                return true;
    return false;
}

} // namespace map
