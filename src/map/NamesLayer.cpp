#include "NamesLayer.h"

#include "Layer.h"

#include "MapNames.h"

#include "PlaceNames.h"

#include "drift/geometry.h"
#include "drift/palette.h"
#include "drift/qt/io.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

using namespace drift;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Band about each name kept clear of lines.
constexpr double kNameClearance = 2.0;
// On the globe, a name is lettered only where its place faces the viewer at least this much
// (the cosine of its angle from the centre of the view).
constexpr double kNameHorizon = 0.3;
// Where a name may go besides its anchor: on its plate, this many degrees of arc away, in eight
// directions, nearest first.
constexpr double kNameReach[] = {4, 8, 12, 16, 20, 25, 30, 36, 42, 50, 60};
// An ocean reaches further: a wide one (Panthalassa about Pangaea) is still there when its
// anchor runs off the map's edge.
constexpr double kOceanReach[] = {70, 80, 90};
// Rings further out than this many degrees have places at more bearings.
constexpr double kWideFrom = 30;
// Then at its anchor's place, set off across the screen by these shares of its box: a name by
// the map's edge slides in.
constexpr QPointF kNameNudges[] = {{0.35, 0}, {-0.35, 0}, {0.7, 0}, {-0.7, 0},
                                   {0, 0.6},  {0, -0.6},  {1.1, 0}, {-1.1, 0}};
// The Equator's name may go at picture pixels across from this to that, a step apart, after its
// own: finely, so that where land comes under it, it moves only as far as it must, and on the
// western half of the map only, so that it never jumps from one side to the other.
constexpr double kEquatorFrom = 20, kEquatorTo = 150, kEquatorStep = 5;
// The land mask is this many pixels to one of its own.
constexpr double kMaskCell = 3;
// What a cell of the land mask holds.
constexpr int kSea = 0, kNobodysLand = 1, kOwner = 2;
// A continent's name covers at least this share of its box with its own land.
constexpr double kOwnShare = 0.3;
// An ocean's name may cover islands up to this share of its box.
constexpr double kIslandShare = 0.02;
// Between a name and any other name, this share of its letters' height is kept clear.
constexpr double kNameSpacing = 0.5;

// The present-day points where a name may be lettered, best first: its anchor, then rings about
// it on its plate.
std::vector<GeoPoint> namePlaces(const PlaceName& name) {
    std::vector<GeoPoint> out{{name.lon, name.lat}};
    const Vec3 centre = toVector({name.lon, name.lat});
    Vec3 east = cross({0, 0, 1}, centre);
    const double length = std::sqrt(dot(east, east));
    east = length < 1e-9 ? Vec3{0, 1, 0} : Vec3{east.x / length, east.y / length, east.z / length};
    const Vec3 north = cross(centre, east);
    // East, west, north, south, then the diagonals: names run across, so sideways first.
    const double bearings[] = {90, 270, 0, 180, 45, 135, 225, 315, 67.5, 112.5, 247.5, 292.5};
    std::vector<double> reach(std::begin(kNameReach), std::end(kNameReach));
    if (name.kind == PlaceName::Kind::Ocean)
        reach.insert(reach.end(), std::begin(kOceanReach), std::end(kOceanReach));
    // Further out the rings are wider: every 15 degrees of bearing besides.
    std::vector<double> wide(std::begin(bearings), std::end(bearings));
    for (double b = 0; b < 360; b += 15)
        if (std::find(wide.begin(), wide.end(), b) == wide.end())
            wide.push_back(b);
    for (const double r : reach)
        for (const double b :
             r > kWideFrom ? wide : std::vector<double>(std::begin(bearings), std::end(bearings))) {
            const double c = std::cos(r * kDeg), sn = std::sin(r * kDeg);
            const double n = std::cos(b * kDeg) * sn, e = std::sin(b * kDeg) * sn;
            out.push_back(toGeo({c * centre.x + n * north.x + e * east.x,
                                 c * centre.y + n * north.y + e * east.y,
                                 c * centre.z + n * north.z + e * east.z}));
        }
    return out;
}

// A name as the map letters it, in the user's language, on one line.
QString oneLine(const PlaceName& name) {
    return translatedName(name.text)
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
    names_.clear();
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
    halo_.assign(names.size(), QPainterPath());
    sprites_.clear();
    QPainterPathStroker stroker;
    stroker.setWidth(2 * kNameClearance * scale);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    for (std::size_t i = 0; i < names.size(); ++i) {
        text_[i] = letterName(names[i], scale);
        halo_[i] = stroker.createStroke(text_[i]);
    }
}

