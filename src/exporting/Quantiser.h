// The colours of a GIF frame: each pixel of a map picture as the index of the map colour nearest
// it, the map's own colours exactly, its blended edges sent to a neighbour.
#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

namespace exporting {

// The twelve map colours and the index of the one nearest each pixel: how GIF frames are made.
class Quantiser {
public:
    Quantiser();
    // Palette index of the map colour nearest `rgb` (alpha ignored).
    int indexOf(QRgb rgb);
    // Every pixel of a picture of 32-bit pixels as palette indices, row after row.
    void quantise(const QImage& image, std::vector<unsigned char>& out);

private:
    std::vector<signed char> cache_; // by 15-bit colour; -1 not yet known
};

} // namespace exporting
