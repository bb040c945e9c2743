#pragma once

#include "FrameTimings.h"
#include "Labeller.h"
#include "Viewpoint.h"
#include "Viewport.h"

#include "frame/Style.h"

#include "drift/model.h"
#include "drift/projection.h"
#include "drift/reconstruction.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace map {

// The placed rings projected onto a frame's viewport, each ring when first asked for and kept for
// the frame, so that the layers that need the land's outline (the land, the names' land mask)
// project it once between them.
class ProjectedRings {
public:
    struct Pieces {
        // The ring's visible pieces one after another, each ending before its entry of ends.
        std::span<const QPointF> points;
        std::span<const qsizetype> ends;
    };
    // Forgets what was projected; the next rings asked for are those placed, on the viewport
    // (neither is copied: both must outlast the frame).
    void reset(const Viewport* viewport, const drift::Reconstruction* placed);
    // The placed ring `index` (into placed->rings()) projected.
    Pieces ring(std::size_t index) const;

private:
    const Viewport* viewport_ = nullptr;
    const drift::Reconstruction* placed_ = nullptr;
    struct Kept {
        bool made = false;
        std::vector<QPointF> points;
        std::vector<qsizetype> ends;
    };
    mutable std::vector<Kept> kept_;
    mutable QPolygonF projected_;
    mutable std::vector<qsizetype> pieceEnds_;
    mutable drift::Ring buffer_;
};

// What every layer of one frame is drawn for: where the Earth goes, at which age, and what is
// shown.
struct FrameContext {
    FrameContext(const QRectF& target, const Viewpoint& view)
        : FrameContext(Viewport(target, view)) {}
    explicit FrameContext(const Viewport& viewport)
        : viewport(viewport), target(viewport.target()), requested(viewport.target()),
          view(viewport.view()), scale(viewport.scale()), frame(viewport.frame()),
          globe(viewport.globe()) {}

    Viewport viewport;
    QRectF target;    // the frame, on a raster device in whole device pixels
    QRectF requested; // the rectangle the frame was asked for
    Viewpoint view;
    double scale = 1;       // pixels per picture pixel
    double deviceScale = 1; // device pixels per pixel
    drift::MapFrame frame;  // also fitted for a globe view
    drift::Globe globe;
    double ageMa = 0;
    const drift::Model* model = nullptr;
    // The model's rings and rotations placed at ageMa; set whenever model is.
    const drift::Reconstruction* placed = nullptr;
    // The same rings projected onto the viewport, kept for the frame; none where a layer is
    // drawn on its own (it projects them itself).
    const ProjectedRings* projected = nullptr;
    bool graticule = true, coastlines = true, names = true;
    // Today's coastlines as a ghost over the age drawn; the tropics, the polar circles and the
    // graticule's latitudes named.
    bool todayCoasts = false, latitudes = false;
    // How large the lettering is drawn, as a factor of its size for the frame's scale: the
    // pins' names and the age on the map, and the names of continents and oceans half as much
    // more (1 in files unless asked).
    double textScale = 1;
    // Drawn into a kept frame of device pixels (else as vectors, onto any device).
    bool raster = false;
};

// Line widths and spacings in picture pixels, as in the pictures.
namespace style = frame::style;

// What the layers drawn for one size and view (not the age) depend on.
struct ViewKey {
    QRectF target;
    Viewpoint::Kind kind = Viewpoint::Kind::Map;
    Viewpoint::Fit fit = Viewpoint::Fit::Picture;
    double centreLon = 0, centreLat = 0; // where the outline and graticule turn with the centre
    double deviceScale = 0;
    bool graticule = false;
    bool operator==(const ViewKey&) const = default;

    static ViewKey of(const FrameContext& c) {
        const bool turns = c.viewport.projection().turnsWithCentre();
        return {c.target,
                c.view.kind,
                c.view.fit,
                turns ? c.view.centreLon : 0,
                turns ? c.view.centreLat : 0,
                c.deviceScale,
                c.graticule};
    }

    // Whether what a layer keeps for `kept` must be made again for `c`; if so, `kept` becomes
    // c's key.
    static bool renew(std::optional<ViewKey>& kept, const FrameContext& c) {
        const ViewKey key = of(c);
        if (kept == key)
            return false;
        kept = key;
        return true;
    }
};

