// Builds small BMP files and picture blocks for tests, with every header field
// open to change so that each kind of damage can be made on purpose.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
};

struct BmpSpec {
    int Width = 4;
    int Height = 3; // negative: rows stored top row first
    int BitsPerPixel = 24;
    std::uint16_t Planes = 1;
    std::uint8_t Fill = 0;
    // Colour of the pixel in column x, row y counted from the top.
    std::function<Rgb(int x, int y)> Pixel = [](int, int) { return Rgb{255, 255, 255}; };
};

inline void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

inline std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
    const int rows = s.Height < 0 ? -s.Height : s.Height;
    const std::size_t bytesPerPixel = std::size_t(s.BitsPerPixel / 8);
    const std::size_t stride = (std::size_t(s.Width) * s.BitsPerPixel + 31) / 32 * 4;
    std::vector<std::uint8_t> b(54 + stride * std::size_t(rows), s.Fill);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, std::uint32_t(b.size()));
    PutU32(b, 6, 0);
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, std::uint32_t(s.Width));
    PutU32(b, 22, std::uint32_t(s.Height));
    PutU16(b, 26, s.Planes);
    PutU16(b, 28, std::uint32_t(s.BitsPerPixel));
    PutU32(b, 30, 0);
    PutU32(b, 34, std::uint32_t(stride * std::size_t(rows)));
    PutU32(b, 38, 2834);
    PutU32(b, 42, 2834);
    PutU32(b, 46, 0);
    PutU32(b, 50, 0);
    for (int fileRow = 0; fileRow < rows; ++fileRow) {
        const int y = s.Height > 0 ? rows - 1 - fileRow : fileRow;
        std::uint8_t* p = b.data() + 54 + stride * std::size_t(fileRow);
        for (int x = 0; x < s.Width; ++x, p += bytesPerPixel) {
            const Rgb c = s.Pixel(x, y);
            p[0] = c.B;
            p[1] = c.G;
            p[2] = c.R;
            if (bytesPerPixel == 4)
                p[3] = 0;
        }
    }
    return b;
}

inline std::vector<std::uint8_t> MakeBlock(const std::vector<std::uint8_t>& bmp,
                                           const std::string& className = "TBitmap") {
    std::vector<std::uint8_t> b(1 + className.size() + 4 + bmp.size());
    b[0] = std::uint8_t(className.size());
    std::copy(className.begin(), className.end(), b.begin() + 1);
    PutU32(b, 1 + className.size(), std::uint32_t(bmp.size()));
    std::copy(bmp.begin(), bmp.end(), b.begin() + std::ptrdiff_t(5 + className.size()));
    return b;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t v : bytes) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

} // namespace testsupport
