#pragma once

#include "Layer.h"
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

struct PinOptions {
    // Draws the track of every pin, or of the pins whose entry here is true.
    bool allTracks = false;
    std::vector<bool> tracks;

    bool trackShown(std::size_t pin) const {
        return allTracks || (pin < tracks.size() && tracks[pin]);
    }
};

// What drawPins draws, in the target's coordinates.
struct PinGeometry {
    struct Marker {
        int pin = 0; // into the pins drawn
        QPointF at;
        QString name;
    };
    struct EraMark {
        double age = 0;
        QPointF at;
    };
    struct Track {
        int pin = 0;
        std::vector<QPolygonF> pieces; // the path cut where it leaves the map or the near side
        std::vector<EraMark> eras;     // the eras the track reaches that show in the view
    };
    std::vector<Marker> markers; // pins placed at the age and showing in the view
    std::vector<Track> tracks;
};

PinGeometry pinGeometry(const QRectF& target, const Viewpoint& view, double ageMa,
                        const drift::Model& model, std::span<const places::Pin> pins,
                        const PinOptions& options = {});

// Draws pins over a map that MapRenderer::paint drew into the same target and view: a marker and
// the name at each pin's position at `ageMa`, and the tracks asked for, with the eras marked. The
// same input gives the same drawing.
void drawPins(QPainter& painter, const QRectF& target, const Viewpoint& view, double ageMa,
              const drift::Model& model, std::span<const places::Pin> pins,
              const PinOptions& options = {});

// Pins and their tracks as a layer of the live map, over everything: drawPins for the frame's
// rectangle, view and age. Draws nothing until given pins.
class PinsLayer final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "pins"; }
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    void setPins(std::vector<places::Pin> pins, PinOptions options = {});
    const std::vector<places::Pin>& pins() const { return pins_; }

private:
    std::vector<places::Pin> pins_;
    PinOptions options_;
};

} // namespace map
