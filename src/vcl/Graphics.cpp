/*
 * Turns the stored values of a form into what Qt draws with: colours, rectangles, fonts and BMP
 * bytes. Text drawing goes through TCanvas::Handle, which copies the canvas's font and brush into
 * the bound device context, while FillRect paints straight through that context's painter.
 * Pictures travel from TPicture::ReadData through ReadBitmapBlock and TBitmap::LoadFromBytes to
 * DecodeBitmap, and a bad block raises EInvalidGraphic before the picture already held is
 * replaced. A high-resolution version is attached after the plain bitmap is loaded, because its
 * size is checked against that bitmap.
 */
#include "Graphics.h"

#include "Exception.h"
#include "FormReader.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vcl {

namespace {

// The palette is fetched on every call rather than kept, so a changed application palette shows
// from the next call on. An index without a case of its own comes out in the window text colour.
QColor SystemColorToQColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0:  // scroll bar
    case 15: // button face
        return palette.color(QPalette::Button);
    case 1: // desktop
        return palette.color(QPalette::Window);
    case 5: // window
        return palette.color(QPalette::Base);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 8: // window text
    default:
        return palette.color(QPalette::WindowText);
    }
}

[[noreturn]] void InvalidBitmap() {
    throw EInvalidGraphic("Bitmap image is not valid");
}

// Joins the bytes low one first, so neither the alignment of p nor the host's byte order matters:
// 0x36 0x00 reads as 54. The caller must have checked that the bytes are there.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift; as a plain int, p[3] << 24 would overflow from 0x80
// upwards.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::int32_t ReadS32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(ReadU32(p));
}

// The largest character height handed to Qt: beyond it the font engines
// refuse the size or build glyphs of gigabytes.
constexpr std::int64_t MaxFontPixels = 4096;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

} // namespace

QColor ColorToQColor(TColor Color) {
    if (IsSystemColor(Color))
        return SystemColorToQColor(Color & 0xFF);
    // Red sits in the lowest byte, the reverse of Qt's 0xRRGGBB: 0xFF8000 gives red 0, green 128,
    // blue 255.
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

// The 1 comes off after the edge has been limited, so even the smallest int cannot overflow. A
// rectangle 0, 0, 10, 5 gets the corners (0, 0) and (9, 4), which Qt measures as 10 by 5.
QRect QtRect(const TRect& Rect) {
    // Right and Bottom lie just outside the rectangle; Qt's corners lie on it.
    return QRect(QPoint(QtCoordinate(Rect.Left), QtCoordinate(Rect.Top)),
                 QPoint(QtCoordinate(Rect.Right) - 1, QtCoordinate(Rect.Bottom) - 1));
}

// --- TFont ------------------------------------------------------------------

int TFont::Size() const {
    // Widened before abs, since the smallest int has no positive counterpart in an int.
    const std::int64_t pixels = std::abs(std::int64_t(FHeight));
    // Adding half the divisor rounds to the nearest point: 11 pixels give (792 + 48) / 96 = 8.
    return SaturatedInt((pixels * 72 + 48) / 96);
}

void TFont::SetName(const std::string& Value) {
    if (Value != FName) {
        FName = Value;
        // The cached QFont goes before the listeners are told, so a handler that calls ToQFont
        // gets the new face. The height and style setters keep the same order.
        FaceChanged();
        Changed();
    }
}

void TFont::SetHeight(int Value) {
    if (Value != FHeight) {
        FHeight = Value;
        FaceChanged();
        Changed();
    }
}

void TFont::SetSize(int Value) {
    // The minus sign makes the result a character height: size 8 gives (768 + 36) / 72 = 11,
    // stored as -11, which Size turns back into 8.
    SetHeight(SaturatedInt(-((std::int64_t(Value) * 96 + 36) / 72)));
}

void TFont::SetColor(TColor Value) {
    if (Value != FColor) {
        FColor = Value;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value != FStyle) {
        FStyle = Value;
        FaceChanged();
        Changed();
    }
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value != FCharset) {
        // ToQFont does not use the charset, so the cached QFont stays valid and only the listeners
        // are told.
        FCharset = Value;
        Changed();
    }
}

