#include "NamesLayer.h"

#include "Layer.h"

#include "MapNames.h"

#include "PlaceNames.h"

#include "drift/geometry.h"
#include "drift/palette.h"
#include "drift/qt/io.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace map {

using namespace drift;

namespace {

// A name as the map letters it, in the user's language, on one line.
QString oneLine(const PlaceName& name) {
    return translatedName(QString::fromStdString(name.text))
        .replace(QLatin1String("-\n"), QLatin1String("-"))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

void NamesLayer::useTable(const drift::Model& model) {
    const QString id =
        model.id().empty() ? QString::fromLatin1(kDefaultNamesModel) : drift::qt::idOf(model);
    if (id == tableModel_)
        return;
    tableModel_ = id;
    table_ = placeNames(id);
    layout_.setTable(table_);
    // The lettering is by the table's rows: letter the new ones at the same scale.
    const double scale = scale_;
    scale_ = 0;
    if (scale > 0)
        letter(scale);
}

void NamesLayer::letter(double scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    const std::span<const PlaceName> names = table_;
    text_.assign(names.size(), QPainterPath());
    haloWidth_.assign(names.size(), 0);
    box_.assign(names.size(), QRectF());
    halo_.assign(names.size(), QPainterPath());
    haloMade_.assign(names.size(), 0);
    sprites_.clear();
    // The boxes the labelling step keeps clear are those of the band about the letters, as
    // OutlineMeasure measures them (from the same outlines, not lettered twice).
    std::vector<drift::Box> boxes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const atlas::TextStyle style = atlas::styleOf(names[i], scale);
        text_[i] = letterName(names[i], scale);
        haloWidth_[i] = std::max(0.0, style.halo);
        box_[i] = haloBox(text_[i], style);
        boxes.push_back({box_[i].x(), box_[i].y(), box_[i].width(), box_[i].height()});
    }
    layout_.setBoxes(std::move(boxes), scale);
}

void NamesLayer::place(const Model& model, const Reconstruction& reconstruction, double ageMa) {
    useTable(model);
    model_ = &model;
    placed_ = &reconstruction;
    layout_.place(model, reconstruction, ageMa);
}

void NamesLayer::project(const Viewport& viewport, const ProjectedRings* projected) {
    const auto point = [](QPointF p) { return drift::Point{p.x(), p.y()}; };
    atlas::Projector view;
    view.project = [&](Vec3 v) -> std::optional<drift::Point> {
        const std::optional<QPointF> at = viewport.project(toGeo(v));
        return at ? std::optional(point(*at)) : std::nullopt;
    };
    view.facing = [&](Vec3 v) { return viewport.facing(v); };
    view.fromPicture = [&](drift::Point p) -> std::optional<drift::Point> {
        const std::optional<QPointF> at = viewport.fromPicture({p.x, p.y});
        return at ? std::optional(point(*at)) : std::nullopt;
    };
    const QRectF& target = viewport.target();
    layout_.project(view, {target.x(), target.y(), target.width(), target.height()});

    // The land as this frame draws it, each ring its owner's, in order (a later ring over an
    // earlier); lakes are too small for the mask.
    atlas::LandMask& mask = layout_.mask();
    if (placed_ && model_) {
        QPolygonF pointsBuffer;
        std::vector<qsizetype> endsBuffer;
        Ring buffer;
        const std::vector<Feature>& features = model_->features();
        const std::vector<Reconstruction::PlacedRing>& rings = placed_->rings();
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const Reconstruction::PlacedRing& ring = rings[i];
            if (ring.ring != 0)
                continue;
            std::span<const QPointF> points;
            std::span<const qsizetype> ends;
            if (projected) {
                // The land's layer projected the same rings this frame.
                const ProjectedRings::Pieces pieces = projected->ring(i);
                points = pieces.points;
                ends = pieces.ends;
            } else {
                endsBuffer.clear();
                viewport.projectRing(ring.vectors, pointsBuffer, endsBuffer, buffer);
                points = std::span<const QPointF>(pointsBuffer.constData(),
                                                  std::size_t(pointsBuffer.size()));
                ends = endsBuffer;
            }
            maskPoints_.clear();
            maskEnds_.clear();
            for (const QPointF p : points)
                maskPoints_.push_back(point(p));
            for (const qsizetype end : ends)
                maskEnds_.push_back(std::size_t(end));
            mask.add(maskPoints_, maskEnds_,
                     layout_.maskValueOf(features[std::size_t(ring.feature)].plate));
        }
    }
    mask.finish();
}

std::optional<QString> NamesLayer::landOwnerAt(QPointF at) const {
    const std::optional<int> owner = layout_.landOwnerAt({at.x(), at.y()});
    if (!owner)
        return std::nullopt;
    if (*owner < 0)
        return QString();
    return oneLine(table_[std::size_t(*owner)]);
}

