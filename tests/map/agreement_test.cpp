// The live map against the shipped pictures: drawn at the pictures' size and centre meridian,
// it shows land and sea where they do.

#include "ModelFixture.h"

#include "map/MapRenderer.h"

#include "drift/palette.h"
#include "drift/projection.h"
#include "drift/qt/projection.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

using namespace drift;
using map::MapRenderer;
using map::Viewpoint;

namespace {

enum class Ground { Land, Sea, Other };

// In a picture only the pure tones and their edge tones count; ink, grid and lettering are left
// out.
Ground pictureGround(QRgb c) {
    c &= 0xffffff;
    if (c == colour::kLand || c == colour::kLandEdge)
        return Ground::Land;
    if (c == colour::kSea || c == colour::kSeaEdge)
        return Ground::Sea;
    return Ground::Other;
}

// The live map is drawn without lines or names, so every pixel is sea, land or a blend of the
// two.
Ground drawnGround(QRgb c) {
    const auto distance = [c](QRgb tone) {
        const int dr = qRed(c) - qRed(tone), dg = qGreen(c) - qGreen(tone),
                  db = qBlue(c) - qBlue(tone);
        return dr * dr + dg * dg + db * db;
    };
    return distance(colour::kLand) < distance(colour::kSea) ? Ground::Land : Ground::Sea;
}

struct Era {
    const char* picture;
    double age;
    double centreLon;
};

class Agreement : public ::testing::TestWithParam<Era> {};

TEST_P(Agreement, LiveMapHasTheLandAndSeaOfThePicture) {
    const Era era = GetParam();
    const QImage picture =
        QImage(QDir(QStringLiteral(MAP_TEST_ASSETS_DIR)).filePath(QString::fromLatin1(era.picture)))
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(MapFrame::kWidth, MapFrame::kHeight));

    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    renderer.setLayers(0);
    const QImage live =
        renderer.image(picture.size(), 1, era.age, {Viewpoint::Kind::Map, era.centreLon, 0});
    ASSERT_EQ(live.size(), picture.size());

    const drift::qt::MapFrame frame;
    int inside = 0, compared = 0, agreeing = 0, pictureLand = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!frame.contains(QPointF(x + 0.5, y + 0.5)))
                continue;
            ++inside;
            const Ground expected = pictureGround(picture.pixel(x, y));
            if (expected == Ground::Other)
                continue;
            ++compared;
            pictureLand += expected == Ground::Land;
            agreeing += drawnGround(live.pixel(x, y)) == expected;
        }
    }
    // Most of the map is compared, and it holds land as well as sea.
    EXPECT_GT(compared, inside * 8 / 10);
    EXPECT_GT(pictureLand, compared / 10);
    RecordProperty("agreement", std::to_string(double(agreeing) / compared));
    EXPECT_GE(double(agreeing) / compared, 0.97)
        << era.picture << ": " << agreeing << " of " << compared << " pixels agree";
}

INSTANTIATE_TEST_SUITE_P(
    Eras, Agreement,
    ::testing::Values(Era{"present.bmp", 0, 25}, Era{"cretaceous.bmp", 65, 35},
                      Era{"jurassic.bmp", 135, 35}, Era{"triassic.bmp", 200, 25},
                      Era{"permian.bmp", 225, 25}),
    [](const auto& info) {
        return std::string(info.param.picture).substr(0, std::string(info.param.picture).find('.'));
    });

} // namespace