// What a layer keeps for one size and view, for the one in use and the one before it, so that
// going back to the last size or view (a window resized back and forth, a model switched and the
// window's controls laid out anew) makes nothing again.
template <typename T> class KeptForViews {
public:
    // Makes c's the one in use; true when it is to be made anew (it was neither).
    bool renew(const FrameContext& c) {
        const ViewKey key = ViewKey::of(c);
        if (now_.key == key)
            return false;
        std::swap(now_, before_);
        if (now_.key == key)
            return false;
        now_.key = key;
        return true;
    }
    T& now() { return now_.value; }
    const T& now() const { return now_.value; }

private:
    struct Slot {
        std::optional<ViewKey> key;
        T value{};
    };
    Slot now_, before_;
};

// Which model a layer keeps something for: the model's address, and enough of the model itself
// to tell it from another read later at the same address once the first is gone.
struct ModelKey {
    const drift::Model* model = nullptr;
    const void* vertices = nullptr;
    std::size_t vertexCount = 0, features = 0;
    std::string id;
    bool operator==(const ModelKey&) const = default;

    static ModelKey of(const drift::Model* model) {
        if (!model)
            return {};
        const void* vertices =
            model->rings().empty() ? nullptr : model->vectors(model->rings().front()).data();
        return {model, vertices, model->vertexCount(), model->features().size(), model->id()};
    }
};

// What is made for one model (its names lettered, its land placed), kept for the model in use
// and the one before it, so that switching back and forth between two models makes nothing
// again. Every holder is told of each switch in the same order, so all keep the same two.
template <typename T> class KeptForModels {
public:
    // Makes `key`'s the one in use: the one before comes back as it was left; any other starts
    // anew, and the one that was in use becomes the one before.
    void use(const ModelKey& key) {
        if (now_.key == key)
            return;
        std::swap(now_, before_);
        if (now_.key == key)
            return;
        now_.key = key;
        now_.value = T{};
    }
    T& now() { return now_.value; }
    const T& now() const { return now_.value; }

private:
    struct Slot {
        std::optional<ModelKey> key;
        T value{};
    };
    Slot now_, before_;
};

// Adds the time since the last mark to a layer's share of the frame's timings, if kept.
class FrameClock {
public:
    explicit FrameClock(FrameTimings* timings) : timings_(timings) {
        if (timings_)
            clock_.start();
    }
    void mark(const char* layer) {
        if (!timings_)
            return;
        const double now = double(clock_.nsecsElapsed()) / 1e6;
        timings_->layers[layer] += now - total_;
        total_ = now;
    }

private:
    FrameTimings* timings_;
    QElapsedTimer clock_;
    double total_ = 0;
};

// The part of the frame a layer under the outline paints. On a raster device the frame is drawn
// in two halves at once, each on a thread of its own: the painter is on the device rows
// top..bottom of the frame (in the target's coordinates), and `rows` is row `top` of the frame's
// pixels. Drawn as vectors, it is the whole target on the painter's device and `rows` is null.
struct FramePart {
    int half = 0;
    int top = 0, bottom = 0;
    uchar* rows = nullptr;
    qsizetype bytesPerLine = 0;
    FrameClock* clock = nullptr; // on the thread the layers' times are taken on, else null

    void mark(const char* layer) const {
        if (clock)
            clock->mark(layer);
    }
};

// One layer of the live map. prepare() is called once a frame on the painting thread, in the
// list's order, and keeps between frames whatever the frame's inputs leave unchanged; paint()
// draws. A layer with lettering is one provider to the frame's one labelling step, after every
// layer is prepared: it asks for room with addLabels() and is told in acceptLabels() where its
// own lettering goes, and nothing of any other layer's. A layer under the outline is painted
// into both halves of the frame at once, so its paint() changes nothing and reads only what
// prepare() left; a layer over the map is painted once onto the device after the frame.
class Layer {
public:
    enum class Place { UnderOutline, OverMap };

    virtual ~Layer() = default;
    virtual Place place() const { return Place::UnderOutline; }
    // The name its share of the frame's timings is kept under.
    virtual const char* name() const = 0;
    virtual void prepare(const FrameContext&) {}
    // Puts what the layer would letter this frame in `requests`, its own (empty when called).
    virtual void addLabels(const FrameContext&, std::vector<LabelRequest>& /*requests*/) {}
    // Where the labelling step put the layer's own `requests`: `placed` are its placements
    // only, indexed into its requests. The layer adds what it will letter or mark to
    // `lettering`.
    virtual void acceptLabels(std::span<const LabelRequest> /*requests*/,
                              std::span<const LabelPlacement> /*placed*/,
                              std::vector<Lettering>& /*lettering*/) {}
    virtual void paint(QPainter& painter, const FrameContext& context,
                       const FramePart& part) const = 0;
};

} // namespace map
