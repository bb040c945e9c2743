#include "bmp.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace mapgen;

namespace {

std::uint32_t u32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

std::uint16_t u16(const QByteArray& b, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

} // namespace

TEST(Bmp, SmallPictureIsStoredBottomUpInBlueGreenRedWithZeroFill) {
    // 3 x 2: each row is 9 bytes of pixels and 3 fill bytes.
    QImage img(3, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(1, 0, qRgb(4, 5, 6));
    img.setPixel(2, 0, qRgb(7, 8, 9));
    img.setPixel(0, 1, qRgb(10, 11, 12));
    img.setPixel(1, 1, qRgb(13, 14, 15));
    img.setPixel(2, 1, qRgb(16, 17, 18));
    const QByteArray b = encodeBmp(img);
    ASSERT_EQ(b.size(), 54 + 2 * 12);
    EXPECT_EQ(u32(b, 2), 78u);
    EXPECT_EQ(u32(b, 34), 24u);
    const QByteArray bottom = QByteArray::fromHex("0c0b0a"
                                                  "0f0e0d"
                                                  "121110"
                                                  "000000");
    const QByteArray top = QByteArray::fromHex("030201"
                                               "060504"
                                               "090807"
                                               "000000");
    EXPECT_EQ(b.mid(54, 12), bottom);
    EXPECT_EQ(b.mid(66, 12), top);
}

TEST(Bmp, MapSizedPictureHasTheFixedHeader) {
    QImage img(309, 250, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QByteArray b = encodeBmp(img);
    ASSERT_EQ(b.size(), 232054);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    struct Field {
        int offset, width;
        std::uint32_t value;
    };
    const Field fields[] = {{2, 4, 232054},  {6, 2, 0},     {8, 2, 0},     {10, 4, 54}, {14, 4, 40},
                            {18, 4, 309},    {22, 4, 250},  {26, 2, 1},    {28, 2, 24}, {30, 4, 0},
                            {34, 4, 232000}, {38, 4, 2834}, {42, 4, 2834}, {46, 4, 0},  {50, 4, 0}};
    for (const Field& f : fields)
        EXPECT_EQ(f.width == 4 ? u32(b, f.offset) : u16(b, f.offset), f.value) << f.offset;
    for (int row = 0; row < 250; ++row)
        EXPECT_EQ(b[54 + row * 928 + 927], '\0') << row;
}
