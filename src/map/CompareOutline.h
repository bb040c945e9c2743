// A second plate model drawn over the map as an outline of its land, so that where two models
// disagree about the same age shows at a glance, with a small legend naming both.
#pragma once

#include "map/Layer.h"
#include "map/MapRenderer.h"
#include "map/Viewport.h"

#include "atlas/key.h"
#include "drift/reconstruction.h"
#include "frame/Land.h"
#include "frame/LandOutline.h"

#include <QImage>
#include <QRectF>

#include <QString>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace map {

class CompareOutline {
public:
    // Not owned; nullptr draws nothing.
    void setModel(const drift::Model* model);
    const drift::Model* model() const { return renderer_.model(); }

    // Outlines the land of the model at `ageMa` as a thin dark line along the outside of its
    // coasts, no fill, in the projection and fit the renderer uses for the same `target` and
    // `view`, so that it lies on the map drawn there; no line where its terranes abut. On
    // pixels (a picture, the window) drawn by the scan converter; elsewhere (a file of
    // vectors) stroked.
    void paint(QPainter& painter, const QRectF& target, double ageMa, const Viewpoint& view);
    // The same where `viewport` lays the Earth: a frame's own.
    void paint(QPainter& painter, const Viewport& viewport, double ageMa);

    // Letters a key the core laid out (atlas/key.h): a filled swatch for the map's own model
    // and an outlined one for the compared model, each with its name, in the key's typeface.
    static void paintKey(QPainter& painter, const atlas::KeyLayout& key, const QString& filledName,
                         const QString& outlinedName);
    // The key in the bottom-left corner of `target`.
    static void paintLegend(QPainter& painter, const QRectF& target, const QString& filledName,
                            const QString& outlinedName);
    // The height the key of paintLegend takes at the bottom of `target`, its margin included.
    static double legendHeight(const QRectF& target);
    // The same key in the corner of the viewport's target where it covers the least of the
    // Earth drawn there, and nothing of `keepClear` (such as a file's captions) where a corner
    // can. legendBox answers where it goes, placeKey where each of its parts does.
    static void paintLegend(QPainter& painter, const Viewport& viewport, const QString& filledName,
                            const QString& outlinedName, std::span<const QRectF> keepClear = {});
    static QRectF legendBox(QPainter& painter, const Viewport& viewport, const QString& filledName,
                            const QString& outlinedName, std::span<const QRectF> keepClear = {});
    static atlas::KeyLayout placeKey(QPainter& painter, const Viewport& viewport,
                                     const QString& filledName, const QString& outlinedName,
                                     std::span<const QRectF> keepClear = {});

private:
    void paintPixels(QPainter& painter, const Viewport& viewport, double ageMa);
    // The line's width in the target's pixels: 0.8 of a picture pixel, at least one.
    static double lineWidth(const Viewport& viewport);

    // For vectors only its land geometry is used: the same projection, cut and simplification
    // as the map's.
    MapRenderer renderer_;
    // For pixels: the model placed at the age, its land through the viewport, the outline's
    // masks and the picture it is drawn in, kept from one frame to the next.
    std::unique_ptr<drift::Reconstruction> placed_;
    frame::Land land_;
    frame::LandOutline outline_;
    std::vector<raster::Point> points_;
    QImage picture_;
};

// The compared model's outline as a layer of the map, over the land and under the lettering:
// CompareOutline::paint for the frame's viewport and age. Draws nothing until given an
// outline with a model.
class CompareLayer final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "compare"; }
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // Not owned.
    void setOutline(CompareOutline* outline) { outline_ = outline; }

private:
    CompareOutline* outline_ = nullptr;
};

} // namespace map
