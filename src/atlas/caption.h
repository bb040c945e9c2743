#pragma once

// The captions of a saved picture: the age in words and, under it in smaller letters, the
// model's source, each centred in its own box in a room under the Earth, in the largest size up
// to the pictures' own that fits across. Both shells letter them in the boxes and sizes laid out
// here: the desktop's export with Qt, the page's saved picture with its canvas.

#include "text.h"

#include "drift/shapes.h"
#include "frame/Viewpoint.h"

#include <string_view>

namespace atlas {

// The typeface of the captions: a fixed family, so that every run letters alike.
inline constexpr const char* kCaptionFamily = "Liberation Sans Narrow";

struct CaptionLayout {
    drift::Box earth;  // where the Earth is drawn
    drift::Box age;    // the age's box: its line centred across and down in it
    drift::Box source; // the source's box, under the age's
    double unit = 1;   // pixels of the target per pixel of the pictures
    // The captions' letter sizes in whole pixels: the age's up to 13 pixels of the pictures
    // (never under 6), the source's up to 9 (never under 5), each made smaller until its
    // line fits its box across.
    int agePixels = 0;
    int sourcePixels = 0;
};

// The boxes alone, the sizes left 0: the pictures' cut map keeps a room for the captions in its
// own shape, 4 to 44 pixels of the pictures under the Earth, and the Earth fills the target; the
// world map and the globe stand above a strip kept for them at the target's bottom (36 pixels of
// the pictures, no more than a third of the target). The age takes the room's upper 55%. The
// view is laid out as a saved picture fits it (Viewpoint::Fit::Picture), whatever its fit.
CaptionLayout captionBoxes(const drift::Box& target, frame::Viewpoint view);

// The largest whole pixel size up to `pixelSize` (rounded) in which `text`, measured in the
// captions' typeface, fits `width`: each try shrinks the size in proportion to the overshoot,
// at most eight tries, never below 1.
int fittedPixelSize(std::string_view text, double pixelSize, double width,
                    const TextMeasure& measure);

// The boxes, and the sizes fitted to the texts (UTF-8), measured by `measure` in the captions'
// typeface (TextStyle::family kCaptionFamily): a text fits when its measured box is no wider
// than its caption's box.
CaptionLayout layoutCaptions(const drift::Box& target, const frame::Viewpoint& view,
                             std::string_view age, std::string_view source,
                             const TextMeasure& measure);

} // namespace atlas
