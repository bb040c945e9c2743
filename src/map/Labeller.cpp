#include "Labeller.h"

#include <cmath>
#include <memory>

namespace map {

namespace {

drift::Box toBox(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QRectF toRect(const drift::Box& b) {
    return {b.x, b.y, b.width, b.height};
}

drift::Point toPoint(QPointF p) {
    return {p.x(), p.y()};
}

QPointF toPointF(drift::Point p) {
    return {p.x, p.y};
}

atlas::LabelRequest toCore(const LabelRequest& r) {
    atlas::LabelRequest out;
    out.key = r.key.toStdString();
    out.kind = r.kind;
    out.box = toBox(r.box);
    out.places.reserve(r.places.size());
    for (const QPointF p : r.places)
        out.places.push_back(toPoint(p));
    out.suits = r.suits;
    out.fixed = r.fixed;
    out.spacing = r.spacing;
    out.leaderFrom = r.leaderFrom;
    out.anchor = toPoint(r.anchor);
    out.leaderInset = r.leaderInset;
    return out;
}

} // namespace

bool LabelScene::continuesInto(const LabelScene& next) const {
    return model == next.model && modelId == next.modelId && target == next.target &&
           view == next.view && deviceScale == next.deviceScale &&
           std::abs(next.ageMa - ageMa) <= atlas::kPlayStep;
}

QLineF leaderLine(const QRectF& box, QPointF anchor, double inset) {
    const atlas::Line line = atlas::leaderLine(toBox(box), toPoint(anchor), inset);
    return line.isNull() ? QLineF() : QLineF(toPointF(line.p1), toPointF(line.p2));
}

void Labeller::setVisibleArea(QPainterPath area) {
    const QRectF bounds = area.boundingRect();
    core_.setVisibleTest([area = std::move(area), bounds](const drift::Box& box) {
        const QRectF r = toRect(box);
        return bounds.contains(r) && area.contains(r);
    });
}

void Labeller::setVisibleDisc(QPointF centre, double radius) {
    core_.setVisibleDisc(toPoint(centre), radius);
}

void Labeller::setVisibleMap(const Viewport& viewport) {
    core_.setVisibleTest([map = std::make_shared<const Viewport>(viewport)](const drift::Box& box) {
        return map->holds(toRect(box));
    });
}

void Labeller::setUnlimited() {
    core_.setUnlimited();
}

void Labeller::setScene(const LabelScene& scene) {
    if (!scene_ || !scene_->continuesInto(scene))
        forget();
    scene_ = scene;
}

bool Labeller::inside(const QRectF& box) const {
    return core_.inside(toBox(box));
}

std::vector<LabelPlacement> Labeller::place(std::span<const LabelRequest> requests) {
    const std::vector<LabelRequest> one(requests.begin(), requests.end());
    return std::move(place(std::span<const std::vector<LabelRequest>>(&one, 1)).front());
}

std::vector<std::vector<LabelPlacement>>
Labeller::place(std::span<const std::vector<LabelRequest>> providers) {
    std::vector<std::vector<atlas::LabelRequest>> core(providers.size());
    for (std::size_t p = 0; p < providers.size(); ++p) {
        core[p].reserve(providers[p].size());
        for (const LabelRequest& r : providers[p])
            core[p].push_back(toCore(r));
    }
    const std::vector<std::vector<atlas::LabelPlacement>> placed = core_.place(core);
    std::vector<std::vector<LabelPlacement>> out(placed.size());
    for (std::size_t p = 0; p < placed.size(); ++p) {
        out[p].reserve(placed[p].size());
        for (const atlas::LabelPlacement& l : placed[p])
            out[p].push_back({l.request, l.place, toPointF(l.at), toRect(l.box)});
    }
    return out;
}

bool anyOverlap(std::span<const QRectF> boxes) {
    std::vector<drift::Box> plain;
    plain.reserve(boxes.size());
    for (const QRectF& box : boxes)
        plain.push_back(toBox(box));
    return atlas::anyOverlap(plain);
}

} // namespace map
