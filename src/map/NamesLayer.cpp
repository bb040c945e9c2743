#include "NamesLayer.h"

#include "MapNames.h"

#include "PlaceNames.h"

#include "drift/geometry.h"
#include "drift/palette.h"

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
// Then at its anchor's place, set off across the screen by these shares of its box: a name by
// the map's edge slides in.
constexpr QPointF kNameNudges[] = {{0.35, 0}, {-0.35, 0}, {0.7, 0}, {-0.7, 0},
                                   {0, 0.6},  {0, -0.6},  {1.1, 0}, {-1.1, 0}};
// The Equator's name may go at these picture pixels across, its own first.
constexpr double kEquatorPlaces[] = {80, 120, 160, 200, 240, 270};
// The land mask is this many pixels to one of its own.
constexpr double kMaskCell = 3;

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
    for (const double r : kNameReach)
        for (const double b : bearings) {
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
    const QString id = model.id().isEmpty() ? QString::fromLatin1(kDefaultNamesModel) : model.id();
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

void NamesLayer::place(const Model& model, const PlateRotations& rotations, double ageMa) {
    useTable(model);
    names_.clear();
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

void NamesLayer::project(const Viewport& viewport) {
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
            for (const double x : kEquatorPlaces)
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
    landMask_ = QImage();
}

bool NamesLayer::onLand(QPointF at) const {
    const QPointF p = (at - landMaskOrigin_) / kMaskCell;
    const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
    if (x < 0 || y < 0 || x >= landMask_.width() || y >= landMask_.height())
        return false;
    return landMask_.constScanLine(y)[x] != 0;
}

void NamesLayer::addRequests(const QRectF& target, const QPainterPath& land,
                             std::vector<LabelRequest>& requests) {
    const std::span<const PlaceName> names = table_;
    if (!names_.empty() && landMask_.isNull()) {
        // Coarse, but enough to tell land from sea under a name.
        landMaskOrigin_ = target.topLeft();
        landMask_ = QImage(std::max(1, int(std::ceil(target.width() / kMaskCell))),
                           std::max(1, int(std::ceil(target.height() / kMaskCell))),
                           QImage::Format_Grayscale8);
        landMask_.fill(0);
        QPainter p(&landMask_);
        p.scale(1 / kMaskCell, 1 / kMaskCell);
        p.translate(-landMaskOrigin_);
        p.fillPath(land, Qt::white);
    }
    for (Placement& placed : names_) {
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
            // On land: its middle at least.
            r.suits = [this, at, facing](std::size_t i) {
                return (*facing)[i] && onLand((*at)[i]);
            };
        } else {
            // Over open sea: its middle and both ends.
            r.suits = [this, at, facing, box](std::size_t i) {
                const QPointF p = (*at)[i];
                return (*facing)[i] && !onLand(p) && !onLand(p + QPointF(box.left(), 0)) &&
                       !onLand(p + QPointF(box.right(), 0));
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
            {oneLine(names[name->index]), requests[p.request].kind, p.box, false, p.place});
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
