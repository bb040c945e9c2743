// Wraps a BMP file as a stored picture block: the length of the class name,
// the class name "TBitmap", the BMP's length (32 bits, little-endian), the BMP.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picblock IN.bmp OUT.pic\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "picblock: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<char> bmp((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    const std::string name = "TBitmap";
    const auto length = static_cast<std::uint32_t>(bmp.size());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(name.size()));
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
    for (int shift = 0; shift < 32; shift += 8)
        out.put(static_cast<char>((length >> shift) & 0xFF));
    out.write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
    if (!out) {
        std::fprintf(stderr, "picblock: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
