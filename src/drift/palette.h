#pragma once

#include <QRgb>

#include <array>

namespace drift {

// The twelve colours of the maps, shared by the map generator and the live map.
namespace colour {
constexpr QRgb kSurround = 0xFFFFFF; // outside the map, caption background
constexpr QRgb kSea = 0xB4E6F7;
constexpr QRgb kLand = 0xFFD6B5;
constexpr QRgb kGrid = 0x3CB8DF;      // meridians, parallels, Equator
constexpr QRgb kInk = 0x303130;       // outline, coastlines, names, caption
constexpr QRgb kDarkest = 0x010101;   // the cores of the caption's strokes
constexpr QRgb kInkEdge = 0x575755;   // half-covered edge of dark lines
constexpr QRgb kInkFringe = 0x777E7D; // lightly covered edge of dark lines
constexpr QRgb kSeaEdge = 0x86C5D5;   // between blue or dark lines and the sea
constexpr QRgb kLandEdge = 0xC2B4A8;  // between dark lines and the land; grid over land
constexpr QRgb kGridInk = 0x1185A9;   // grid meeting dark lines, grid the larger part
constexpr QRgb kGridDeep = 0x0E5B70;  // grid meeting dark lines, dark the larger part
} // namespace colour

constexpr std::array<QRgb, 12> kMapColours = {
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
QRgb toneFor(const Coverage& c);

} // namespace drift
