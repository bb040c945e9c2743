#include "Viewport.h"

namespace map {

Viewport::Viewport(const QRectF& target, const Viewpoint& view)
    : target_(target), view_(view), projection_(makeProjection(target, view)),
      frame_(CutHammer::frameFor(target, view.fit)) {
    if (const auto* globe = dynamic_cast<const GlobeProjection*>(projection_.get()))
        globe_ = globe->globe();
}

drift::qt::MapFrame Viewport::mapFrameFor(const QRectF& target, Viewpoint::Fit fit) {
    return CutHammer::frameFor(target, fit);
}

drift::qt::Globe Viewport::globeFor(const QRectF& target, const Viewpoint& view) {
    return GlobeProjection::globeFor(target, view);
}

} // namespace map