// Copies the five stored values but not OnChange, which stays with its own font. However many
// values differ, listeners hear once, and an equal source is silent, so repeated assignment of the
// same font costs no rebuild.
void TFont::Assign(const TFont& Source) {
    if (*this == Source)
        return;
    // Must compare before the fields below are overwritten, or the old QFont would survive a
    // change of face.
    if (FName != Source.FName || FHeight != Source.FHeight || FStyle != Source.FStyle)
        FaceChanged();
    FName = Source.FName;
    FHeight = Source.FHeight;
    FColor = Source.FColor;
    FStyle = Source.FStyle;
    FCharset = Source.FCharset;
    Changed();
}

bool TFont::operator==(const TFont& Other) const {
    return FName == Other.FName && FHeight == Other.FHeight && FColor == Other.FColor &&
           FStyle == Other.FStyle && FCharset == Other.FCharset;
}

QFont TFont::ToQFont() const {
    if (FQFont)
        return *FQFont;
    // A family with a substitute (TApplication::Initialize installs them) is
    // asked for by its substitute: a request naming the missing family first
    // fails to match, and then has fontconfig sort every installed font for
    // fallbacks before the substitute is tried.
    QFont font(QFont::substitute(QString::fromStdString(FName)));
    // A negative height is the character height; a positive one the cell
    // height, which includes the internal leading (about a seventh of it).
    const std::int64_t height = FHeight;
    // A height of -11 asks for 11 pixels; a height of 16 gives (112 + 4) / 8 = 14. The 64-bit type
    // lets the smallest int be negated.
    const std::int64_t pixels = height < 0 ? -height : (height * 7 + 4) / 8;
    // The lower limit turns a height of 0 into one pixel, as Qt accepts only pixel sizes above
    // zero. Clamping comes before the cast to int, so the cast cannot overflow.
    font.setPixelSize(int(std::clamp<std::int64_t>(pixels, 1, MaxFontPixels)));
    font.setBold((FStyle & fsBold) != 0);
    font.setItalic((FStyle & fsItalic) != 0);
    font.setUnderline((FStyle & fsUnderline) != 0);
    font.setStrikeOut((FStyle & fsStrikeOut) != 0);
    FQFont = font;
    return font;
}

const TPropertyTable<TFont>& TFont::Properties() {
    // Built once, on the first call, when a name listed twice would throw. Rows hold plain
    // function pointers, so these lambdas cannot capture. Height and Size set the same field, so
    // the one read last wins.
    static const auto table = TPropertyTable<TFont>::Of<TFont>(
        nullptr, {
                     {"Name", [](TFont& f, TPropertyReader& r) { f.SetName(r.ReadString()); }},
                     {"Height", [](TFont& f, TPropertyReader& r) { f.SetHeight(r.ReadInteger()); }},
                     {"Size", [](TFont& f, TPropertyReader& r) { f.SetSize(r.ReadInteger()); }},
                     {"Color", [](TFont& f, TPropertyReader& r) { f.SetColor(r.ReadColor()); }},
                     {"Charset",
                      [](TFont& f, TPropertyReader& r) {
                          // A stored charset may be a number or a name; only the two names listed
                          // have a value here.
                          f.SetCharset(r.HoldsInteger()
                                           ? r.ReadInteger()
                                           : r.ReadEnum({{"ANSI_CHARSET", ANSI_CHARSET},
                                                         {"DEFAULT_CHARSET", DEFAULT_CHARSET}}));
                      }},
                     {"Style",
                      [](TFont& f, TPropertyReader& r) {
                          f.SetStyle(r.ReadFlags({{"fsBold", fsBold},
                                                  {"fsItalic", fsItalic},
                                                  {"fsUnderline", fsUnderline},
                                                  {"fsStrikeOut", fsStrikeOut}}));
                      }},
                 });
    return table;
}

