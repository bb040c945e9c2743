#include "palette.h"

#include <algorithm>

namespace drift {

namespace {

// Thresholds of coverage, tuned by eye on the enlarged maps.
constexpr float kSolid = 0.62f;
constexpr float kHalf = 0.36f;
constexpr float kFringe = 0.16f;
constexpr float kGridSolid = 0.55f;
constexpr float kGridEdge = 0.25f;
constexpr float kCaptionCore = 0.85f;
constexpr float kGridFaint = 0.45f;

enum class Ground { Surround, Sea, Land };

Ground groundOf(const Coverage& c) {
    if (c.interior < 0.5f)
        return Ground::Surround;
    return c.land >= 0.5f * c.interior ? Ground::Land : Ground::Sea;
}

Rgb captionTone(float ink) {
    if (ink >= kCaptionCore)
        return colour::kDarkest;
    if (ink >= kSolid)
        return colour::kInk;
    if (ink >= kHalf)
        return colour::kInkEdge;
    if (ink >= kFringe)
        return colour::kInkFringe;
    return colour::kSurround;
}

} // namespace

Rgb toneFor(const Coverage& c) {
    const Ground ground = groundOf(c);
    // The graticule is drawn in full over the sea and only as a faint line over the land.
    const float grid = ground == Ground::Sea ? std::max(c.blue, c.graticule) : c.blue;
    const float faint = ground == Ground::Land ? c.graticule : 0.0f;
    if (ground == Ground::Surround && c.dark < kFringe)
        return captionTone(c.caption);

    if (c.dark >= kSolid)
        return grid >= kGridEdge ? colour::kGridDeep : colour::kInk;
    if (c.dark >= kHalf)
        return grid >= kGridEdge ? colour::kGridInk : colour::kInkEdge;
    if (c.dark >= kFringe) {
        if (grid >= kGridEdge)
            return colour::kGridInk;
        switch (ground) {
        case Ground::Sea:
            return colour::kSeaEdge;
        case Ground::Land:
            return colour::kLandEdge;
        case Ground::Surround:
            return colour::kInkFringe;
        }
    }
    if (ground == Ground::Surround)
        return colour::kSurround;
    if (grid >= kGridSolid)
        return colour::kGrid;
    if (grid >= kGridEdge)
        return ground == Ground::Sea ? colour::kSeaEdge : colour::kLandEdge;
    if (faint >= kGridFaint)
        return colour::kLandEdge;
    return ground == Ground::Sea ? colour::kSea : colour::kLand;
}

} // namespace drift
