// The application icon: diagonal bands of black, blue, cyan, green, yellow, red
// and magenta from the top-left and bottom-right corners inward, white along
// the diagonal between them, in 16 colours.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace icongen {

// The size the icon was designed at.
constexpr int DesignSize = 32;

// The sizes of the hicolor icon theme that the icon is exported in.
const QList<int>& ThemeSizes();

// The 16 colours the icon may use.
const QList<QRgb>& Palette();

// The colours of the bands from a corner inward; the middle diagonal is white.
const QList<QRgb>& BandColours();

// The icon drawn afresh at Size x Size pixels, so that every size has crisp
// bands: each pixel takes one palette colour, never a blend.
QImage DrawIcon(int Size);

} // namespace icongen
