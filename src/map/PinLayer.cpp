#include "PinLayer.h"

#include "Viewport.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace map {

using drift::GeoPoint;

namespace {

const QColor kMarkerFill(0xc6, 0x28, 0x28);
const QColor kMarkerEdge(0xff, 0xff, 0xff);
const QColor kTrackColour(0x8e, 0x1b, 0x1b);
const QColor kNameColour(0x20, 0x20, 0x20);
const QColor kHalo(0xff, 0xff, 0xff, 0xd0);

} // namespace

std::optional<QPointF> projectOnView(const QRectF& target, const Viewpoint& view, GeoPoint at) {
    return Viewport(target, view).project(at);
}

std::optional<GeoPoint> unprojectOnView(const QRectF& target, const Viewpoint& view,
                                        QPointF point) {
    return Viewport(target, view).unproject(point);
}

namespace {

places::PinTrack trackOf(const drift::Model& model, const places::Pin& pin, double oldestAge) {
    return oldestAge > 0 ? pin.track(model, oldestAge) : pin.track(model);
}

// Pins kept by the cache at most: more are pins gone, and it starts again.
constexpr std::size_t kKeptTracks = 64;

} // namespace

const places::PinTrack& TrackCache::track(const drift::Model& model, const places::Pin& pin,
                                          double oldestAge) {
    const drift::GeoPoint at = pin.presentDay();
    for (const Entry& e : entries_)
        if (e.model == &model && e.at.lon == at.lon && e.at.lat == at.lat &&
            e.plate == pin.plate() && e.landAge == pin.landAge() && e.oldestAge == oldestAge)
            return e.track;
    if (entries_.size() >= kKeptTracks)
        entries_.clear();
    entries_.push_back(
        {&model, at, pin.plate(), pin.landAge(), oldestAge, trackOf(model, pin, oldestAge)});
    return entries_.back().track;
}

PinGeometry pinGeometry(const QRectF& target, const Viewpoint& view, double ageMa,
                        const drift::Model& model, std::span<const places::Pin> pins,
                        const PinOptions& options, TrackCache* tracks) {
    return pinGeometry(Viewport(target, view), ageMa, model, pins, options, tracks);
}

PinGeometry pinGeometry(const Viewport& viewport, double ageMa, const drift::Model& model,
                        std::span<const places::Pin> pins, const PinOptions& options,
                        TrackCache* tracks) {
    PinGeometry geometry;
    std::vector<GeoPoint> line;
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const places::Pin& pin = pins[i];
        if (options.trackShown(i)) {
            places::PinTrack worked;
            if (!tracks)
                worked = trackOf(model, pin, options.oldestAge);
            const places::PinTrack& track =
                tracks ? tracks->track(model, pin, options.oldestAge) : worked;
            PinGeometry::Track drawn;
            drawn.pin = int(i);
            line.clear();
            for (const places::PinTrack::Point& point : track.points)
                line.push_back(point.at);
            drawn.pieces = viewport.projectLine(line);
            // The eras, and both ends of the track where they are not an era's.
            std::vector<places::PinTrack::Era> marks = track.eras;
            if (!track.points.empty()) {
                const auto at = [&](int point) {
                    return std::any_of(
                        marks.begin(), marks.end(),
                        [&](const places::PinTrack::Era& e) { return e.point == point; });
                };
                const int last = int(track.points.size()) - 1;
                if (!at(0))
                    marks.insert(marks.begin(), {track.points.front().age, 0});
                if (!at(last))
                    marks.push_back({track.points.back().age, last});
            }
            std::sort(marks.begin(), marks.end(),
                      [](const auto& a, const auto& b) { return a.age < b.age; });
            for (const places::PinTrack::Era& era : marks) {
                const GeoPoint at = track.points[std::size_t(era.point)].at;
                if (const std::optional<QPointF> p = viewport.project(at))
                    drawn.eras.push_back({era.age, *p});
            }
            geometry.tracks.push_back(std::move(drawn));
        }
        const places::PinPosition position = pin.positionAt(model, ageMa);
        const bool formed = position.status == places::PinStatus::Placed;
        if (!formed && position.status != places::PinStatus::NotYetFormed)
            continue;
        if (const std::optional<QPointF> at = viewport.project(position.at))
            geometry.markers.push_back(
                {int(i), *at, pin.label(), formed, options.selected == int(i)});
        else
            geometry.outOfView.push_back(int(i));
    }
    return geometry;
}

