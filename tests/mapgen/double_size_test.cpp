// The pictures drawn at twice the size for high-resolution screens: the same maps from the same
// data and settings at 618 x 500, in the same colours, named as Qt expects, and committed as
// generated. They are drawn once for all the checks.

#include "generator.h"

#include "drift/palette.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace mapgen;
using namespace drift;

namespace {

constexpr int kW = 618;
constexpr int kH = 500;

// Pixels of a 24-bit BMP of the given width and height, row 0 at the top.
QRgb pixelAt(const QByteArray& bmp, int width, int height, int x, int y) {
    const int stride = (width * 3 + 3) / 4 * 4;
    const int offset = 54 + (height - 1 - y) * stride + 3 * x;
    const auto b = [&](int i) { return static_cast<std::uint8_t>(bmp[offset + i]); };
    return qRgb(b(2), b(1), b(0)) & 0xffffff;
}

// The share of the picture each colour takes.
std::map<QRgb, double> colourShares(const QByteArray& bmp, int width, int height) {
    std::map<QRgb, double> shares;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shares[pixelAt(bmp, width, height, x, y)] += 1.0 / (width * height);
    return shares;
}

QByteArray readAsset(const QString& name) {
    QFile file(QDir(MAPGEN_TEST_ASSETS_DIR).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

TEST(Pictures, DoubleSizeVersionsAreTheSameMapsAtTwiceTheSize) {
    EXPECT_EQ(scaledFileName("permian.bmp", 1), "permian.bmp");
    EXPECT_EQ(scaledFileName("permian.bmp", 2), "permian@2x.bmp");

    const std::vector<Picture> pictures =
        generatePictures(MAPGEN_TEST_DATA_DIR, MAPGEN_DEFAULT_FONT_DIR, 2);
    const std::set<QString> names = {"present@2x.bmp",  "cretaceous@2x.bmp", "jurassic@2x.bmp",
                                     "triassic@2x.bmp", "permian@2x.bmp",    "blank@2x.bmp"};
    ASSERT_EQ(pictures.size(), names.size());
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file.toStdString());
        EXPECT_TRUE(names.contains(p.file));
        ASSERT_EQ(p.bmp.size(), 54 + 1856 * kH);
        // Width 618, height 500 (rows bottom first), 24 bits per pixel.
        EXPECT_EQ(p.bmp.mid(18, 12).toHex().toStdString(), "6a020000f401000001001800");

        // The picture in assets/ is this one, byte for byte.
        EXPECT_TRUE(readAsset(p.file) == p.bmp) << "stale or missing; run scripts/mapgen";

        const std::map<QRgb, double> shares = colourShares(p.bmp, kW, kH);
        EXPECT_EQ(pixelAt(p.bmp, kW, kH, 0, kH - 1), colour::kSurround);
        if (p.file == "blank@2x.bmp") {
            EXPECT_EQ(shares.size(), 1u);
            continue;
        }
        for (const auto& [c, share] : shares)
            EXPECT_NE(std::find(kMapColours.begin(), kMapColours.end(), c), kMapColours.end())
                << std::hex << c;
        // The same map as the picture at the specified size: the surround, the sea and the
        // land take the same shares of it, within a little for the finer edges.
        const QString small = QString(p.file).remove("@2x");
        const QByteArray original = readAsset(small);
        ASSERT_EQ(original.size(), 232054) << small.toStdString();
        const std::map<QRgb, double> originalShares = colourShares(original, 309, 250);
        for (QRgb c : {colour::kSurround, colour::kSea, colour::kLand}) {
            const auto share = [c](const std::map<QRgb, double>& m) {
                const auto it = m.find(c);
                return it == m.end() ? 0.0 : it->second;
            };
            EXPECT_NEAR(share(shares), share(originalShares), 0.02) << std::hex << c;
        }
    }
}
