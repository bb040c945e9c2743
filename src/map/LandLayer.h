#pragma once

#include "Layer.h"

#include "frame/Land.h"
#include "raster/Raster.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace map {

// The land of the plates placed at the frame's age, with its coastline: the land one shape for
// the winding fill rule (exteriors one way round, lakes the other), so that terranes that abut
// one another leave no seam, filled with a kept picture of the land's colour with the graticule
// faint and the Equator solid on it. Remade for a new age, size or view; kept otherwise.
//
// In a frame of device pixels the land and its coast are the plain core's (frame::Land), drawn
// by the scan converter in one pass over the rows, straight into the frame: first the land grown
// by the coastline's width in ink, then the land over it, so that the coast shows only outside
// the land and no line runs between terranes that abut one another. Drawn as vectors they go
// through QPainter.
class LandLayer final : public Layer {
public:
    const char* name() const override { return "land"; }
    void prepare(const FrameContext& context) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // The land (one shape, winding fill), and the same cut into bands each to be filled within
    // its rectangle, as last made (the bands made when first asked for).
    const QPainterPath& land() const;
    const std::vector<QPainterPath>& bands() const;
    const std::vector<QRectF>& bandRects() const;
    // The device row the frame is split at into the halves drawn at once.
    int splitRow() const { return made_.now().rings.splitRow(); }

    // How often the land was made, and its brush.
    int builds() const { return builds_; }
    // Makes `model`'s land the one in use: the land kept for it when it was the model before, or
    // none. The brushes are kept whatever the model: they depend on the view alone.
    void useModel(const ModelKey& model) { made_.use(model); }

private:
    struct LandKey {
        double ageMa = 0;
        const drift::Model* model = nullptr;
        Viewpoint view;
        QRectF target;
        double deviceScale = 0;
        bool coastlines = true, raster = false;
        bool operator==(const LandKey&) const = default;
    };

    bool makeBrush(const FrameContext& c);
    void buildLand(const FrameContext& c);
    void makeLandPath() const;

    // The land's brush for the size and view in use (and the one before), the frame's size in
    // device pixels.
    std::optional<ViewKey> brushKey_;
    KeptForViews<QImage> brush_;

    // The land made for one model, kept for the model in use and the one before.
    struct Made {
        bool haveLand = false;
        LandKey key;
        // The kept rings, in the target's coordinates, and on the frame's device pixels.
        frame::Land rings;
        QRectF target;
        // Made when first asked for (a frame of device pixels draws from the rings).
        bool haveLandPath = false;
        QPainterPath land;
        // The land cut into horizontal bands, each with the part of each ring within it, for
        // drawing the frame some other way (MapRenderer::geometry); made when first asked for.
        bool haveBands = false;
        std::vector<QPainterPath> bands;
        std::vector<QRectF> bandRects;
    };
    mutable KeptForModels<Made> made_;
    int builds_ = 0;
    // Each half of the frame's rows, drawn at once on threads of their own.
    mutable frame::Land::Rows halves_[2];
    // Buffers kept from frame to frame.
    mutable QPolygonF clipped_, clipBuffer_;
    QPolygonF projected_;
    std::vector<qsizetype> pieceEnds_;
    std::vector<frame::Point> plainPoints_;
    std::vector<std::size_t> plainEnds_;
    drift::Ring geoBuffer_;
};

} // namespace map
