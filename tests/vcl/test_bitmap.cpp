// Picture blocks and the bitmap decoder: good pictures decode exactly, and
// every kind of damaged one is refused without reading past its bytes.
#include "support/BmpBuilder.h"
#include "vcl/Exception.h"
#include "vcl/Graphics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace vcl;
using namespace testsupport;

namespace {

// Rows count from the top, so (0, 2) is the bottom-left pixel of a picture three rows high.
// Elsewhere the sum of the coordinates picks the colour: (1, 0) is odd and gives 180, 230, 247,
// while (0, 0) is even and gives 255, 214, 181.
Rgb Checker(int x, int y) {
    if (x == 0 && y == 2)
        return {255, 255, 255}; // bottom-left
    return (x + y) % 2 ? Rgb{180, 230, 247} : Rgb{255, 214, 181};
}

// Decodes from an exact-size heap copy, so that ASan sees any read past it.
TDecodedBitmap Decode(const std::vector<std::uint8_t>& bytes) {
    auto copy = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return DecodeBitmap(copy.get(), bytes.size());
}

// Turns the outcome into text that can be compared: the message of the refusal, or "accepted" when
// nothing is thrown. Only EInvalidGraphic is caught, so an exception of an unrelated type escapes
// and fails the test.
std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
    try {
        Decode(bytes);
    } catch (const EInvalidGraphic& e) {
        return e.Message;
    }
    return "accepted";
}

} // namespace

TEST(Bitmap, DecodesPixelsRowsAndTransparentColour) {
    for (int bpp : {24, 32}) {
        // A positive height stores the rows from the bottom up and a negative one from the top
        // down. Both must give the same picture, with a height of 3 and y counted from the top.
        for (int height : {3, -3}) {
            BmpSpec spec;
            spec.BitsPerPixel = bpp;
            spec.Height = height;
            spec.Pixel = Checker;
            TBitmap bitmap;
            bitmap.LoadFromBytes(MakeBmp(spec));
            ASSERT_EQ(bitmap.Width(), 4);
            ASSERT_EQ(bitmap.Height(), 3);
            EXPECT_EQ(bitmap.TransparentColor(), clWhite);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) {
                    const Rgb c = Checker(x, y);
                    EXPECT_EQ(bitmap.Pixel(x, y), RGB(c.R, c.G, c.B))
                        << "bpp " << bpp << " height " << height << " at " << x << "," << y;
                }
        }
    }
}

TEST(Bitmap, TransparentColourFollowsTheBottomLeftPixel) {
    BmpSpec spec;
    // The bottom-left pixel and the whole right column share one colour and everything else is
    // white. White is thus an ordinary colour here, which a decoder that took white as transparent
    // in every picture would get wrong.
    spec.Pixel = [](int x, int y) {
        if (x == 0 && y == 2)
            return Rgb{10, 20, 30};
        return x == 3 ? Rgb{10, 20, 30} : Rgb{255, 255, 255};
    };
    TBitmap bitmap;
    bitmap.LoadFromBytes(MakeBmp(spec));
    EXPECT_EQ(bitmap.TransparentColor(), RGB(10, 20, 30));

    // Drawn transparently, that colour leaves the target untouched and white is drawn.
    QImage target(4, 3, QImage::Format_RGB32);
    // The grey occurs nowhere in the bitmap, so a pixel that is still grey was not drawn.
    target.fill(QColor(224, 224, 224));
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&target);
        bitmap.Draw(p, 0, 0, true);
    }
    EXPECT_EQ(target.pixelColor(3, 0), QColor(224, 224, 224));
    EXPECT_EQ(target.pixelColor(0, 2), QColor(224, 224, 224));
    EXPECT_EQ(target.pixelColor(1, 1), QColor(255, 255, 255));
    // Drawn opaque, every pixel is its own colour.
    {
        QPainter p(&target);
        bitmap.Draw(p, 0, 0, false);
    }
    EXPECT_EQ(target.pixelColor(3, 0), QColor(10, 20, 30));
}

TEST(Bitmap, FillBytesAreIgnored) {
    BmpSpec spec;
    spec.Width = 309; // 927 bytes of pixels, one fill byte a row
    spec.Height = 250;
    // The fill byte is not 255, so a decoder that left it out of the row length would shift later
    // rows and bring a non-white value into some pixel.
    spec.Fill = 0x80;
    TBitmap bitmap;
    bitmap.LoadFromBytes(MakeBmp(spec));
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 309; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), clWhite) << x << "," << y;
}

