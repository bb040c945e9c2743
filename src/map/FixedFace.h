#pragma once

// The fixed typeface of a saved picture's captions and of the compared models' key, so that
// every run letters them alike (and as the page letters its saved picture), whatever the
// application's default font.

#include "atlas/text.h"

#include <QFont>

class QPaintDevice;

namespace map {

// Liberation Sans Narrow at `pixelSize` (rounded to whole pixels, at least one), unhinted.
// Not the family the map's names are lettered in: Qt's font engines of one family share one
// face, and lettering text in it between two maps can move the names' outlines by a pixel, so
// that the first map of a run would differ from the second.
QFont fixedFace(double pixelSize);

// Text measured as Qt letters it in fixedFace at the style's size (its family is taken as the
// fixed face's): the line's advance across and the font's height, about (0, 0).
class FixedFaceMetrics final : public atlas::TextMeasure {
public:
    explicit FixedFaceMetrics(QPaintDevice* device = nullptr) : device_(device) {}
    drift::Box measure(std::string_view utf8, const atlas::TextStyle& style) const override;

private:
    QPaintDevice* device_;
};

} // namespace map