void NamesLayer::place(const Model& model, const Reconstruction& reconstruction, double ageMa) {
    useTable(model);
    names_.clear();
    owners_.clear();
    model_ = &model;
    placed_ = &reconstruction;
    ageMa_ = ageMa;
    const PlateRotations& rotations = reconstruction.rotations();
    const std::span<const PlaceName> names = table_;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const PlaceName& name = names[i];
        if (!name.appliesAt(ageMa))
            continue;
        Placement placed;
        placed.index = i;
        if (!name.fixedOnMap()) {
            const int plate = model.rotations().indexOf(name.plate);
            if (plate < 0 || !rotations.placedAt(plate))
                continue; // a name whose plate the model does not place at this age
            const Quat rotation = rotations.rotationAt(plate);
            for (const GeoPoint p : namePlaces(name))
                placed.earth.push_back(rotation.rotate(toVector(p)));
        }
        names_.push_back(std::move(placed));
    }
}

int NamesLayer::ownerOfPlate(int plate) {
    const auto known = owners_.find(plate);
    if (known != owners_.end())
        return known->second;
    const std::span<const PlaceName> names = table_;
    int owner = -1;
    // Up the chain of fixed plates to the first a continent here names; a chain that loops or
    // runs on for ever names none.
    int at = plate;
    for (int step = 0; owner < 0 && at > 0 && step < 64; ++step) {
        for (std::size_t k = 0; owner < 0 && k < names_.size(); ++k) {
            const PlaceName& name = names[names_[k].index];
            if (name.kind != PlaceName::Kind::Continent || name.fixedOnMap())
                continue;
            if (name.plate == at || std::find(name.otherPlates.begin(), name.otherPlates.end(),
                                              at) != name.otherPlates.end())
                owner = int(k);
        }
        const auto link = model_->rotations().relative(at, ageMa_);
        at = link ? link->fixedPlate : 0;
    }
    owners_[plate] = owner;
    return owner;
}

void NamesLayer::makeLandMask(const Viewport& viewport, const ProjectedRings* projected) {
    const QRectF& target = viewport.target();
    landMaskOrigin_ = target.topLeft();
    landMask_ =
        QImage(std::max(1, int(std::ceil(target.width() / kMaskCell))),
               std::max(1, int(std::ceil(target.height() / kMaskCell))), QImage::Format_RGB32);
    landMask_.fill(qRgb(kSea, 0, 0));
    if (!placed_ || !model_)
        return;
    // Each cell wholly one owner's or another's: filled by the scan converter with sharp edges,
    // the rings in order (a later ring over an earlier), those of one owner in a row as one
    // item. Each piece runs the same way round, so that where two overlap both count.
    maskScene_.reset(landMask_.width(), landMask_.height());
    int itemOwner = 0;
    const auto flush = [&] {
        if (!maskEnds_.empty())
            maskScene_.fill({maskPoints_, maskEnds_}, raster::FillRule::NonZero,
                            raster::Paint::solid(qRgb(itemOwner, 0, 0)), raster::Edges::Sharp);
        maskPoints_.clear();
        maskEnds_.clear();
    };
    QPolygonF pointsBuffer;
    std::vector<qsizetype> endsBuffer;
    Ring buffer;
    const std::vector<Feature>& features = model_->features();
    const std::vector<Reconstruction::PlacedRing>& rings = placed_->rings();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Reconstruction::PlacedRing& ring = rings[i];
        if (ring.ring != 0)
            continue; // lakes are too small for the mask
        const int owner = ownerOfPlate(features[std::size_t(ring.feature)].plate);
        const int value = owner < 0 ? kNobodysLand : kOwner + owner;
        if (value != itemOwner)
            flush();
        itemOwner = value;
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
        qsizetype from = 0;
        for (const qsizetype end : ends) {
            const std::size_t first = maskPoints_.size();
            double area = 0;
            for (qsizetype k = from; k < end; ++k) {
                const QPointF p = (points[std::size_t(k)] - landMaskOrigin_) / kMaskCell;
                maskPoints_.push_back({p.x(), p.y()});
            }
            for (std::size_t k = first, last = maskPoints_.size() - 1; k < maskPoints_.size();
                 last = k++)
                area +=
                    maskPoints_[last].x * maskPoints_[k].y - maskPoints_[k].x * maskPoints_[last].y;
            if (area < 0)
                std::reverse(maskPoints_.begin() + std::ptrdiff_t(first), maskPoints_.end());
            maskEnds_.push_back(maskPoints_.size());
            from = end;
        }
    }
    flush();
    raster::Rasterizer(1).draw(maskScene_, {reinterpret_cast<std::uint32_t*>(landMask_.bits()),
                                            landMask_.width(), landMask_.height(),
                                            landMask_.bytesPerLine(), 0});
}

