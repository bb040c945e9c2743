#include "IconArt.h"

#include <algorithm>

namespace icongen {

const QList<int>& ThemeSizes() {
    static const QList<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

const QList<QRgb>& Palette() {
    // The classic 16-colour palette: eight dark and eight bright colours.
    static const QList<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return colours;
}

const QList<QRgb>& BandColours() {
    static const QList<QRgb> bands = {qRgb(0, 0, 0),    qRgb(0, 0, 255),   qRgb(0, 255, 255),
                                      qRgb(0, 255, 0),  qRgb(255, 255, 0), qRgb(255, 0, 0),
                                      qRgb(255, 0, 255)};
    return bands;
}

QImage DrawIcon(int Size) {
    QImage image(Size, Size, QImage::Format_Indexed8);
    image.setColorTable(Palette());
    const int white = int(Palette().indexOf(qRgb(255, 255, 255)));
    // Diagonals are numbered by x + y, 0 to 2 (Size - 1); each band is an
    // eighth of the way from a corner to the middle diagonal, so at 32 x 32
    // pixels every band is four diagonals wide and the white one seven.
    const int last = 2 * (Size - 1);
    const int bandCount = int(BandColours().size()) + 1;
    for (int y = 0; y < Size; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < Size; ++x) {
            const int fromCorner = std::min(x + y, last - (x + y));
            const int band = fromCorner * bandCount / Size;
            line[x] =
                uchar(band < BandColours().size() ? Palette().indexOf(BandColours()[band]) : white);
        }
    }
    return image;
}

} // namespace icongen