void TFont::FaceChanged() {
    FQFont.reset();
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

// --- TCanvas ----------------------------------------------------------------

HDC TCanvas::Handle() {
    // The context holds copies, so a font or brush changed after this call reaches it only through
    // another call to Handle. An unbound canvas returns null.
    if (FHandle) {
        FHandle->Font = Font.ToQFont();
        FHandle->TextColor = ColorToQColor(Font.Color());
        FHandle->TransparentBackground = Brush.Style == bsClear;
        FHandle->BackgroundColor = ColorToQColor(Brush.Color);
    }
    return FHandle;
}

void TCanvas::FillRect(const TRect& Rect) {
    // A context that only measures has no painter, so there is nothing to fill.
    if (!FHandle || !FHandle->Painter || Brush.Style == bsClear)
        return;
    FHandle->Painter->fillRect(QtRect(Rect), ColorToQColor(Brush.Color));
}

// --- Bitmaps ----------------------------------------------------------------

TDecodedBitmap DecodeBitmap(const std::uint8_t* Data, std::size_t Size) {
    // The smallest accepted size is 14 + 40 = 54 bytes. The header reads below end at byte 34, so
    // this one check covers them all.
    if (!Data || Size < FileHeaderSize + InfoHeaderSize)
        InvalidBitmap();
    if (Data[0] != 'B' || Data[1] != 'M')
        InvalidBitmap();
    const std::uint32_t fileSize = ReadU32(Data + 2);
    const std::uint32_t pixelOffset = ReadU32(Data + 10);
    const std::uint32_t infoSize = ReadU32(Data + 14);
    const std::int32_t width = ReadS32(Data + 18);
    const std::int32_t height = ReadS32(Data + 22);
    const std::uint16_t planes = ReadU16(Data + 26);
    const std::uint16_t bitsPerPixel = ReadU16(Data + 28);
    const std::uint32_t compression = ReadU32(Data + 30);

    if (planes != 1)
        InvalidBitmap();
    // Refuses a file cut short of its declared size; extra bytes after it are accepted.
    if (fileSize > Size)
        InvalidBitmap();
    // The subtraction cannot wrap, because Size is already known to be at least 54.
    if (infoSize < InfoHeaderSize || infoSize > Size - FileHeaderSize)
        InvalidBitmap();
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || compression != 0)
        InvalidBitmap();
    // A negative height means rows stored top first. INT32_MIN is refused because its row count,
    // 2147483648, does not fit the int used for h.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        InvalidBitmap();
    // Pixels may not overlap the headers, but a gap before them is allowed.
    if (pixelOffset < FileHeaderSize + infoSize || pixelOffset > Size)
        InvalidBitmap();

    // Every size is bounded by the bytes present before anything is allocated.
    const std::uint64_t rows = height < 0 ? std::uint64_t(-std::int64_t(height)) : height;
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes, and (72 + 31)
    // / 32 * 4 gives 12.
    const std::uint64_t stride = (std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
    // The stride stays below 2^33 and rows below 2^31, so the product cannot wrap in 64 bits.
    if (stride * rows > Size - pixelOffset)
        InvalidBitmap();

    const bool bottomUp = height > 0;
    const int w = width;
    const int h = static_cast<int>(rows);
    const std::size_t step = bitsPerPixel / 8;
    const std::uint8_t* pixels = Data + pixelOffset;

    // The bottom-left pixel names the transparent colour.
    const std::uint8_t* corner = pixels + (bottomUp ? 0 : stride * (rows - 1));
    // Pixels are stored blue, green, red; this builds 0xRRGGBB, the form the loop below compares
    // with.
    const std::uint32_t transparent =
        (std::uint32_t(corner[2]) << 16) | (std::uint32_t(corner[1]) << 8) | corner[0];

    TDecodedBitmap out;
    out.Image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // QImage comes out null when it cannot allocate its pixels, and the loop would then have no
    // rows to write to.
    if (out.Image.isNull())
        InvalidBitmap();
    out.TransparentColor =
        RGB(int(transparent >> 16), int((transparent >> 8) & 0xFF), int(transparent & 0xFF));

    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = pixels + stride * std::uint64_t(row);
        const int y = bottomUp ? h - 1 - row : row;
        auto* dst = reinterpret_cast<std::uint32_t*>(out.Image.scanLine(y));
        for (int x = 0; x < w; ++x, src += step) {
            const std::uint32_t rgb =
                (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[1]) << 8) | src[0];
            // Both values are valid premultiplied pixels: full transparency needs zero in every
            // channel, and full opacity leaves the colour unchanged. The fourth byte of a 32-bit
            // pixel is ignored.
            dst[x] = rgb == transparent ? 0u : 0xFF000000u | rgb;
        }
    }
    return out;
}

