/*
 * Turns pixels into indices into drift::kMapColours. quantise() looks a colour up only where it
 * differs from the pixel to its left, and takes an exact map colour straight from the table. Other
 * colours go to indexOf(), which finds the nearest by weighted distance and keeps the answer in
 * cache_ for later pixels and pictures. As lookups write to that cache, one Quantiser must not
 * serve two threads at once.
 */
#include "exporting/Quantiser.h"

#include "drift/palette.h"

#include <algorithm>

namespace exporting {

Quantiser::Quantiser() : cache_(1 << 15, -1) {}

int Quantiser::indexOf(QRgb rgb) {
    // Five bits of each channel make a key from 0 to 32767, the range of cache_: red 255, green
    // 128 and blue 7 give 31, 16 and 0, so 32256.
    const int key = ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
    signed char& cached = cache_[std::size_t(key)];
    if (cached >= 0)
        return cached;
    // The middle of the 15-bit cell, so that the answer does not hang on which pixel came first.
    const int r = ((key >> 10) << 3) | 4, g = (((key >> 5) & 31) << 3) | 4,
              b = ((key & 31) << 3) | 4;
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < drift::kMapColours.size(); ++i) {
        const QRgb c = drift::kMapColours[i];
        const long dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
        // Weighted as the eye weighs them, roughly.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Strictly nearer, so of two equally near colours the earlier in the table wins.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    // Exact map colours always map to themselves, whatever their cell's middle is nearest.
    cached = static_cast<signed char>(best);
    return best;
}

void Quantiser::quantise(const QImage& image, std::vector<unsigned char>& out) {
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    out.resize(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Its colour bits are the first pixel's inverted, so every row starts with a lookup.
        QRgb last = ~line[0];
        unsigned char lastIndex = 0;
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = line[x] & 0xFFFFFF;
            if (pixel != last) {
                last = pixel;
                const auto exact =
                    std::find(drift::kMapColours.begin(), drift::kMapColours.end(), pixel);
                lastIndex = static_cast<unsigned char>(exact != drift::kMapColours.end()
                                                           ? exact - drift::kMapColours.begin()
                                                           : indexOf(pixel));
            }
            out[k++] = lastIndex;
        }
    }
}

} // namespace exporting
