#pragma once

#include "Layer.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <cstddef>
#include <span>
#include <vector>

namespace map {

// The land of the plates placed at the frame's age, with its coastline: the land one shape for
// the winding fill rule (exteriors one way round, lakes the other), so that terranes that abut
// one another leave no seam, filled with a kept picture of the land's colour with the graticule
// faint and the Equator solid on it. Remade for a new age, size or view; kept otherwise.
class LandLayer final : public Layer {
public:
    const char* name() const override { return "land"; }
    void prepare(const FrameContext& context) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // The land (one shape, winding fill), and the same cut into bands each to be filled within
    // its rectangle, as last made.
    const QPainterPath& land() const { return land_; }
    const std::vector<QPainterPath>& bands() const { return bands_; }
    const std::vector<QRectF>& bandRects() const { return bandRects_; }
    // The device row the frame is split at into the halves drawn at once.
    int splitRow() const { return splitRow_; }

    // How often the land was made, and its brush.
    int builds() const { return builds_; }

private:
    struct LandKey {
        double ageMa = 0;
        const drift::Model* model = nullptr;
        Viewpoint view;
        QRectF target;
        double deviceScale = 0;
        bool operator==(const LandKey&) const = default;
    };
    struct RingRange {
        qsizetype first = 0, count = 0;
        double top = 0, bottom = 0;
    };

    void makeBrush(const FrameContext& c);
    void buildLand(const FrameContext& c);
    void appendPolygons(const QPainterPath& path);
    void appendRing(std::span<const QPointF> ring, bool exterior, double tolerance);
    void keepRing(const QPolygonF& pieces, std::span<const qsizetype> ends, bool exterior,
                  double minLand, double minLake, bool& keepLakes, double tolerance);
    void makeLandPaths(const FrameContext& c);
    void fillBands(QPainter& painter, std::size_t fromBand, std::size_t toBand) const;
    void strokeCoasts(QPainter& painter, const FrameContext& c, const QPainterPath& land) const;

    bool haveBrush_ = false;
    ViewKey brushKey_;
    QBrush brush_;

    bool haveLand_ = false;
    LandKey landKey_;
    int builds_ = 0;
    // The kept rings' points one after another, each ring a range of them with its extent down
    // the picture.
    QPolygonF landPoints_;
    std::vector<RingRange> landRings_;
    QPainterPath land_;
    // The land cut into horizontal bands, each with the part of each ring within it, because
    // Qt fills one very large outline far more slowly than several small ones.
    std::vector<QPainterPath> bands_;
    std::vector<QRectF> bandRects_;
    // The frame is drawn in two halves at once, split at the edge of a band: the row, the band,
    // and the rings whose coastline reaches into each half.
    int splitRow_ = 0;
    std::size_t splitBand_ = 0;
    QPainterPath halves_[2];
    // Buffers kept from frame to frame.
    QPolygonF clipped_, clipBuffer_, projected_;
    std::vector<qsizetype> pieceEnds_;
    drift::Ring geoBuffer_;
};

} // namespace map
