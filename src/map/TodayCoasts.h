#pragma once

#include "Layer.h"

#include "drift/reconstruction.h"
#include "frame/TodayCoasts.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace map {

// Today's coastlines as a ghost over any age: the outline of the model's present-day land where
// it lies now, not carried with its plates, a faint line under the lettering, so that how far a
// continent has come shows at a glance. The outline is that of all the land as one (no line
// where terranes abut), drawn outside the coast as the map's own coastline is. It is the same at
// every age: kept as a picture of device pixels for one size, view and model (the plain core's,
// frame::TodayCoasts), laid over the frame's rows; drawn as vectors, its outline is stroked
// within the sea.
class TodayCoastsLayer final : public Layer {
public:
    const char* name() const override { return "today"; }
    void prepare(const FrameContext& context) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // The ghost's colour (its alpha is how faint it is) and width in pictures' pixels.
    static QColor colour();
    static constexpr double kWidth = frame::TodayCoasts::kWidth;

    // Forgets the ghost and the model it was made of, as when the model goes.
    void forget() {
        made_ = false;
        today_.reset();
        placedModel_ = nullptr;
    }

    // How often the ghost was made, for one size, view and model.
    int builds() const { return builds_; }

private:
    struct Key {
        ViewKey view;
        const drift::Model* model = nullptr;
        bool raster = false;
        bool operator==(const Key&) const = default;
    };

    Key key_;
    bool made_ = false;
    int builds_ = 0;
    const drift::Model* placedModel_ = nullptr;
    std::unique_ptr<drift::Reconstruction> today_;
    // The present-day rings as the view shows them, and the ghost in device pixels.
    frame::TodayCoasts ghost_;
    // Drawn as vectors: the land as one outline, and the sea within the map's outline.
    QPainterPath outline_, sea_;
};

} // namespace map
