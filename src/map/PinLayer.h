#pragma once

#include "Labeller.h"
#include "Layer.h"
#include "Viewpoint.h"
#include "Viewport.h"

#include "drift/model.h"
#include "places/pin.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstddef>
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

// Which pins' tracks are drawn, and which pin is marked as the one selected.
struct PinOptions {
    // Draws the track of every pin, or of the pins whose entry here is true.
    bool allTracks = false;
    std::vector<bool> tracks;
    int selected = -1; // none
    // Tracks go back no further than this (the model's published span); 0 for as far as the
    // model places the pin.
    double oldestAge = 0;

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
    // Pins placed at the age (or whose land had not yet formed) that lie out of the view: beyond
    // the map's edge or on the far side of the globe.
    std::vector<int> outOfView;
};

// The pins' tracks, kept from frame to frame: a track is the same at every age shown, and
// working one out (its pin placed at every whole age of the span) costs more than a frame's
// lettering. Found again by model, span and the pin's point, plate and land.
class TrackCache {
public:
    // The track of `pin` on `model` back no further than `oldestAge` (0 for as far as the model
    // places it).
    const places::PinTrack& track(const drift::Model& model, const places::Pin& pin,
                                  double oldestAge);

private:
    struct Entry {
        const drift::Model* model = nullptr;
        drift::GeoPoint at;
        std::optional<int> plate;
        double landAge = 0, oldestAge = 0;
        places::PinTrack track;
    };
    std::vector<Entry> entries_;
};

// With `tracks`, the tracks are taken from it; else worked out anew.
PinGeometry pinGeometry(const Viewport& viewport, double ageMa, const drift::Model& model,
                        std::span<const places::Pin> pins, const PinOptions& options = {},
                        TrackCache* tracks = nullptr);
PinGeometry pinGeometry(const QRectF& target, const Viewpoint& view, double ageMa,
                        const drift::Model& model, std::span<const places::Pin> pins,
                        const PinOptions& options = {}, TrackCache* tracks = nullptr);

// The pins' marks and lettering for one frame, as requests to the labelling step: the marks and
// the tracks stay where they are and are kept clear; the pins' names and the eras' ages go where
// there is room about them, a short line leading to a name set further off.
class PinLettering {
public:
    // `textScale` sizes the pins' names and the eras' ages (1: as the map's scale asks).
    PinLettering(const Viewport& viewport, double ageMa, const drift::Model& model,
                 std::span<const places::Pin> pins, const PinOptions& options = {},
                 TrackCache* tracks = nullptr, double textScale = 1);
    PinLettering(const QRectF& target, const Viewpoint& view, double ageMa,
                 const drift::Model& model, std::span<const places::Pin> pins,
                 const PinOptions& options = {}, TrackCache* tracks = nullptr);

    const PinGeometry& geometry() const { return geometry_; }
    // Appends this frame's requests to `requests`.
    void addRequests(std::vector<LabelRequest>& requests);
    // Takes where the labelling step put this frame's requests among `placed`, and adds what
    // will be drawn to `lettering` if given.
    void accept(std::span<const LabelPlacement> placed,
                std::vector<Lettering>* lettering = nullptr);
    // Draws the tracks, the marks and the lettering placed.
    void paint(QPainter& painter) const;

private:
    enum class Item { Marker, Name, EraMark, EraLabel, TrackStretch };
    struct Entry {
        Item item;
        int index = 0;     // into the markers, or into the tracks
        int era = 0;       // for eras: into the track's eras
        QPainterPath text; // about (0, 0): the origin goes where the request is placed
        QPointF anchor;    // the mark a name or an age belongs to
        QString words;     // what is lettered: a pin's name, an era's age
    };
    PinGeometry geometry_;
    QRectF target_;
    double markerRadius_ = 3, trackWidth_ = 1.2, eraRadius_ = 2, haloWidth_ = 2.5;
    std::size_t first_ = 0; // where this frame's requests begin
    std::vector<Entry> entries_;
    std::vector<std::optional<LabelPlacement>> placed_; // by entry, once accepted
};

// Draws pins over a map that MapRenderer::paint drew into the same target and view: a marker and
// the name at each pin's position at `ageMa`, and the tracks asked for, with the eras marked,
// lettered within the visible map as the renderer letters them when it has no names to letter.
// The same input gives the same drawing.
void drawPins(QPainter& painter, const QRectF& target, const Viewpoint& view, double ageMa,
              const drift::Model& model, std::span<const places::Pin> pins,
              const PinOptions& options = {});

// Pins and their tracks as a layer of the live map, over everything, lettered in the frame's one
// labelling step with the map's names. Draws nothing until given pins.
class PinsLayer final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "pins"; }
    void addLabels(const FrameContext& context, std::vector<LabelRequest>& requests) override;
    void acceptLabels(std::span<const LabelRequest> requests,
                      std::span<const LabelPlacement> placed,
                      std::vector<Lettering>& lettering) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // Draws a copy of `pins`.
    void setPins(std::vector<places::Pin> pins, PinOptions options = {});
    // Draws `pins` as they are, not copied: they must outlive their frames, or be given again.
    void showPins(std::span<const places::Pin> pins, PinOptions options = {});
    std::span<const places::Pin> pins() const { return pins_; }
    const PinOptions& options() const { return options_; }
    // What the last frame drew of the pins: their marks and tracks; null before one.
    const PinGeometry* lastGeometry() const {
        return lettering_ ? &lettering_->geometry() : nullptr;
    }
    // Forgets the tracks kept, as when the model they were worked out on goes.
    void forgetTracks() { tracks_ = TrackCache(); }

private:
    std::vector<places::Pin> own_; // the copy given to setPins
    std::span<const places::Pin> pins_;
    PinOptions options_;
    std::optional<PinLettering> lettering_; // this frame's, once asked for
    TrackCache tracks_;
};

} // namespace map