void NamesLayer::project(const Viewport& viewport, const ProjectedRings* projected) {
    const std::span<const PlaceName> names = table_;
    for (Placement& placed : names_) {
        const PlaceName& name = names[placed.index];
        placed.at.clear();
        placed.facing.clear();
        placed.nudged = false;
        placed.shown = false;
        if (name.fixedOnMap()) {
            // Lettered on a flat map only, along the line it names.
            const std::optional<QPointF> own = viewport.fromPicture({name.lon, name.lat});
            if (!own)
                continue;
            placed.at.push_back(*own);
            for (double x = kEquatorFrom; x <= kEquatorTo; x += kEquatorStep)
                placed.at.push_back(*viewport.fromPicture({x, name.lat}));
            placed.facing.assign(placed.at.size(), 1);
            continue;
        }
        for (const Vec3 v : placed.earth) {
            const std::optional<QPointF> at = viewport.project(toGeo(v));
            placed.at.push_back(at.value_or(QPointF()));
            // Names near the globe's horizon would hang off it.
            placed.facing.push_back(at && viewport.facing(v) > kNameHorizon);
        }
    }
    makeLandMask(viewport, projected);
}

int NamesLayer::ownerAt(QPointF at) const {
    const QPointF p = (at - landMaskOrigin_) / kMaskCell;
    const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
    if (x < 0 || y < 0 || x >= landMask_.width() || y >= landMask_.height())
        return kSea;
    return qRed(reinterpret_cast<const QRgb*>(landMask_.constScanLine(y))[x]);
}

NamesLayer::Cover NamesLayer::cover(const QRectF& box, std::size_t own) const {
    Cover out;
    // The cells whose middles lie in the box.
    const QRectF cells(box.topLeft() - landMaskOrigin_, box.size());
    const int x0 = int(std::ceil(cells.left() / kMaskCell - 0.5));
    const int x1 = int(std::floor(cells.right() / kMaskCell - 0.5));
    const int y0 = int(std::ceil(cells.top() / kMaskCell - 0.5));
    const int y1 = int(std::floor(cells.bottom() / kMaskCell - 0.5));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            ++out.cells;
            if (x < 0 || y < 0 || x >= landMask_.width() || y >= landMask_.height())
                continue;
            const int v = qRed(reinterpret_cast<const QRgb*>(landMask_.constScanLine(y))[x]);
            if (v == kSea)
                continue;
            ++out.land;
            if (v == kOwner + int(own))
                ++out.own;
            else if (v >= kOwner)
                ++out.others;
        }
    return out;
}

std::optional<QString> NamesLayer::landOwnerAt(QPointF at) const {
    const int v = ownerAt(at);
    if (v == kSea)
        return std::nullopt;
    if (v < kOwner || std::size_t(v - kOwner) >= names_.size())
        return QString();
    return oneLine(table_[names_[std::size_t(v - kOwner)].index]);
}

void NamesLayer::addRequests(std::vector<LabelRequest>& requests) {
    const std::span<const PlaceName> names = table_;
    for (std::size_t k = 0; k < names_.size(); ++k) {
        Placement& placed = names_[k];
        placed.shown = false;
        placed.asked = false;
        if (placed.at.empty() || placed.index >= halo_.size())
            continue;
        const PlaceName& name = names[placed.index];
        LabelRequest r;
        r.key = name.text;
        r.kind = name.kind == PlaceName::Kind::Continent ? LabelClass::Continent
                 : name.kind == PlaceName::Kind::Ocean   ? LabelClass::Ocean
                                                         : LabelClass::Line;
        r.box = halo_[placed.index].boundingRect();
        r.spacing = kNameSpacing * name.size * scale_;
        if (!placed.nudged && !name.fixedOnMap()) {
            placed.nudged = true;
            // Nudged about the anchor, after the places on the plate.
            for (const QPointF nudge : kNameNudges) {
                placed.at.push_back(placed.at.front() +
                                    QPointF(nudge.x() * r.box.width(), nudge.y() * r.box.height()));
                placed.facing.push_back(placed.facing.front());
            }
        }
        r.places = placed.at;
        const QRectF box = r.box;
        const std::vector<QPointF>* at = &placed.at;
        const std::vector<char>* facing = &placed.facing;
        if (name.kind == PlaceName::Kind::Continent) {
            // Its middle on its own land, and a share of its box; none of it on another
            // continent's.
            r.suits = [this, at, facing, box, k](std::size_t i) {
                const QRectF there = box.translated((*at)[i]);
                if (!(*facing)[i])
                    return false;
                // Its middle well inside its land: the cells about it too, as the mask is coarse.
                const int own = kOwner + int(k);
                for (const double dy : {-kMaskCell, 0.0, kMaskCell})
                    for (const double dx : {-kMaskCell, 0.0, kMaskCell})
                        if (ownerAt(there.center() + QPointF(dx, dy)) != own)
                            return false;
                const Cover c = cover(there, k);
                return c.others == 0 && c.own >= kOwnShare * c.cells;
            };
        } else {
            // Over open sea: its middle, and all of it but a few islands.
            r.suits = [this, at, facing, box, k](std::size_t i) {
                if (!(*facing)[i])
                    return false;
                const QRectF there = box.translated((*at)[i]);
                const Cover c = cover(there, k);
                return ownerAt(there.center()) == kSea && c.land <= kIslandShare * c.cells;
            };
        }
        placed.request = requests.size();
        placed.asked = true;
        requests.push_back(std::move(r));
    }
}

