#pragma once

#include "Viewpoint.h"

#include "drift/model.h"
#include "drift/projection.h"
#include "drift/rotation.h"

#include <QPainterPath>
#include <QPointF>
#include <QStringList>

#include <cstddef>
#include <vector>

class QPainter;

namespace map {

// The names of continents and oceans lettered on the map: which apply at an age, where their
// anchors have drifted to, and their lettering with a band kept clear about it. The lettering is
// kept for one scale; the anchors are placed again for each age and view.
class NamesLayer {
public:
    // Letters the names at `scale` times the pictures' size, unless already lettered at it.
    void letter(double scale);
    // Chooses the names that apply at `ageMa` and carries their anchors with their plates.
    void place(const drift::Model& model, const drift::PlateRotations& rotations, double ageMa);
    // Where each placed name shows in the view, or that it does not.
    void project(const Viewpoint& view, const drift::MapFrame& frame, const drift::Globe& globe);
    // Forgets the placed names, so that nothing is drawn.
    void clear() { names_.clear(); }

    // Draws the names shown, lettered at the last scale.
    void paint(QPainter& painter) const;

    // The names shown, their lines joined by spaces.
    QStringList lettered() const;

private:
    struct Placement {
        std::size_t index = 0; // into placeNames()
        drift::Vec3 earth;     // where its anchor lies at the age, the Earth's frame
        QPointF at;            // where it is lettered
        bool shown = false;
    };

    // The names' lettering and the band kept clear about it, by placeNames() index, at one scale.
    double scale_ = 0;
    std::vector<QPainterPath> text_, halo_;
    std::vector<Placement> names_;
};

} // namespace map
