#include "NamesAdapter.h"

namespace map {

void NamesAdapter::prepare(const FrameContext& c) {
    Kept& k = kept_.now();
    NamesLayer& names = k.names;
    if (!c.names || !c.placed) {
        names.clear();
        k.placed = false;
        return;
    }
    // The names are drawn to the map's size already, and large: they grow half as fast as the
    // rest of the lettering, so that a globe of large type still has room for them.
    names.letter(c.scale * (1 + (c.textScale - 1) / 2));
    const PlaceKey place{c.ageMa, c.model};
    if (!k.placed || !(place == k.placeKey)) {
        names.place(*c.model, *c.placed, c.ageMa);
        k.placed = true;
        k.placeKey = place;
        k.projected = false;
    }
    const ProjectKey view{c.target, c.view};
    if (!k.projected || !(view == k.viewKey)) {
        names.project(c.viewport, c.projected);
        k.projected = true;
        k.viewKey = view;
    }
}

void NamesAdapter::addLabels(const FrameContext& c, std::vector<LabelRequest>& requests) {
    if (!c.names || !c.placed)
        return;
    kept_.now().names.addRequests(requests);
}

void NamesAdapter::acceptLabels(std::span<const LabelRequest> requests,
                                std::span<const LabelPlacement> placed,
                                std::vector<Lettering>& lettering) {
    kept_.now().names.accept(requests, placed, lettering);
}

void NamesAdapter::paint(QPainter& painter, const FrameContext& c, const FramePart&) const {
    kept_.now().names.paint(painter, c.raster ? c.deviceScale : 0);
}

} // namespace map
