#include "bmp.h"

#include <QFile>

#include <cstdint>
#include <stdexcept>

namespace mapgen {

namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
constexpr std::int32_t kPixelsPerMetre = 2834; // 72 dots per inch

void put16(QByteArray& out, int offset, std::uint16_t v) {
    out[offset] = static_cast<char>(v & 0xff);
    out[offset + 1] = static_cast<char>(v >> 8);
}

void put32(QByteArray& out, int offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

} // namespace

QByteArray encodeBmp(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int rowBytes = (3 * w + 3) / 4 * 4;
    const int dataBytes = rowBytes * h;
    const int offset = kFileHeader + kInfoHeader;
    QByteArray out(offset + dataBytes, '\0');

    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(offset + dataBytes));
    put32(out, 10, offset);
    put32(out, 14, kInfoHeader);
    put32(out, 18, static_cast<std::uint32_t>(w));
    put32(out, 22, static_cast<std::uint32_t>(h));
    put16(out, 26, 1);  // colour planes
    put16(out, 28, 24); // bits per pixel
    put32(out, 34, static_cast<std::uint32_t>(dataBytes));
    put32(out, 38, kPixelsPerMetre);
    put32(out, 42, kPixelsPerMetre);

    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(h - 1 - y));
        char* dst = out.data() + offset + y * rowBytes;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = static_cast<char>(qBlue(line[x]));
            dst[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            dst[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
    }
    return out;
}

void writeBmp(const QImage& image, const QString& path) {
    const QByteArray bytes = encodeBmp(image);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace mapgen
