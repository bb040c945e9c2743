#include "NamesLayer.h"

#include "MapNames.h"

#include "Hammer.h"
#include "PlaceNames.h"

#include "drift/palette.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace map {

using namespace drift;

namespace {

// Band about each name kept clear of lines.
constexpr double kNameClearance = 2.0;
// On the globe, names are lettered only where their anchor faces the viewer at least this much
// (the cosine of its angle from the centre of the view).
constexpr double kNameHorizon = 0.5;

} // namespace

void NamesLayer::letter(double scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    const std::span<const PlaceName> names = placeNames();
    text_.assign(names.size(), QPainterPath());
    halo_.assign(names.size(), QPainterPath());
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
    names_.clear();
    const std::span<const PlaceName> names = placeNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const PlaceName& name = names[i];
        if (!name.appliesAt(ageMa))
            continue;
        if (name.fixedOnMap()) {
            names_.push_back({i, {}, {}, false});
            continue;
        }
        const int plate = model.rotations().indexOf(name.plate);
        if (plate < 0 || !rotations.placedAt(plate))
            continue; // a name whose plate the model does not place at this age
        names_.push_back(
            {i, rotations.rotationAt(plate).rotate(toVector({name.lon, name.lat})), {}, false});
    }
}

void NamesLayer::project(const Viewpoint& view, const MapFrame& frame, const Globe& globe) {
    const hammer::Turned turn(view.centreLon);
    const std::span<const PlaceName> names = placeNames();
    const double originX =
        frame.centreX - MapFrame().centreX * frame.halfHeight / MapFrame().halfHeight;
    const double originY =
        frame.equatorY - MapFrame().equatorY * frame.halfHeight / MapFrame().halfHeight;
    const double k = frame.halfHeight / MapFrame().halfHeight;
    for (Placement& placed : names_) {
        const PlaceName& name = names[placed.index];
        placed.shown = true;
        if (view.kind == Viewpoint::Kind::Map) {
            placed.at = name.fixedOnMap() ? QPointF(originX + name.lon * k, originY + name.lat * k)
                                          : hammer::projectTurned(frame, turn(placed.earth));
        } else if (name.fixedOnMap()) {
            placed.shown = false;
        } else {
            // Names near the horizon would hang off the globe.
            placed.at = globe.project(placed.earth).at;
            placed.shown = globe.toView(placed.earth).z > kNameHorizon;
        }
    }
}

void NamesLayer::paint(QPainter& painter) const {
    const std::span<const PlaceName> names = placeNames();
    for (const Placement& placed : names_) {
        if (!placed.shown)
            continue;
        const PlaceName& name = names[placed.index];
        painter.save();
        painter.translate(placed.at);
        painter.fillPath(
            halo_[placed.index],
            QColor::fromRgb(name.ground == PlaceName::Ground::Land ? colour::kLand : colour::kSea));
        painter.fillPath(
            text_[placed.index],
            QColor::fromRgb(name.ink == PlaceName::Ink::Grid ? colour::kGrid : colour::kInk));
        painter.restore();
    }
}

QStringList NamesLayer::lettered() const {
    QStringList out;
    for (const Placement& placed : names_)
        if (placed.shown)
            out.push_back(translatedName(QString::fromUtf8(placeNames()[placed.index].text))
                              .replace(QLatin1String("-\n"), QLatin1String("-"))
                              .replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return out;
}

} // namespace map
