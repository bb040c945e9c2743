// Pictures with a high-resolution version: the version drawn follows the
// device's pixel ratio, each with its own transparent colour, and a version of
// the wrong size or a damaged one is refused with the picture.
#include "support/BmpBuilder.h"
#include "vcl/Exception.h"
#include "vcl/FormReader.h"
#include "vcl/Graphics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vcl;
using namespace testsupport;

namespace {

const QColor Background(224, 224, 224);

std::uint8_t Uint8(int Value) {
    return std::uint8_t(Value);
}

// A picture whose bottom-left pixel (its transparent colour) is white.
Rgb Low(int x, int y) {
    if (y == 2 || x == 3)
        return {255, 255, 255};
    return {Uint8(10 * x), 100, Uint8(50 * y)};
}
// Its double, drawn differently, whose bottom-left pixel is (1, 2, 3).
Rgb High(int x, int y) {
    if (y >= 4)
        return {1, 2, 3};
    return {200, Uint8(20 * x), Uint8(30 * y)};
}

std::vector<std::uint8_t> Block(int Width, int Height, std::function<Rgb(int, int)> Pixel) {
    BmpSpec spec;
    spec.Width = Width;
    spec.Height = Height;
    spec.Pixel = std::move(Pixel);
    return MakeBlock(MakeBmp(spec));
}

// The picture drawn transparently on the background, on a device of the given ratio.
QImage Drawn(const TPicture& Picture, double Ratio) {
    QImage target(int(Picture.Width() * Ratio), int(Picture.Height() * Ratio),
                  QImage::Format_RGB32);
    target.setDevicePixelRatio(Ratio);
    target.fill(Background);
    QPainter painter(&target);
    Picture.Bitmap()->Draw(painter, 0, 0, true);
    painter.end();
    return target;
}

QColor Expected(Rgb c, Rgb transparent) {
    if (c.R == transparent.R && c.G == transparent.G && c.B == transparent.B)
        return Background;
    return QColor(c.R, c.G, c.B);
}

} // namespace

TEST(HighResolution, EachRatioDrawsItsOwnVersionPixelForPixel) {
    TPicture picture;
    picture.ReadData(Block(4, 3, Low), Block(8, 6, High));
    ASSERT_NE(picture.Bitmap()->HighResolution(), nullptr);
    // The picture keeps its own size: controls sized by it do not change.
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);

    const QImage one = Drawn(picture, 1.0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(one.pixelColor(x, y), Expected(Low(x, y), Low(0, 2))) << x << "," << y;

    const QImage two = Drawn(picture, 2.0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(two.pixelColor(x, y), Expected(High(x, y), High(0, 5))) << x << "," << y;
    // Denser screens take the sharper version too.
    EXPECT_EQ(Drawn(picture, 3.0).pixelColor(0, 0), Expected(High(0, 0), High(0, 5)));
}

TEST(HighResolution, OpaqueDrawingFillsWithTheVersionsOwnTransparentColour) {
    TPicture picture;
    picture.ReadData(Block(4, 3, Low), Block(8, 6, High));
    QImage target(8, 6, QImage::Format_RGB32);
    target.setDevicePixelRatio(2.0);
    target.fill(Background);
    QPainter painter(&target);
    picture.Bitmap()->Draw(painter, 0, 0, false);
    painter.end();
    EXPECT_EQ(target.pixelColor(0, 5), QColor(1, 2, 3));
    EXPECT_EQ(target.pixelColor(7, 0), QColor(200, 140, 0));
}

TEST(HighResolution, AWrongOrDamagedVersionRejectsThePicture) {
    std::vector<std::uint8_t> damaged = Block(8, 6, High);
    damaged[12] = 'X'; // the BMP's signature
    const struct {
        const char* what;
        std::vector<std::uint8_t> block;
        const char* message;
    } cases[] = {
        {"same size", Block(4, 3, High),
         "High-resolution bitmap is not twice the size of the bitmap"},
        {"twice as wide only", Block(8, 3, High),
         "High-resolution bitmap is not twice the size of the bitmap"},
        {"three times", Block(12, 9, High),
         "High-resolution bitmap is not twice the size of the bitmap"},
        {"damaged", damaged, "Bitmap image is not valid"},
    };
    for (const auto& c : cases) {
        TPicture picture;
        picture.ReadData(Block(2, 2, Low));
        try {
            picture.ReadData(Block(4, 3, Low), c.block);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message, c.message) << c.what;
        }
        // The picture read before is kept, without a high-resolution version.
        EXPECT_EQ(picture.Width(), 2) << c.what;
        EXPECT_EQ(picture.Bitmap()->HighResolution(), nullptr) << c.what;
    }
}

TEST(HighResolution, AStoredResourceBringsItsDoubleWhenTheProgramCarriesOne) {
    TComponent root(nullptr);
    const struct {
        TFormValue::Kind kind;
        const char* text;
        const char* companion; // null: none expected
    } cases[] = {
        {TFormValue::Resource, "pictures/tiny.pic", ":/pictures/tiny@2x.pic"},
        {TFormValue::Resource, "pictures/small.pic", ":/pictures/small@2x.pic"},
        {TFormValue::Resource, "pictures/plain.pic", nullptr},
        {TFormValue::Resource, "forms/TResourceForm.dfm", nullptr},
        {TFormValue::String, "pictures/tiny.pic", nullptr},
    };
    for (const auto& c : cases) {
        TFormProperty property;
        property.Name = "Picture.Data";
        property.Value.Type = c.kind;
        property.Value.Text = c.text;
        TPropertyReader reader(property, &root);
        const std::span<const std::uint8_t> bytes = reader.ReadHighResolutionBinary();
        if (!c.companion) {
            EXPECT_TRUE(bytes.empty()) << c.text;
            continue;
        }
        const QResource resource(c.companion);
        ASSERT_TRUE(resource.isValid()) << c.companion << " is not built into the program";
        ASSERT_EQ(bytes.size(), std::size_t(resource.uncompressedSize())) << c.text;
        const QByteArray expected = resource.uncompressedData();
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(),
                               reinterpret_cast<const std::uint8_t*>(expected.constData())))
            << c.text;
    }
}