namespace {

QFont nameFontFor(double k, double textScale = 1) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(std::lround(std::clamp(5.5 * k, 9.0, 28.0) * textScale)));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPainterPath textAt(const QString& text, const QFont& font, QPointF baseline) {
    QPainterPath path;
    path.addText(baseline, font, text);
    return path;
}

QString eraText(double age) {
    return age == 0 ? QCoreApplication::translate("PinLayer", "today")
                    : QCoreApplication::translate("PinLayer", "%1 Ma").arg(age);
}

QRectF disc(QPointF at, double r) {
    return QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r);
}

// How far a point lies from a box: 0 inside it.
double distanceTo(const QRectF& box, QPointF p) {
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// The leader from a pin's mark to its name set off from it: at least this wide, in the pin's
// colour, so that it shows on a projector.
constexpr double kLeaderWidth = 1.5;

// A track is kept clear in stretches of this many points, each by its bounding box.
constexpr int kStretch = 4;
// Places about a mark: its name first beside it, then further off on a short leader line.
constexpr std::size_t kNearPlaces = 8; // the places beside the mark, before those further off

} // namespace

PinLettering::PinLettering(const QRectF& target, const Viewpoint& view, double ageMa,
                           const drift::Model& model, std::span<const places::Pin> pins,
                           const PinOptions& options, TrackCache* tracks)
    : PinLettering(Viewport(target, view), ageMa, model, pins, options, tracks) {}

PinLettering::PinLettering(const Viewport& viewport, double ageMa, const drift::Model& model,
                           std::span<const places::Pin> pins, const PinOptions& options,
                           TrackCache* tracks, double textScale)
    : geometry_(pinGeometry(viewport, ageMa, model, pins, options, tracks)),
      target_(viewport.target()) {
    const double k = viewport.scale();
    if (!(textScale > 0) || !std::isfinite(textScale))
        textScale = 1;
    markerRadius_ = std::max(3.0, 2.2 * k);
    trackWidth_ = std::max(1.2, 0.7 * k);
    eraRadius_ = std::max(2.0, 1.3 * k);
    const QFont nameFont = nameFontFor(k, textScale);
    haloWidth_ = std::max(2.5, 0.35 * nameFont.pixelSize());
    QFont eraFont = nameFont;
    eraFont.setPixelSize(std::max(8, nameFont.pixelSize() * 3 / 4));

    // The pins' names are placed before the eras' ages.
    for (std::size_t m = 0; m < geometry_.markers.size(); ++m) {
        const PinGeometry::Marker& marker = geometry_.markers[m];
        entries_.push_back({Item::Marker, int(m), 0, {}, marker.at, {}});
        if (!marker.name.isEmpty())
            entries_.push_back(
                {Item::Name, int(m), 0, textAt(marker.name, nameFont, {}), marker.at, marker.name});
    }
    for (std::size_t t = 0; t < geometry_.tracks.size(); ++t) {
        const PinGeometry::Track& track = geometry_.tracks[t];
        for (std::size_t e = 0; e < track.eras.size(); ++e) {
            entries_.push_back({Item::EraMark, int(t), int(e), {}, track.eras[e].at, {}});
            const QString words = eraText(track.eras[e].age);
            entries_.push_back({Item::EraLabel, int(t), int(e), textAt(words, eraFont, {}),
                                track.eras[e].at, words});
        }
        for (const QPolygonF& piece : track.pieces)
            for (qsizetype i = 0; i + 1 < piece.size(); i += kStretch) {
                const QPolygonF stretch = piece.mid(i, kStretch + 1);
                Entry entry{Item::TrackStretch, int(t), 0, {}, {}, {}};
                entry.text.addPolygon(stretch);
                entries_.push_back(entry);
            }
    }
}

