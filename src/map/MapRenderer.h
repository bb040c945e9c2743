#pragma once

#include "FrameTimings.h"
#include "LandLayer.h"
#include "Layer.h"
#include "NamesAdapter.h"
#include "SeaLayer.h"
#include "Viewpoint.h"

#include "drift/model.h"
#include "drift/projection.h"
#include "drift/qt/projection.h"
#include "drift/reconstruction.h"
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
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace map {

class BoundaryLayer;
class Boundaries;
class AgeCaptionLayer;
class CompareLayer;
class CompareOutline;
class LatitudesLayer;
class PinsLayer;
class TodayCoastsLayer;

// Draws the plate model at any age in the look of the pictures: sea, land, graticule every 30
// degrees, the Equator, the outline, the coastlines, the names and any pins, as antialiased
// vectors fitted to a rectangle, on any paint device. The map is a list of layers (Layer.h),
// each keeping between frames what its inputs leave unchanged: on raster devices the sea,
// graticule, outline and the names' lettering for the size and view, the land for the age too.
// Everything lettered (the names, the pins' names, the tracks' ages) is placed in one labelling
// step a frame, so that nothing covers anything else or runs off the visible map.
class MapRenderer {
public:
    enum Layer {
        Graticule = 0x1, // meridians, parallels and the Equator
        Coastlines = 0x2,
        Names = 0x4,
        AllLayers = Graticule | Coastlines | Names,
        // Drawn only when asked for: today's coastlines as a ghost, and the tropics, the polar
        // circles and the graticule's latitudes named.
        TodayCoasts = 0x8,
        Latitudes = 0x10,
    };

    MapRenderer();
    ~MapRenderer();
    MapRenderer(const MapRenderer&) = delete;
    MapRenderer& operator=(const MapRenderer&) = delete;

    // Not owned; nullptr draws nothing but the surround.
    void setModel(const drift::Model* model);
    const drift::Model* model() const { return model_; }

    // Sea and land are always drawn; the rest as chosen (AllLayers by default, without today's
    // coasts and the latitudes).
    void setLayers(int layers);
    int layers() const { return layers_; }

    // Paints the Earth at `ageMa` into `target` (the painter's coordinates). The map is fitted
    // and centred as the view's fit asks; the globe is the largest disc that fits.
    void paint(QPainter& painter, const QRectF& target, double ageMa, const Viewpoint& view);

    // A picture of `size` device-independent pixels at `devicePixelRatio`.
    QImage image(QSize size, double devicePixelRatio, double ageMa, const Viewpoint& view);

    // The map frame or the globe used for `target` (the map frame also for a globe view).
    static drift::qt::MapFrame mapFrameFor(const QRectF& target,
                                           Viewpoint::Fit fit = Viewpoint::Fit::Picture);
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
    // The same where `viewport` lays the Earth, as for a layer of a frame drawn there.
    FrameGeometry geometry(const Viewport& viewport, double ageMa, double deviceScale = 1);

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
    // Whose land lies under a point of the last drawing's target, as its names are kept to it:
    // the name of the continent it belongs to, an empty string for land that is no lettered
    // continent's, none at sea.
    std::optional<QString> landOwnerAt(QPointF at) const;

    // Where the time of each frame drawn goes, added to `timings` until set to nullptr (the
    // default). Not owned.
    void setTimings(FrameTimings* timings) { timings_ = timings; }

    // How often the layers that do not change with age were made, and the land was remade.
    int staticBuilds() const { return sea_->builds(); }
    int landBuilds() const { return land_->builds(); }

    // The layers in the order drawn: the sea and graticule, the land and coastlines, today's
    // coasts, the outline, a compared model's outline, the plate boundaries, the latitudes, the
    // names, the pins and tracks, the age on the map.
    const std::vector<std::unique_ptr<map::Layer>>& layerList() const { return list_; }
    // A second model outlined over the land, under the lettering; not owned, none by default.
    void setCompare(CompareOutline* compare);

    // The plate boundaries over the land and under the lettering; not owned, none by default.
    void setBoundaries(const Boundaries* boundaries);
    const Boundaries* boundaries() const;

    // The pins drawn over the map with their names and tracks, none until given; their
    // lettering is placed in one with the map's names, the pins' first.
    PinsLayer& pins() { return *pins_; }

    // The age and its period lettered large in a corner of the map, off until shown.
    AgeCaptionLayer& ageCaption() { return *ageCaption_; }
    const AgeCaptionLayer& ageCaption() const { return *ageCaption_; }

    // How large the lettering is drawn (the names, the pins' names, the age on the map), as a
    // factor of its size for the map's scale: 1 by default.
    void setTextScale(double factor);
    double textScale() const { return textScale_; }

private:
    class Worker;
    FrameContext contextFor(const Viewport& viewport, double ageMa, double deviceScale) const;
    void prepare(const FrameContext& context);
    // Draws the device rows top..bottom of the frame: the layers under the outline.
    void paintRows(const FrameContext& context, int half, int top, int bottom, FrameClock* clock);
    void paintRaster(QPainter& painter, const FrameContext& context, FrameClock& clock);
    // Places the lettering of every layer for the frame, in one labelling step.
    void placeLabels(const FrameContext& context);

    const drift::Model* model_ = nullptr;
    int layers_ = AllLayers;

    std::vector<std::unique_ptr<map::Layer>> list_;
    SeaLayer* sea_ = nullptr;
    LandLayer* land_ = nullptr;
    NamesAdapter* names_ = nullptr;
    PinsLayer* pins_ = nullptr;
    CompareLayer* compare_ = nullptr;
    TodayCoastsLayer* today_ = nullptr;
    LatitudesLayer* latitudes_ = nullptr;
    BoundaryLayer* boundaries_ = nullptr;
    AgeCaptionLayer* ageCaption_ = nullptr;
    double textScale_ = 1;

    // The model's rings placed at the age drawn, kept for the model in use and the one before
    // (on the heap, so that the layers' pointers to it stay good while it is kept).
    struct Placed {
        std::unique_ptr<drift::Reconstruction> reconstruction;
        bool placed = false;
        double age = 0;
    };
    KeptForModels<Placed> placed_;
    ProjectedRings projected_; // the placed rings projected, for the frame's layers

    QImage frame_;                   // the frame drawn, in device pixels
    QImage rows_[2];                 // the rows of each half of it
    std::unique_ptr<Worker> worker_; // draws the lower half

    // Places the frame's lettering, and knows when a name may keep its place from the frame
    // before.
    Labeller labeller_;
    std::vector<Lettering> lettering_;

    FrameTimings* timings_ = nullptr;
};

} // namespace map
