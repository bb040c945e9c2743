#include "Viewport.h"

namespace frame {

Viewport::Viewport(const Box& target, const Viewpoint& view)
    : target_(target), view_(view), projection_(makeProjection(target, view)),
      frame_(CutHammer::frameFor(target, view.fit)) {
    if (const auto* globe = dynamic_cast<const GlobeProjection*>(projection_.get()))
        globe_ = globe->globe();
}

} // namespace frame