// Decoding wiped the colour of transparent pixels, so it comes from TransparentColor instead. X
// and Y must lie inside the image.
TColor TBitmap::Pixel(int X, int Y) const {
    const QRgb p = FBits.Image.pixel(X, Y);
    if (qAlpha(p) == 0)
        return FBits.TransparentColor;
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> Bytes) {
    // If decoding throws, the assignment never happens and the previous pixels stay.
    FBits = DecodeBitmap(Bytes.data(), Bytes.size());
}

void TBitmap::Draw(QPainter& Painter, int X, int Y, bool Transparent) const {
    if (Empty())
        return;
    const bool sharp =
        FHighResolution && Painter.device() && Painter.device()->devicePixelRatioF() >= 2.0;
    const TDecodedBitmap& bits = sharp ? FHighResolution->FBits : FBits;
    // Transparent pixels are holes in the image, so an opaque draw first fills the area with their
    // colour.
    if (!Transparent)
        Painter.fillRect(X, Y, Width(), Height(), ColorToQColor(bits.TransparentColor));
    Painter.drawImage(X, Y, bits.Image);
}

void TBitmap::SetHighResolution(std::unique_ptr<TBitmap> Value) {
    if (Value) {
        // Checked before anything is replaced, so a throw keeps the earlier version. A 16 by 16
        // bitmap takes only a 32 by 32 one; null removes the version held.
        if (Value->Width() != 2 * Width() || Value->Height() != 2 * Height())
            throw EInvalidGraphic("High-resolution bitmap is not twice the size of the bitmap");
        // Drawn at the size of this bitmap, each of its pixels on one device pixel.
        Value->FBits.Image.setDevicePixelRatio(2.0);
    }
    FHighResolution = std::move(Value);
}

namespace {

std::unique_ptr<TBitmap> ReadBitmapBlock(std::span<const std::uint8_t> Block) {
    if (Block.empty())
        InvalidBitmap();
    const std::size_t nameLength = Block[0];
    // Makes sure the name and the four length bytes are present before either is read. For
    // "TBitmap" the length is at offset 8 and the BMP starts at 12.
    if (Block.size() < 1 + nameLength + 4)
        InvalidBitmap();
    const std::string className(reinterpret_cast<const char*>(Block.data() + 1), nameLength);
    if (className != "TBitmap")
        throw EInvalidGraphic("Unknown picture class \"" + className + "\"");
    const std::uint32_t length = ReadU32(Block.data() + 1 + nameLength);
    const std::span<const std::uint8_t> rest = Block.subspan(1 + nameLength + 4);
    // The length must match exactly, so both a short block and trailing bytes are refused.
    if (length != rest.size())
        InvalidBitmap();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromBytes(rest);
    return bitmap;
}

} // namespace

void TPicture::ReadData(std::span<const std::uint8_t> Block,
                        std::span<const std::uint8_t> HighResolutionBlock) {
    auto bitmap = ReadBitmapBlock(Block);
    if (!HighResolutionBlock.empty())
        bitmap->SetHighResolution(ReadBitmapBlock(HighResolutionBlock));
    // Reached only once both blocks have been decoded. The old bitmap is destroyed here, so
    // pointers obtained from Bitmap() before this call must not be used afterwards.
    FBitmap = std::move(bitmap);
    if (OnChange)
        OnChange();
}

} // namespace vcl