void PinLettering::addRequests(std::vector<LabelRequest>& requests) {
    first_ = requests.size();
    const double pad = haloWidth_ / 2;
    for (const Entry& entry : entries_) {
        LabelRequest r;
        r.kind = LabelClass::Pin;
        switch (entry.item) {
        case Item::Marker: {
            const PinGeometry::Marker& marker = geometry_.markers[std::size_t(entry.index)];
            const double radius = markerRadius_ + (marker.selected ? 3 : 0);
            r.key = QStringLiteral("pin-mark %1").arg(marker.pin);
            r.box = disc({}, radius + 1);
            r.places = {marker.at};
            r.fixed = true;
            break;
        }
        case Item::EraMark:
            r.key = QStringLiteral("era-mark %1 %2").arg(entry.index).arg(entry.era);
            r.box = disc({}, eraRadius_ + 1);
            r.places = {entry.anchor};
            r.fixed = true;
            break;
        case Item::TrackStretch: {
            r.key = QStringLiteral("track %1").arg(entry.index);
            const QRectF box = entry.text.boundingRect();
            const double w = trackWidth_ / 2;
            r.box = box.translated(-box.center()).adjusted(-w, -w, w, w);
            r.places = {box.center()};
            r.fixed = true;
            break;
        }
        case Item::Name:
        case Item::EraLabel: {
            const bool name = entry.item == Item::Name;
            const QRectF ink = entry.text.boundingRect().adjusted(-pad, -pad, pad, pad);
            r.box = ink;
            if (name) {
                const PinGeometry::Marker& marker = geometry_.markers[std::size_t(entry.index)];
                r.key = QStringLiteral("pin-name %1 %2").arg(marker.pin).arg(marker.name);
            } else {
                r.key = QStringLiteral("era %1 %2")
                            .arg(geometry_.tracks[std::size_t(entry.index)].pin)
                            .arg(geometry_.tracks[std::size_t(entry.index)]
                                     .eras[std::size_t(entry.era)]
                                     .age);
            }
            // Beside the mark: right, left, above right, below right, above left, below left,
            // above, below; then the same further off, joined to the mark by a leader. A pin's
            // name is always nearer its own mark than any other pin's.
            const double gap = (name ? markerRadius_ : eraRadius_) + 2;
            r.anchor = entry.anchor;
            if (name) {
                r.leaderFrom = kNearPlaces;
                r.leaderInset = markerRadius_ + 2;
            }
            for (const double reach : {1.0, 2.0, 3.5, 5.0, 7.0, 10.0}) {
                const double g = gap * reach;
                const QPointF offsets[] = {
                    {g - ink.left(), -ink.center().y()},    {-g - ink.right(), -ink.center().y()},
                    {g - ink.left(), -g - ink.bottom()},    {g - ink.left(), g - ink.top()},
                    {-g - ink.right(), -g - ink.bottom()},  {-g - ink.right(), g - ink.top()},
                    {-ink.center().x(), -g - ink.bottom()}, {-ink.center().x(), g - ink.top()},
                };
                for (const QPointF offset : offsets)
                    r.places.push_back(entry.anchor + offset);
            }
            if (name) {
                std::vector<QPointF> others;
                for (const PinGeometry::Marker& other : geometry_.markers)
                    if (other.at != entry.anchor)
                        others.push_back(other.at);
                r.suits = [others = std::move(others), anchor = entry.anchor, box = ink,
                           places = r.places](std::size_t i) {
                    const QRectF at = box.translated(places[i]);
                    const double own = distanceTo(at, anchor);
                    return std::all_of(others.begin(), others.end(),
                                       [&](QPointF o) { return distanceTo(at, o) > own; });
                };
            }
            break;
        }
        }
        requests.push_back(std::move(r));
    }
}

void PinLettering::accept(std::span<const LabelPlacement> placed,
                          std::vector<Lettering>* lettering) {
    placed_.assign(entries_.size(), std::nullopt);
    for (const LabelPlacement& p : placed)
        if (p.request >= first_ && p.request < first_ + entries_.size())
            placed_[p.request - first_] = p;
    if (!lettering)
        return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!placed_[i])
            continue;
        const Entry& entry = entries_[i];
        const bool mark = entry.item == Item::Marker || entry.item == Item::EraMark ||
                          entry.item == Item::TrackStretch;
        lettering->push_back({mark ? QString() : entry.words, LabelClass::Pin, placed_[i]->box,
                              mark, placed_[i]->place, entry.anchor});
    }
}

