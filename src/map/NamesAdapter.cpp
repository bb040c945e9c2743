#include "NamesAdapter.h"

namespace map {

void NamesAdapter::prepare(const FrameContext& c) {
    if (!c.names || !c.placed) {
        names_.clear();
        placed_ = false;
        return;
    }
    // The names are drawn to the map's size already, and large: they grow half as fast as the
    // rest of the lettering, so that a globe of large type still has room for them.
    names_.letter(c.scale * (1 + (c.textScale - 1) / 2));
    const PlaceKey place{c.ageMa, c.model};
    if (!placed_ || !(place == placeKey_)) {
        names_.place(*c.model, *c.placed, c.ageMa);
        placed_ = true;
        placeKey_ = place;
        projected_ = false;
    }
    const ProjectKey view{c.target, c.view};
    if (!projected_ || !(view == viewKey_)) {
        names_.project(c.viewport, c.projected);
        projected_ = true;
        viewKey_ = view;
    }
}

void NamesAdapter::addLabels(const FrameContext& c, std::vector<LabelRequest>& requests) {
    if (!c.names || !c.placed)
        return;
    names_.addRequests(requests);
}

void NamesAdapter::acceptLabels(std::span<const LabelRequest> requests,
                                std::span<const LabelPlacement> placed,
                                std::vector<Lettering>& lettering) {
    names_.accept(requests, placed, lettering);
}

void NamesAdapter::paint(QPainter& painter, const FrameContext& c, const FramePart&) const {
    names_.paint(painter, c.raster ? c.deviceScale : 0);
}

} // namespace map