TEST(Bitmap, DamagedFilesAreRefused) {
    // Kept whole as the starting point. Each case damages its own copy, so one fault cannot hide
    // another.
    const std::vector<std::uint8_t> good = MakeBmp(BmpSpec{});
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Each entry changes one thing, at its byte offset in the file or in the length of the data.
    // The most negative height needs its own case because negating it, as a top-down height asks
    // for, does not fit in 32 signed bits.
    const Case cases[] = {
        {"wrong signature", [](auto& b) { b[1] = 'A'; }},
        {"two colour planes", [](auto& b) { PutU16(b, 26, 2); }},
        {"no colour planes", [](auto& b) { PutU16(b, 26, 0); }},
        {"truncated header", [](auto& b) { b.resize(30); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"truncated pixel rows", [](auto& b) { b.resize(b.size() - 5); }},
        {"file size past the data", [](auto& b) { PutU32(b, 2, std::uint32_t(b.size() + 1)); }},
        {"pixel offset past the end", [](auto& b) { PutU32(b, 10, std::uint32_t(b.size() + 4)); }},
        {"pixel offset inside the header", [](auto& b) { PutU32(b, 10, 20); }},
        {"info header past the end", [](auto& b) { PutU32(b, 14, 0x7FFFFFF0u); }},
        {"zero width", [](auto& b) { PutU32(b, 18, 0); }},
        {"negative width", [](auto& b) { PutU32(b, 18, std::uint32_t(-4)); }},
        {"zero height", [](auto& b) { PutU32(b, 22, 0); }},
        {"absurd width", [](auto& b) { PutU32(b, 18, 0x7FFFFFFFu); }},
        {"absurd height", [](auto& b) { PutU32(b, 22, 0x7FFFFFFFu); }},
        {"most negative height", [](auto& b) { PutU32(b, 22, 0x80000000u); }},
        {"compressed", [](auto& b) { PutU32(b, 30, 1); }},
        {"eight bits a pixel", [](auto& b) { PutU16(b, 28, 8); }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        // All these faults share one message, so only the case's label tells which of them was let
        // through.
        EXPECT_EQ(DecodeError(bytes), "Bitmap image is not valid") << c.what;
    }
}

TEST(PictureBlock, ReadsTheBitmapInsideIt) {
    BmpSpec spec;
    spec.Pixel = Checker;
    TPicture picture;
    int changes = 0;
    // Counts notifications: one successful read must raise exactly one.
    picture.OnChange = [&] { ++changes; };
    picture.ReadData(MakeBlock(MakeBmp(spec)));
    EXPECT_EQ(changes, 1);
    ASSERT_NE(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Bitmap()->Pixel(1, 0), RGB(180, 230, 247));
}

TEST(PictureBlock, DamagedBlocksAreRefusedAndKeepThePicture) {
    const std::vector<std::uint8_t> bmp = MakeBmp(BmpSpec{});
    const std::vector<std::uint8_t> good = MakeBlock(bmp);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> block;
        const char* message;
    };
    // In the good block the bitmap's length fills bytes 8 to 11 and the bitmap starts at byte 12.
    // Keeping 10 bytes therefore cuts through the length, and a first byte of 200 promises a class
    // name far longer than the two letters present.
    std::vector<Case> cases = {
        {"empty", {}, "Bitmap image is not valid"},
        {"class name past the end", {200, 'T', 'B'}, "Bitmap image is not valid"},
        {"length missing", {good.begin(), good.begin() + 10}, "Bitmap image is not valid"},
        {"other class", MakeBlock(bmp, "TIcon"), "Unknown picture class \"TIcon\""},
    };
    auto longer = good;
    PutU32(longer, 8, std::uint32_t(bmp.size() + 1));
    cases.push_back({"length past the data", longer, "Bitmap image is not valid"});
    // A length one too small leaves a byte over at the end. The block is refused for that as well,
    // so the length must match the data exactly.
    auto shorter = good;
    PutU32(shorter, 8, std::uint32_t(bmp.size() - 1));
    cases.push_back({"length short of the data", shorter, "Bitmap image is not valid"});
    auto badBmp = good;
    badBmp[12] = 'X';
    cases.push_back({"bad bitmap inside", badBmp, "Bitmap image is not valid"});

    for (const Case& c : cases) {
        TPicture picture;
        // Loads a good picture first, so that the width of 4 checked at the end shows the failed
        // read left it in place.
        picture.ReadData(good);
        // Stays "accepted" if the read throws nothing, which matches no expected message and so
        // fails the case.
        std::string message = "accepted";
        try {
            picture.ReadData(c.block);
        } catch (const Exception& e) {
            message = e.Message;
        }
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(picture.Width(), 4) << c.what;
    }
}
