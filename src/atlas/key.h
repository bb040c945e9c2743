#pragma once

// The key of a compared model: a small box with a filled swatch for the map's own model and an
// outlined one for the compared model, each followed by its name, in a corner of the target
// where it covers least of the Earth. Laid out here once for both shells: the desktop letters it
// with Qt, the page's saved picture with its canvas, in the same fixed typeface.

#include "caption.h"
#include "text.h"

#include "drift/shapes.h"
#include "frame/Viewport.h"

#include <span>
#include <string_view>

namespace atlas {

// The key's typeface: the captions' own, which every run and the page letter alike.
inline constexpr const char* kKeyFamily = kCaptionFamily;

struct KeyLayout {
    drift::Box box;            // the key's frame; empty where nothing is lettered
    drift::Box filledSwatch;   // the map's own model, filled
    drift::Box outlinedSwatch; // the compared model, outlined
    drift::Box filledLine;     // each name's line: left-aligned, centred down in it
    drift::Box outlinedLine;   //
    int pixelSize = 0;         // the names' letter size, whole pixels
    double line = 0;           // a line's height in that size, as measured
    double gap = 0;            // the margin inside the frame and between its parts

    bool empty() const { return box.width <= 0 || box.height <= 0; }
};

// Where a box of `width` x `height` goes in the viewport's target, `gap` in from its edges: the
// corner (or one of the places along the top and bottom edges between them) that covers least
// of the Earth, sampled on a grid of twelve columns and `sampleRows` rows, never over
// `keepClear` where another place is free of it. The bottom-left corner wins a tie. Empty for
// an empty target or size.
drift::Box keyBox(const frame::Viewport& viewport, double width, double height, double gap,
                  int sampleRows, std::span<const drift::Box> keepClear = {});

// The key's parts for a map drawn in `target`, its frame's top-left at `at`: the names in
// kKeyFamily at a 40th of the target's height (9 to 16 pixels, whole), a line as high as the
// measured box of a name; the frame as wide as the longer name needs, never wider than the
// target less its margins.
KeyLayout keyAt(const drift::Box& target, drift::Point at, std::string_view filledName,
                std::string_view outlinedName, const TextMeasure& measure);

// The key in the bottom-left corner of `target`, as the window's strip under its map holds it.
KeyLayout keyInCorner(const drift::Box& target, std::string_view filledName,
                      std::string_view outlinedName, const TextMeasure& measure);

// The key where it covers least of the Earth the viewport draws, clear of `keepClear` (such as
// the captions) where a place can be.
KeyLayout placeKey(const frame::Viewport& viewport, std::string_view filledName,
                   std::string_view outlinedName, const TextMeasure& measure,
                   std::span<const drift::Box> keepClear = {});

// The box a caption's line covers, centred across and down in its caption's box: the line's
// measured width and height in the captions' typeface at `pixelSize`.
drift::Box captionLineBox(const drift::Box& box, std::string_view text, int pixelSize,
                          const TextMeasure& measure);

// The key of a saved picture in `target` with a model compared, as layoutCaptions lays out its
// captions (`captions`, for the texts `age` and `source`): over the map drawn in the captions'
// Earth box, clear of both captions' lines (with the key's margin about them) and of `alsoClear`
// (such as the age lettered on the map).
KeyLayout pictureKey(const frame::Viewpoint& view, const CaptionLayout& captions,
                     std::string_view age, std::string_view source, std::string_view filledName,
                     std::string_view outlinedName, const TextMeasure& measure,
                     std::span<const drift::Box> alsoClear = {});

} // namespace atlas