void NamesLayer::accept(std::span<const LabelRequest> requests,
                        std::span<const LabelPlacement> placed, std::vector<Lettering>& lettering) {
    const std::span<const PlaceName> names = table_;
    for (const LabelPlacement& p : placed) {
        const auto name = std::find_if(names_.begin(), names_.end(), [&](const Placement& n) {
            return n.asked && n.request == p.request;
        });
        if (name == names_.end())
            continue;
        name->shown = true;
        name->shownAt = p.at;
        lettering.push_back(
            {oneLine(names[name->index]), requests[p.request].kind, p.box, false, p.place, {}});
    }
}

void NamesLayer::paint(QPainter& painter, double deviceScale) const {
    const std::span<const PlaceName> names = table_;
    const auto letter = [&](QPainter& p, std::size_t index) {
        const PlaceName& name = names[index];
        p.fillPath(halo_[index],
                   QColor::fromRgb(name.ground() == PlaceName::Ground::Land ? colour::kLand
                                                                            : colour::kSea));
        p.fillPath(
            text_[index],
            QColor::fromRgb(name.ink() == PlaceName::Ink::Grid ? colour::kGrid : colour::kInk));
    };
    if (deviceScale <= 0) {
        for (const Placement& placed : names_) {
            if (!placed.shown)
                continue;
            painter.save();
            painter.translate(placed.shownAt);
            letter(painter, placed.index);
            painter.restore();
        }
        return;
    }
    if (deviceScale != spriteScale_ || sprites_.size() != text_.size()) {
        sprites_.assign(text_.size(), QImage());
        spriteScale_ = deviceScale;
    }
    for (const Placement& placed : names_) {
        if (!placed.shown)
            continue;
        // The picture's top left is a whole device pixel from the name's middle.
        const QRectF ink =
            halo_[placed.index].boundingRect().united(text_[placed.index].boundingRect());
        const QPointF corner(std::floor(ink.left() * deviceScale) - 1,
                             std::floor(ink.top() * deviceScale) - 1);
        QImage& sprite = sprites_[placed.index];
        if (sprite.isNull()) {
            sprite = QImage(int(std::ceil(ink.right() * deviceScale) - corner.x()) + 2,
                            int(std::ceil(ink.bottom() * deviceScale) - corner.y()) + 2,
                            QImage::Format_ARGB32_Premultiplied);
            sprite.fill(Qt::transparent);
            QPainter p(&sprite);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(-corner);
            p.scale(deviceScale, deviceScale);
            letter(p, placed.index);
            p.end();
            sprite.setDevicePixelRatio(deviceScale);
        }
        const QPointF at(std::round(placed.shownAt.x() * deviceScale) + corner.x(),
                         std::round(placed.shownAt.y() * deviceScale) + corner.y());
        painter.drawImage(at / deviceScale, sprite);
    }
}

QStringList NamesLayer::lettered() const {
    QStringList out;
    for (const Placement& placed : names_)
        if (placed.shown)
            out.push_back(oneLine(table_[placed.index]));
    return out;
}

QStringList NamesLayer::inView() const {
    QStringList out;
    for (const Placement& placed : names_)
        if (!placed.facing.empty() && placed.facing.front())
            out.push_back(oneLine(table_[placed.index]));
    return out;
}

} // namespace map