void NamesLayer::addRequests(std::vector<LabelRequest>& requests) {
    std::vector<atlas::LabelRequest> asked;
    layout_.addRequests(asked);
    firstRequest_ = requests.size();
    for (atlas::LabelRequest& r : asked) {
        LabelRequest out;
        out.key = QString::fromStdString(r.key);
        out.kind = r.kind;
        out.box = QRectF(r.box.x, r.box.y, r.box.width, r.box.height);
        out.places.reserve(r.places.size());
        for (const drift::Point p : r.places)
            out.places.emplace_back(p.x, p.y);
        out.suits = std::move(r.suits);
        out.spacing = r.spacing;
        requests.push_back(std::move(out));
    }
}

void NamesLayer::accept(std::span<const LabelRequest> requests,
                        std::span<const LabelPlacement> placed, std::vector<Lettering>& lettering) {
    std::vector<atlas::LabelPlacement> ours;
    for (const LabelPlacement& p : placed)
        if (p.request >= firstRequest_)
            ours.push_back({p.request - firstRequest_,
                            p.place,
                            {p.at.x(), p.at.y()},
                            {p.box.x(), p.box.y(), p.box.width(), p.box.height()}});
    layout_.accept(ours);
    const std::vector<atlas::NameLayout::Shown> names = layout_.names();
    for (const LabelPlacement& p : placed) {
        const auto name = std::find_if(names.begin(), names.end(), [&](const auto& n) {
            return n.asked && n.request + firstRequest_ == p.request;
        });
        if (name == names.end())
            continue;
        lettering.push_back(
            {oneLine(table_[name->index]), requests[p.request].kind, p.box, false, p.place, {}});
    }
}

void NamesLayer::paint(QPainter& painter, double deviceScale) const {
    const std::span<const PlaceName> names = table_;
    const auto ground = [&](std::size_t index) {
        return names[index].ground() == PlaceName::Ground::Land ? colour::kLand : colour::kSea;
    };
    const auto ink = [&](std::size_t index) {
        return names[index].ink() == PlaceName::Ink::Grid ? colour::kGrid : colour::kInk;
    };
    const std::vector<atlas::NameLayout::Shown> shown = layout_.names();
    if (deviceScale <= 0) {
        for (const atlas::NameLayout::Shown& placed : shown) {
            if (!placed.shown)
                continue;
            const std::size_t index = placed.index;
            if (!haloMade_[index]) {
                haloMade_[index] = 1;
                halo_[index] = haloOf(text_[index], atlas::styleOf(names[index], scale_));
            }
            painter.save();
            painter.translate(placed.at.x, placed.at.y);
            painter.fillPath(halo_[index], QColor::fromRgb(ground(index)));
            painter.fillPath(text_[index], QColor::fromRgb(ink(index)));
            painter.restore();
        }
        return;
    }
    if (deviceScale != spriteScale_ || sprites_.size() != text_.size()) {
        sprites_.assign(text_.size(), QImage());
        spriteScale_ = deviceScale;
    }
    for (const atlas::NameLayout::Shown& placed : shown) {
        if (!placed.shown)
            continue;
        // The picture's top left is a whole device pixel from the name's middle.
        const std::size_t index = placed.index;
        const QRectF box = box_[index];
        const QPointF corner(std::floor(box.left() * deviceScale) - 1,
                             std::floor(box.top() * deviceScale) - 1);
        QImage& sprite = sprites_[index];
        if (sprite.isNull()) {
            sprite = QImage(int(std::ceil(box.right() * deviceScale) - corner.x()) + 2,
                            int(std::ceil(box.bottom() * deviceScale) - corner.y()) + 2,
                            QImage::Format_ARGB32_Premultiplied);
            sprite.fill(Qt::transparent);
            // The band is the lettering grown in the scan converter, not its widened outlines.
            drawLettering(sprite,
                          QTransform(deviceScale, 0, 0, deviceScale, -corner.x(), -corner.y()),
                          text_[index], haloWidth_[index] * deviceScale, ground(index), ink(index));
            sprite.setDevicePixelRatio(deviceScale);
        }
        const QPointF at(std::round(placed.at.x * deviceScale) + corner.x(),
                         std::round(placed.at.y * deviceScale) + corner.y());
        painter.drawImage(at / deviceScale, sprite);
    }
}

QStringList NamesLayer::lettered() const {
    QStringList out;
    for (const atlas::NameLayout::Shown& placed : layout_.names())
        if (placed.shown)
            out.push_back(oneLine(table_[placed.index]));
    return out;
}

QStringList NamesLayer::inView() const {
    QStringList out;
    for (const atlas::NameLayout::Shown& placed : layout_.names())
        if (placed.inView)
            out.push_back(oneLine(table_[placed.index]));
    return out;
}

} // namespace map
