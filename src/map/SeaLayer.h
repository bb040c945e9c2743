#pragma once

#include "Layer.h"

#include <QImage>

#include <cstddef>
#include <vector>

namespace map {

// The sea within the outline, with the graticule every 30 degrees and the Equator. Kept as a
// picture of device pixels for one size and view, copied row for row into each frame.
class SeaLayer final : public Layer {
public:
    const char* name() const override { return "sea"; }
    void prepare(const FrameContext& context) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // How often its picture was made.
    int builds() const { return builds_; }

private:
    KeptForViews<QImage> sea_;
    int builds_ = 0;
};

// The surround outside the map or the globe and the outline's ink, over the sea and the land.
// Kept as a picture of device pixels for one size and view.
class OutlineLayer final : public Layer {
public:
    const char* name() const override { return "outline"; }
    void prepare(const FrameContext& context) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

private:
    // A run of the overlay's pixels on one row that are not wholly transparent: copied where
    // every pixel is opaque (the surround), else laid over the frame pixel by pixel.
    struct Run {
        int x0 = 0, x1 = 0;
        bool opaque = false;
    };
    struct Overlay {
        QImage picture;
        std::vector<Run> runs;
        std::vector<std::size_t> rowRuns; // row y's runs are runs[rowRuns[y] .. rowRuns[y + 1])
    };
    KeptForViews<Overlay> overlay_;
};

} // namespace map
