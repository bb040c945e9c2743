#pragma once

#include "MapRenderer.h"

#include "drift/model.h"
#include "places/pin.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace map {

// Where a point of the Earth shows in `target` for `view`, as MapRenderer::paint draws the same
// target and view: on the map, about its centre meridian and within the cut edges; on the globe,
// on the near side only. Empty where it does not show.
std::optional<QPointF> projectOnView(const QRectF& target, const Viewpoint& view,
                                     drift::GeoPoint at);
// The point of the Earth under a point of `target`: the inverse of projectOnView. Empty off the
// map or off the disc. Longitudes in -180..180.
std::optional<drift::GeoPoint> unprojectOnView(const QRectF& target, const Viewpoint& view,
                                               QPointF point);

// What drawPins draws, in the target's coordinates.
struct PinGeometry {
    struct Marker {
        int pin = 0; // into the pins drawn
        QPointF at;
        QString name;
        // False where the land under the pin had not yet formed: a hollow mark where its plate
        // was.
        bool formed = true;
        bool selected = false;
    };
    struct EraMark {
        double age = 0;
        QPointF at;
    };
    struct Track {
        int pin = 0;
        std::vector<QPolygonF> pieces; // the path cut where it leaves the map or the near side
        // The eras the track reaches and both its ends (its oldest point and today) that show
        // in the view, youngest first.
        std::vector<EraMark> eras;
    };
    // Pins placed at the age, or whose plate is placed while their land has not yet formed,
    // showing in the view.
    std::vector<Marker> markers;
    std::vector<Track> tracks;
};

PinGeometry pinGeometry(const QRectF& target, const Viewpoint& view, double ageMa,
                        const drift::Model& model, std::span<const places::Pin> pins,
                        const PinOptions& options = {});

// The pins' marks and lettering for one frame, as requests to the labelling step: the marks and
// the tracks stay where they are and are kept clear; the pins' names and the eras' ages go where
// there is room about them, a short line leading to a name set further off.
class PinLettering {
public:
    PinLettering(const QRectF& target, const Viewpoint& view, double ageMa,
                 const drift::Model& model, std::span<const places::Pin> pins,
                 const PinOptions& options = {});

    const PinGeometry& geometry() const { return geometry_; }
    // Appends this frame's requests to `requests`.
    void addRequests(std::vector<LabelRequest>& requests);
    // Draws the tracks, the marks and the lettering placed among `placed` (the labelling of
    // `requests`), and adds what was drawn to `lettering` if given.
    void paint(QPainter& painter, std::span<const LabelRequest> requests,
               std::span<const LabelPlacement> placed,
               std::vector<Lettering>* lettering = nullptr) const;

private:
    enum class Item { Marker, Name, EraMark, EraLabel, TrackStretch };
    struct Entry {
        Item item;
        int index = 0;     // into the markers, or into the tracks
        int era = 0;       // for eras: into the track's eras
        QPainterPath text; // about (0, 0): the origin goes where the request is placed
        QPointF anchor;    // the mark a name or an age belongs to
    };
    PinGeometry geometry_;
    QRectF target_;
    double markerRadius_ = 3, trackWidth_ = 1.2, eraRadius_ = 2, haloWidth_ = 2.5;
    std::size_t first_ = 0; // where this frame's requests begin
    std::vector<Entry> entries_;
};

// Draws pins over a map that MapRenderer::paint drew into the same target and view: a marker and
// the name at each pin's position at `ageMa`, and the tracks asked for, with the eras marked. The
// same input gives the same drawing.
void drawPins(QPainter& painter, const QRectF& target, const Viewpoint& view, double ageMa,
              const drift::Model& model, std::span<const places::Pin> pins,
              const PinOptions& options = {});

} // namespace map
