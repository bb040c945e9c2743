#pragma once

#include "era_settings.h"
#include "lettering.h"

#include "drift/coastlines.h"
#include "drift/projection.h"
#include "drift/rotation.h"

#include <QImage>

#include <vector>

namespace mapgen {

// Draws one era's map at a multiple of the final size, reduces it, and gives each pixel one of
// the twelve map colours.
class EraRenderer {
public:
    static constexpr int kSupersample = 4;

    EraRenderer(const drift::RotationModel& model, const std::vector<drift::Feature>& coastlines,
                const Lettering& lettering, drift::MapFrame frame = {})
        : model_(model), coastlines_(coastlines), lettering_(lettering), frame_(frame) {}

    // The 309 x 250 picture, in Format_RGB32; with `scale` 2, the same map drawn afresh at
    // 618 x 500 from the same data and settings, for screens of two device pixels per pixel.
    QImage render(const EraSettings& era, int scale = 1) const;

private:
    const drift::RotationModel& model_;
    const std::vector<drift::Feature>& coastlines_;
    const Lettering& lettering_;
    drift::MapFrame frame_;
};

} // namespace mapgen
