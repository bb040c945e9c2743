#pragma once

#include "FrameTimings.h"
#include "NamesLayer.h"
#include "Viewpoint.h"

#include "drift/model.h"
#include "drift/projection.h"
#include "drift/reconstruction.h"
#include "drift/rotation.h"
#include "places/pin.h"

#include "Labeller.h"

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace map {

// Which pins' tracks are drawn, and which pin is marked as the one selected.
struct PinOptions {
    // Draws the track of every pin, or of the pins whose entry here is true.
    bool allTracks = false;
    std::vector<bool> tracks;
    int selected = -1; // none

    bool trackShown(std::size_t pin) const {
        return allTracks || (pin < tracks.size() && tracks[pin]);
    }
};

// Draws the plate model at any age in the look of the pictures: sea, land, graticule every 30
// degrees, the Equator, the outline, the coastlines and the names, as antialiased vectors fitted
// to a rectangle, on any paint device. On raster devices what does not change with age (sea,
// graticule, outline, the names' lettering) is kept between frames for the size and view; only
// the land is redone for a new age, in buffers kept from frame to frame.
class MapRenderer {
public:
    enum Layer {
        Graticule = 0x1, // meridians, parallels and the Equator
        Coastlines = 0x2,
        Names = 0x4,
        AllLayers = Graticule | Coastlines | Names,
    };

    MapRenderer();
    ~MapRenderer();
    MapRenderer(const MapRenderer&) = delete;
    MapRenderer& operator=(const MapRenderer&) = delete;

    // Not owned; nullptr draws nothing but the surround.
    void setModel(const drift::Model* model);
    const drift::Model* model() const { return model_; }

    // Sea and land are always drawn; the rest as chosen (all by default).
    void setLayers(int layers);
    int layers() const { return layers_; }

    // Paints the Earth at `ageMa` into `target` (the painter's coordinates). The map is fitted
    // and centred as the view's fit asks; the globe is the largest disc that fits.
    void paint(QPainter& painter, const QRectF& target, double ageMa, const Viewpoint& view);

    // A picture of `size` device-independent pixels at `devicePixelRatio`.
    QImage image(QSize size, double devicePixelRatio, double ageMa, const Viewpoint& view);

    // The map frame or the globe used for `target` (the map frame also for a globe view).
    static drift::MapFrame mapFrameFor(const QRectF& target,
                                       Viewpoint::Fit fit = Viewpoint::Fit::Picture);
    static drift::Globe globeFor(const QRectF& target, const Viewpoint& view);

    // The vector geometry of one frame, as paint() draws it on a raster device of
    // `deviceScale` device pixels per pixel: the land (one shape, winding fill, and the same cut
    // into bands, each to be filled within its rectangle), the graticule without the Equator,
    // the Equator as an area, and the outline. For drawing the frame some other way.
    struct FrameGeometry {
        QPainterPath land;
        std::vector<QPainterPath> landBands;
        std::vector<QRectF> bandRects;
        QPainterPath graticule, equator, outline;
    };
    FrameGeometry geometry(const QRectF& target, double ageMa, const Viewpoint& view,
                           double deviceScale = 1);

    // Pins drawn over the map with their names and tracks, lettered in one with the map's names
    // (the pins' lettering first). None by default.
    void setPins(std::vector<places::Pin> pins, PinOptions options = {});
    const std::vector<places::Pin>& pins() const { return pins_; }
    const PinOptions& pinOptions() const { return pinOptions_; }

    // Forgets where the names were, as when the map jumps to another age: the next drawing
    // places them afresh.
    void forgetPlaces() { labeller_.forget(); }

    // The names lettered by the last drawing, their lines joined by spaces.
    QStringList letteredNames() const;
    // Everything the last drawing lettered or marked, names and pins, with its box: no two
    // lettered boxes overlap one another or a mark, and every lettered box lies wholly inside
    // the visible map.
    const std::vector<Lettering>& lettering() const { return lettering_; }
    // The names that applied at the last drawing's age, whose plate the model placed and whose
    // anchor was on the side of the Earth in view, lettered or not.
    QStringList namesInView() const;

    // Where the time of each frame drawn goes, added to `timings` until set to nullptr (the
    // default). Not owned.
    void setTimings(FrameTimings* timings) { timings_ = timings; }

    // How often the layers that do not change with age were made, and the land was remade.
    int staticBuilds() const { return staticBuilds_; }
    int landBuilds() const { return landBuilds_; }

private:
    struct Geometry {
        QRectF target;
        Viewpoint view;
        double scale = 1;       // pixels per picture pixel
        double deviceScale = 1; // device pixels per pixel
        drift::MapFrame frame;
        drift::Globe globe;
    };
    struct StaticKey {
        QRectF target;
        Viewpoint::Kind kind = Viewpoint::Kind::Map;
        double globeLon = 0, globeLat = 0;
        double deviceScale = 0;
        int layers = 0;
        bool operator==(const StaticKey&) const = default;
    };

    Geometry geometryFor(const QRectF& target, const Viewpoint& view) const;
    void ensureStatic(const Geometry& g, double deviceScale);
    void ensureLand(const Geometry& g, double ageMa);
    void placeVectors(double ageMa);
    // The land of the placed rings, projected into projected_ and kept by keepRing.
    void buildLand(const Geometry& g);
    void projectMapRing(const Geometry& g, std::span<const drift::Vec3> ring);
    void projectGlobeRing(const Geometry& g, std::span<const drift::Vec3> ring);
    void appendPolygons(const QPainterPath& path);
    void appendRing(std::span<const QPointF> ring, bool exterior, double tolerance);
    void keepRing(const QPolygonF& pieces, std::span<const qsizetype> ends, bool exterior,
                  double minLand, double minLake, bool& keepLakes, double tolerance);
    // Places the names and the pins' lettering for the frame, in one labelling step.
    void placeLabels(const Geometry& g, double ageMa);

    QPainterPath graticulePath(const Geometry& g) const;
    QPainterPath equatorPath(const Geometry& g) const;
    QPainterPath outlinePath(const Geometry& g) const;

    void makeLandPaths(const Geometry& g);
    void fillLand(QPainter& painter, const QBrush& brush, std::size_t fromBand, std::size_t toBand);
    void strokeCoasts(QPainter& painter, const Geometry& g, const QPainterPath& land);
    // Draws the device rows top..bottom of the frame but the names into frame_.
    class LayerClock;
    void paintRows(const Geometry& g, int half, int top, int bottom, LayerClock* clock);
    void paintRaster(QPainter& painter, const Geometry& g);
    void paintVector(QPainter& painter, const Geometry& g);
    void paintPins(QPainter& painter);

    const drift::Model* model_ = nullptr;
    int layers_ = AllLayers;

    // Age-independent layers for one size and view, in device pixels.
    bool haveStatic_ = false;
    StaticKey staticKey_;
    QImage seaLayer_;  // surround, sea and the graticule in full
    QImage landLayer_; // land with the graticule faint and the Equator in full: the land's brush
    QImage overlay_;   // the surround and the outline, over everything
    QBrush landBrush_;
    NamesLayer names_;

    // The land of one age in one view, and the buffers it is made in.
    bool haveLand_ = false;
    double landAge_ = 0;
    Viewpoint landView_;
    QRectF landTarget_;
    int landLayers_ = 0;
    double landDeviceScale_ = 0;
    // The land: the kept rings' points one after another, each ring a range of them with its
    // extent down the picture.
    struct RingRange {
        qsizetype first = 0, count = 0;
        double top = 0, bottom = 0;
    };
    QPolygonF landPoints_;
    std::vector<RingRange> landRings_;
    // All the land as one shape for the winding fill rule (exteriors one way round, lakes the
    // other), so that terranes that abut one another leave no seam; and the same cut into
    // horizontal bands, each with the rings that reach into it, because Qt fills one very large
    // outline far more slowly than several small ones.
    QPainterPath land_;
    std::vector<QPainterPath> bands_;
    // The picture is drawn in two halves at once, split at the edge of a band: the row, and
    // the rings that reach into each half.
    int splitRow_ = 0;
    std::size_t splitBand_ = 0;
    QPainterPath halves_[2];
    QImage frame_; // the frame drawn, in device pixels
    class Worker;
    std::unique_ptr<Worker> worker_; // draws the lower half
    QPolygonF clipped_, clipBuffer_;
    std::vector<QRectF> bandRects_;
    // The model's rings placed at the age drawn.
    std::optional<drift::Reconstruction> reconstruction_;
    QPolygonF projected_;
    std::vector<qsizetype> pieceEnds_;
    drift::Ring geoBuffer_;
    std::vector<places::Pin> pins_;
    PinOptions pinOptions_;
    Labeller labeller_;
    // The frame the labeller last placed: a name keeps its place only from one step of play to
    // the next, in the same view and size.
    double labelAge_ = -1;
    QRectF labelTarget_;
    Viewpoint::Kind labelKind_ = Viewpoint::Kind::Map;
    std::vector<Lettering> lettering_;
    struct PinFrame;
    std::shared_ptr<PinFrame> pinFrame_; // the pins' part of the last frame

    FrameTimings* timings_ = nullptr;
    int staticBuilds_ = 0;
    int landBuilds_ = 0;
};

} // namespace map
