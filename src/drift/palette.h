#pragma once

#include <array>

namespace drift {

// A colour as 0xAARRGGBB in one word, as the shells keep theirs (Qt's Rgb is the same type).
using Rgb = unsigned int;

// The twelve colours of the maps, shared by the map generator and the live map.
namespace colour {
constexpr Rgb kSurround = 0xFFFFFF; // outside the map, caption background
constexpr Rgb kSea = 0xB4E6F7;
constexpr Rgb kLand = 0xFFD6B5;
constexpr Rgb kGrid = 0x3CB8DF;      // meridians, parallels, Equator
constexpr Rgb kInk = 0x303130;       // outline, coastlines, names, caption
constexpr Rgb kDarkest = 0x010101;   // the cores of the caption's strokes
constexpr Rgb kInkEdge = 0x575755;   // half-covered edge of dark lines
constexpr Rgb kInkFringe = 0x777E7D; // lightly covered edge of dark lines
constexpr Rgb kSeaEdge = 0x86C5D5;   // between blue or dark lines and the sea
constexpr Rgb kLandEdge = 0xC2B4A8;  // between dark lines and the land; grid over land
constexpr Rgb kGridInk = 0x1185A9;   // grid meeting dark lines, grid the larger part
constexpr Rgb kGridDeep = 0x0E5B70;  // grid meeting dark lines, dark the larger part
} // namespace colour

constexpr std::array<Rgb, 12> kMapColours = {
    colour::kSurround, colour::kSea,      colour::kLand,    colour::kGrid,
    colour::kInk,      colour::kDarkest,  colour::kInkEdge, colour::kInkFringe,
    colour::kSeaEdge,  colour::kLandEdge, colour::kGridInk, colour::kGridDeep};

// How much of one picture pixel each layer of the drawing covers, from 0 to 1.
struct Coverage {
    float interior = 0;  // inside the map's outline
    float land = 0;      // land, within the outline
    float graticule = 0; // meridians and parallels
    float blue = 0;      // the Equator line and the blue lettering
    float dark = 0;      // outline, coastlines and names
    float caption = 0;   // caption lettering, outside the map
};

// Chooses the pixel's colour by what the pixel shows rather than by the nearest blend: a pale
// fringe of a coastline over the sea becomes the sea's edge tone, never white or a land tone,
// and only pixels outside the outline can become white.
Rgb toneFor(const Coverage& c);

} // namespace drift
