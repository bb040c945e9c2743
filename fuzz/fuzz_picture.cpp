// Feeds arbitrary bytes to the picture-block reader and the bitmap decoder.
// Anything may be refused with an Exception; nothing may crash or read past
// the bytes given.
#include "vcl/Exception.h"
#include "vcl/Graphics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TPicture picture;
    try {
        picture.ReadData(std::span<const std::uint8_t>(data, size));
    } catch (const vcl::Exception&) {
        return 0;
    }
    // A picture that was accepted must be whole.
    const vcl::TBitmap* bitmap = picture.Bitmap();
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0)
        __builtin_trap();
    (void)bitmap->Pixel(0, bitmap->Height() - 1);
    return 0;
}
