// Fonts, brushes, canvases and bitmaps, drawn through Qt.
#pragma once

#include "Properties.h"
#include "Types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QPainter;

namespace vcl {

// The colour that a TColor stands for now: system colours come from the
// application palette.
QColor ColorToQColor(TColor Color);

// Qt's rectangle for Rect, with each edge brought within QtGeometryLimit of
// the origin; what lies beyond is off every device anyway.
QRect QtRect(const TRect& Rect);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
using TFontCharset = int;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

class TFont {
public:
    const std::string& Name() const { return FName; }
    int Height() const { return FHeight; }
    TColor Color() const { return FColor; }
    TFontStyles Style() const { return FStyle; }
    TFontCharset Charset() const { return FCharset; }
    // Point size at 96 pixels per inch.
    int Size() const;

    void SetName(const std::string& Value);
    void SetHeight(int Value);
    void SetSize(int Value);
    void SetColor(TColor Value);
    void SetStyle(TFontStyles Value);
    void SetCharset(TFontCharset Value);
    void Assign(const TFont& Source);
    bool operator==(const TFont& Other) const;

    // The Qt font with this face, pixel height and style; colour is separate.
    QFont ToQFont() const;

    // What a stored form sets on a font: a control's "Font.Name" is the font's "Name".
    static const TPropertyTable<TFont>& Properties();

    std::function<void()> OnChange;

private:
    void Changed();
    // Called when the face, height or style change; the colour is not part of
    // the Qt font, so a colour change keeps the one already built.
    void FaceChanged();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
    TFontCharset FCharset = DEFAULT_CHARSET;
    // Built on first use: canvases ask for it on every pass of every paint.
    mutable std::optional<QFont> FQFont;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// What a canvas draws through: a painter, or none for a context that only
// measures (the screen context).
struct TDeviceContext {
    QPainter* Painter = nullptr;
    QFont Font;
    QColor TextColor = Qt::black;
    bool TransparentBackground = true;
    QColor BackgroundColor = Qt::white;
};
using HDC = TDeviceContext*;

class TCanvas {
public:
    TFont Font;
    TBrush Brush;

    // The bound device context, brought up to date with the canvas's font.
    HDC Handle();
    void SetHandle(HDC Value) { FHandle = Value; }

    void FillRect(const TRect& Rect);

private:
    HDC FHandle = nullptr;
};

// Binds a canvas to a device context for a scope; leaving the scope, however
// it is left, unbinds it.
class TCanvasBinding {
public:
    TCanvasBinding(TCanvas& Canvas, HDC DC) : FCanvas(Canvas) { FCanvas.SetHandle(DC); }
    ~TCanvasBinding() { FCanvas.SetHandle(nullptr); }
    TCanvasBinding(const TCanvasBinding&) = delete;
    TCanvasBinding& operator=(const TCanvasBinding&) = delete;

private:
    TCanvas& FCanvas;
};

// A decoded bitmap: pixels in Qt's premultiplied format, with every pixel of the
// transparent colour (the bottom-left pixel's) stored fully transparent, so the
// picture draws either way with one blit.
struct TDecodedBitmap {
    QImage Image;
    TColor TransparentColor = clWhite;
};

// Reads a BMP file. Throws EInvalidGraphic("Bitmap image is not valid") for
// anything it cannot read safely; never reads past Size bytes.
TDecodedBitmap DecodeBitmap(const std::uint8_t* Data, std::size_t Size);

class TBitmap {
public:
    int Width() const { return FBits.Image.width(); }
    int Height() const { return FBits.Image.height(); }
    bool Empty() const { return FBits.Image.isNull(); }
    TColor TransparentColor() const { return FBits.TransparentColor; }
    const QImage& Image() const { return FBits.Image; }
    // The pixel's own colour, the transparent colour included.
    TColor Pixel(int X, int Y) const;

    void LoadFromBytes(std::span<const std::uint8_t> Bytes);
    // Draws at (X, Y); transparent-colour pixels are left undrawn if Transparent.
    // On a device of two or more device pixels per pixel, the high-resolution
    // version is drawn in its place, if there is one.
    void Draw(QPainter& Painter, int X, int Y, bool Transparent) const;

    // The same picture drawn at twice the width and height, or null.
    const TBitmap* HighResolution() const { return FHighResolution.get(); }
    void SetHighResolution(std::unique_ptr<TBitmap> Value);

private:
    TDecodedBitmap FBits;
    std::unique_ptr<TBitmap> FHighResolution;
};

// Holds one graphic and reads it from the stored "Picture.Data" block:
// class-name length, class name, 32-bit length, then the graphic's own bytes.
class TPicture {
public:
    TBitmap* Bitmap() const { return FBitmap.get(); }
    int Width() const { return FBitmap ? FBitmap->Width() : 0; }
    int Height() const { return FBitmap ? FBitmap->Height() : 0; }
    // HighResolutionBlock, if not empty, is a block of the same kind holding
    // the picture at exactly twice the width and height; it becomes the
    // bitmap's high-resolution version. Either block being bad rejects both.
    void ReadData(std::span<const std::uint8_t> Block,
                  std::span<const std::uint8_t> HighResolutionBlock = {});

    std::function<void()> OnChange;

private:
    std::unique_ptr<TBitmap> FBitmap;
};

} // namespace vcl
