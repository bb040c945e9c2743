#pragma once

#include "map/Viewpoint.h"

#include "drift/model.h"
#include "drift/projection.h"
#include "drift/qt/projection.h"
#include "drift/rotation.h"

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
#include <span>
#include <vector>

class QPainter;

// The live map's drawing routine as it was before it was split into layers, kept unchanged as
// the yardstick of the window benchmark.
namespace baseline {

using Viewpoint = map::Viewpoint;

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

    MapRenderer() = default;
    MapRenderer(const MapRenderer&) = delete;
    MapRenderer& operator=(const MapRenderer&) = delete;

    // Not owned; nullptr draws nothing but the surround.
    void setModel(const drift::Model* model);
    const drift::Model* model() const { return model_; }

    // Sea and land are always drawn; the rest as chosen (all by default).
    void setLayers(int layers);
    int layers() const { return layers_; }

    // Paints the Earth at `ageMa` into `target` (the painter's coordinates). The map keeps the
    // pictures' 309 x 250 shape, fitted and centred; the globe is the largest disc that fits.
    void paint(QPainter& painter, const QRectF& target, double ageMa, const Viewpoint& view);

    // A picture of `size` device-independent pixels at `devicePixelRatio`.
    QImage image(QSize size, double devicePixelRatio, double ageMa, const Viewpoint& view);

    // The map frame or the globe used for `target` (the map frame also for a globe view).
    static drift::qt::MapFrame mapFrameFor(const QRectF& target);
    static drift::qt::Globe globeFor(const QRectF& target, const Viewpoint& view);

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

    // The names lettered by the last drawing, their lines joined by spaces.
    QStringList letteredNames() const;

    // How often the layers that do not change with age were made, and the land was remade.
    int staticBuilds() const { return staticBuilds_; }
    int landBuilds() const { return landBuilds_; }

private:
    struct Geometry {
        QRectF target;
        Viewpoint view;
        double scale = 1;       // pixels per picture pixel
        double deviceScale = 1; // device pixels per pixel
        drift::qt::MapFrame frame;
        drift::qt::Globe globe;
    };
    struct StaticKey {
        QRectF target;
        Viewpoint::Kind kind = Viewpoint::Kind::Map;
        double globeLon = 0, globeLat = 0;
        double deviceScale = 0;
        int layers = 0;
        bool operator==(const StaticKey&) const = default;
    };
    struct NamePlacement {
        std::size_t index = 0; // into placeNames()
        drift::Vec3 earth;     // where its anchor lies at the age, the Earth's frame
        QPointF at;            // where it is lettered
        bool shown = false;
    };

    Geometry geometryFor(const QRectF& target, const Viewpoint& view) const;
    void ensureStatic(const Geometry& g, double deviceScale);
    void ensureNames(const Geometry& g);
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
    void placeNameAnchors(const Geometry& g);

    QPainterPath graticulePath(const Geometry& g) const;
    QPainterPath equatorPath(const Geometry& g) const;
    QPainterPath outlinePath(const Geometry& g) const;

    void makeLandPaths(const Geometry& g);
    void fillLand(QPainter& painter, const QBrush& brush);
    void strokeCoasts(QPainter& painter, const Geometry& g);
    void paintRaster(QPainter& painter, const Geometry& g);
    void paintVector(QPainter& painter, const Geometry& g);
    void paintNames(QPainter& painter);

    const drift::Model* model_ = nullptr;
    int layers_ = AllLayers;

    // Age-independent layers for one size and view, in device pixels.
    bool haveStatic_ = false;
    StaticKey staticKey_;
    QImage seaLayer_;  // surround, sea and the graticule in full
    QImage landLayer_; // land with the graticule faint and the Equator in full: the land's brush
    QImage overlay_;   // the surround and the outline, over everything
    QBrush landBrush_;
    // The names' lettering and the band kept clear about it, by placeNames() index, at one scale.
    double namesScale_ = 0;
    std::vector<QPainterPath> nameText_, nameHalo_;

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
    std::vector<QRectF> bandRects_;
    std::vector<drift::Vec3> vectors_;     // placed vertices, the Earth's frame
    std::vector<int> placedRings_;         // into model_->rings()
    std::vector<drift::Matrix3> matrices_; // by plate index
    std::vector<char> matrixMade_;
    QPolygonF projected_;
    std::vector<qsizetype> pieceEnds_;
    drift::Ring geoBuffer_;
    std::vector<NamePlacement> names_;

    int staticBuilds_ = 0;
    int landBuilds_ = 0;
};

} // namespace baseline
