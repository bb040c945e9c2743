#include "NamesAdapter.h"

namespace map {

void NamesAdapter::prepare(const FrameContext& c) {
    if (!c.names || !c.placed) {
        names_.clear();
        placed_ = false;
        return;
    }
    names_.letter(c.scale);
    const PlaceKey place{c.ageMa, c.model};
    if (!placed_ || !(place == placeKey_)) {
        names_.place(*c.model, c.placed->rotations(), c.ageMa);
        placed_ = true;
        placeKey_ = place;
        projected_ = false;
    }
    const ProjectKey view{c.target, c.view};
    if (!projected_ || !(view == viewKey_)) {
        names_.project(c.view, c.frame, c.globe);
        projected_ = true;
        viewKey_ = view;
    }
}

void NamesAdapter::paint(QPainter& painter, const FrameContext&, const FramePart&) const {
    names_.paint(painter);
}

} // namespace map
