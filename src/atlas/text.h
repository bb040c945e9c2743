#pragma once

// How lettering is measured: the core places boxes, and each shell says how large its text is
// with the fonts it draws with (the desktop with Qt's font metrics, the page with its canvas).

#include "drift/shapes.h"

#include <string>
#include <string_view>

namespace atlas {

// The look of a piece of lettering, as the map's names and pins use it.
struct TextStyle {
    std::string family = "Liberation Sans";
    double pixelSize = 7; // letter height at scale 1, pixels
    bool bold = false;
    bool italic = false;
    double letterSpacing = 0; // extra pixels after each letter, at scale 1
    double angle = 0;         // degrees clockwise
    double scale = 1;         // drawn this many times larger than its sizes say
    // A band this wide (at the drawn size) kept clear about the letters, counted in the box.
    double halo = 0;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Measures text, each of its lines ('\n' between them) centred across on the others.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The box the text covers as drawn, about (0, 0): across centred on the ink's middle, down
    // centred on the block of lines.
    virtual drift::Box measure(std::string_view utf8, const TextStyle& style) const = 0;
};

} // namespace atlas