void PinLettering::paint(QPainter& painter) const {
    if (entries_.empty())
        return;
    const auto at = [&](std::size_t i) -> const LabelPlacement* {
        return i < placed_.size() && placed_[i] ? &*placed_[i] : nullptr;
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(target_, Qt::IntersectClip);
    QPainterPathStroker halo;
    halo.setWidth(haloWidth_);
    halo.setJoinStyle(Qt::RoundJoin);
    const auto letter = [&](const QPainterPath& text) {
        painter.fillPath(halo.createStroke(text), kHalo);
        painter.fillPath(text, kNameColour);
    };

    // The tracks, under everything else.
    painter.setPen(QPen(kTrackColour, trackWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const PinGeometry::Track& track : geometry_.tracks)
        for (const QPolygonF& piece : track.pieces)
            painter.drawPolyline(piece);

    // The eras' marks and ages.
    painter.setPen(QPen(kTrackColour, std::max(1.0, trackWidth_ * 0.8)));
    painter.setBrush(Qt::white);
    for (const Entry& entry : entries_)
        if (entry.item == Item::EraMark)
            painter.drawEllipse(entry.anchor, eraRadius_, eraRadius_);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].item == Item::EraLabel && at(i))
            letter(entries_[i].text.translated(at(i)->at));

    // The pins, with their names.
    for (const Entry& entry : entries_) {
        if (entry.item != Item::Marker)
            continue;
        const PinGeometry::Marker& marker = geometry_.markers[std::size_t(entry.index)];
        if (marker.selected) {
            painter.setPen(QPen(kNameColour, std::max(1.5, 0.4 * markerRadius_)));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(marker.at, markerRadius_ + 2.5, markerRadius_ + 2.5);
        }
        if (marker.formed) {
            painter.setPen(QPen(kMarkerEdge, std::max(1.0, 0.25 * markerRadius_)));
            painter.setBrush(kMarkerFill);
        } else {
            // Land not yet formed: a hollow ring where its plate was.
            painter.setPen(QPen(kMarkerFill, std::max(1.2, 0.35 * markerRadius_)));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawEllipse(marker.at, markerRadius_, markerRadius_);
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.item != Item::Name || !at(i))
            continue;
        // Set off from its mark: a line in the pin's colour leads to it.
        if (at(i)->place >= kNearPlaces) {
            const QLineF line = leaderLine(at(i)->box, entry.anchor, markerRadius_ + 2);
            if (!line.isNull()) {
                painter.setPen(QPen(kMarkerFill, std::max(kLeaderWidth, 0.3 * markerRadius_),
                                    Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(line);
            }
        }
        letter(entry.text.translated(at(i)->at));
    }
    painter.restore();
}

void drawPins(QPainter& painter, const QRectF& target, const Viewpoint& view, double ageMa,
              const drift::Model& model, std::span<const places::Pin> pins,
              const PinOptions& options) {
    const Viewport viewport(target, view);
    PinLettering pinLettering(viewport, ageMa, model, pins, options);
    std::vector<LabelRequest> requests;
    pinLettering.addRequests(requests);
    Labeller labeller;
    labeller.setVisibleMap(viewport);
    pinLettering.accept(labeller.place(requests));
    pinLettering.paint(painter);
}

void PinsLayer::setPins(std::vector<places::Pin> pins, PinOptions options) {
    own_ = std::move(pins);
    pins_ = own_;
    options_ = std::move(options);
}

void PinsLayer::showPins(std::span<const places::Pin> pins, PinOptions options) {
    own_.clear();
    pins_ = pins;
    options_ = std::move(options);
}

void PinsLayer::addLabels(const FrameContext& c, std::vector<LabelRequest>& requests) {
    lettering_.reset();
    if (pins_.empty() || !c.model)
        return;
    // Where the frame's own viewport puts the land under them.
    lettering_.emplace(c.viewport, c.ageMa, *c.model, pins_, options_, &tracks_, c.textScale);
    lettering_->addRequests(requests);
}

void PinsLayer::acceptLabels(std::span<const LabelRequest>, std::span<const LabelPlacement> placed,
                             std::vector<Lettering>& lettering) {
    if (lettering_)
        lettering_->accept(placed, &lettering);
}

void PinsLayer::paint(QPainter& painter, const FrameContext&, const FramePart&) const {
    if (lettering_)
        lettering_->paint(painter);
}

} // namespace map
