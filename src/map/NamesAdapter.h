#pragma once

#include "Layer.h"
#include "NamesLayer.h"

#include <QStringList>

namespace map {

// The names of continents and oceans as a layer of the list, over everything: NamesLayer asked
// to letter, place and project itself when the frame's scale, age or view change.
class NamesAdapter final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "names"; }
    void prepare(const FrameContext& context) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // The names lettered by the last drawing, their lines joined by spaces.
    QStringList lettered() const { return names_.lettered(); }

private:
    struct PlaceKey {
        double ageMa = 0;
        const drift::Model* model = nullptr;
        bool operator==(const PlaceKey&) const = default;
    };
    struct ProjectKey {
        QRectF target;
        Viewpoint view;
        bool operator==(const ProjectKey&) const = default;
    };

    NamesLayer names_;
    bool placed_ = false, projected_ = false;
    PlaceKey placeKey_;
    ProjectKey viewKey_;
};

} // namespace map
