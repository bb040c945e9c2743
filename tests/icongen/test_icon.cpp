// The application icon: its bands at every size, and the committed files
// being exactly what the generator draws.
#include "IconArt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <vector>

using namespace icongen;

namespace {

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

// The colours met going down the main diagonal, each run of one colour once.
std::vector<QRgb> DiagonalRuns(const QImage& image) {
    std::vector<QRgb> runs;
    for (int i = 0; i < image.width(); ++i)
        if (runs.empty() || runs.back() != At(image, i, i))
            runs.push_back(At(image, i, i));
    return runs;
}

std::vector<QRgb> ExpectedRuns() {
    std::vector<QRgb> runs(BandColours().begin(), BandColours().end());
    runs.push_back(qRgb(255, 255, 255));
    runs.insert(runs.end(), BandColours().rbegin(), BandColours().rend());
    return runs;
}

} // namespace

TEST(Icon, DesignSizeHasFourPixelBandsAndAWhiteMiddleDiagonal) {
    const QImage icon = DrawIcon(DesignSize);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(DiagonalRuns(icon), ExpectedRuns());
    // Each coloured band is four diagonals wide, counted from its corner.
    for (int s = 0; s <= 62; ++s) {
        const int fromCorner = std::min(s, 62 - s);
        const QRgb expected = fromCorner < 28 ? BandColours()[fromCorner / 4] : qRgb(255, 255, 255);
        for (int x = std::max(0, s - 31); x <= std::min(31, s); ++x)
            ASSERT_EQ(At(icon, x, s - x), expected) << "pixel " << x << ", " << s - x;
    }
    EXPECT_EQ(At(icon, 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(At(icon, 31, 31), qRgb(0, 0, 0));
    EXPECT_EQ(At(icon, 31, 0), qRgb(255, 255, 255));
    EXPECT_EQ(At(icon, 0, 31), qRgb(255, 255, 255));
}

TEST(Icon, EverySizeIsCrispSymmetricAndKeepsTheBandOrder) {
    for (int size : ThemeSizes()) {
        SCOPED_TRACE(size);
        const QImage icon = DrawIcon(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_LE(icon.colorCount(), 16);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Every pixel is one of the 16 colours: no blending at band edges.
                ASSERT_TRUE(Palette().contains(At(icon, x, y))) << x << ", " << y;
                ASSERT_EQ(At(icon, x, y), At(icon, size - 1 - x, size - 1 - y));
                ASSERT_EQ(At(icon, x, y), At(icon, y, x));
                // Bands are diagonal: a step right and a step up keeps the colour.
                if (x + 1 < size && y > 0) {
                    ASSERT_EQ(At(icon, x, y), At(icon, x + 1, y - 1));
                }
            }
        EXPECT_EQ(DiagonalRuns(icon), ExpectedRuns());
    }
}

TEST(Icon, CommittedFilesAreWhatTheGeneratorDraws) {
    for (int size : ThemeSizes()) {
        SCOPED_TRACE(size);
        const QString path = QStringLiteral("%1/hicolor/%2x%2/apps/%3.png")
                                 .arg(ICONGEN_TEST_ICON_DIR)
                                 .arg(size)
                                 .arg(ICONGEN_TEST_APP_ID);
        const QImage committed(path);
        ASSERT_FALSE(committed.isNull()) << path.toStdString();
        EXPECT_EQ(committed.convertToFormat(QImage::Format_RGB32),
                  DrawIcon(size).convertToFormat(QImage::Format_RGB32))
            << "regenerate with: cmake --build <build> --target icons";
    }
}
