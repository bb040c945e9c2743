#include "caption.h"

#include "frame/Viewport.h"

#include "drift/projection.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace atlas {

CaptionLayout captionBoxes(const drift::Box& target, frame::Viewpoint view) {
    view.fit = frame::Viewpoint::Fit::Picture;
    CaptionLayout l;
    l.earth = target;
    drift::Box room;
    const frame::Viewport whole(target, view);
    if (const std::optional<drift::Box> below = whole.captionRoom(4, 44)) {
        room = *below;
        l.unit = whole.scale();
    } else {
        l.unit = std::min(target.width / drift::MapFrame::kWidth,
                          target.height / drift::MapFrame::kHeight);
        const double strip = std::min(target.height / 3, 36 * l.unit);
        l.earth.height = target.height - strip;
        room = {target.x, l.earth.bottom(), target.width, strip};
    }
    l.age = {room.x, room.y, room.width, room.height * 0.55};
    l.source = {room.x, l.age.bottom(), room.width, room.height - l.age.height};
    return l;
}

int fittedPixelSize(std::string_view text, double pixelSize, double width,
                    const TextMeasure& measure) {
    const auto whole = [](double size) { return std::max(1, int(std::lround(size))); };
    TextStyle style;
    style.family = kCaptionFamily;
    int size = whole(pixelSize);
    for (int tries = 0; tries < 8; ++tries) {
        style.pixelSize = size;
        const double advance = measure.measure(text, style).width;
        if (advance <= width || size <= 1)
            break;
        size = whole(std::max(1.0, std::floor(size * width / advance)));
    }
    return size;
}

CaptionLayout layoutCaptions(const drift::Box& target, const frame::Viewpoint& view,
                             std::string_view age, std::string_view source,
                             const TextMeasure& measure) {
    CaptionLayout l = captionBoxes(target, view);
    l.agePixels = fittedPixelSize(age, std::max(6.0, 13 * l.unit), l.age.width, measure);
    l.sourcePixels = fittedPixelSize(source, std::max(5.0, 9 * l.unit), l.source.width, measure);
    return l;
}

} // namespace atlas
