// The captions of a saved picture laid out by the core: the boxes of the age and of the model's
// source under the Earth (in the cut map's own room, or in a strip under the world map and the
// globe), and the letter sizes fitted to the texts by a measurer as the shells measure.
#include "atlas/caption.h"

#include "frame/Viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using atlas::CaptionLayout;
using atlas::TextMeasure;
using atlas::TextStyle;
using drift::Box;
using frame::Viewpoint;

namespace {

// Each character `perPixel` of the size wide plus `extra` pixels; remembers what it was asked.
class Fake final : public TextMeasure {
public:
    Fake(double perPixel, double extra = 0) : perPixel_(perPixel), extra_(extra) {}
    Box measure(std::string_view utf8, const TextStyle& style) const override {
        asked.push_back(style);
        const double w = double(utf8.size()) * (perPixel_ * style.pixelSize + extra_);
        return {-w / 2, -style.pixelSize / 2, w, style.pixelSize};
    }
    mutable std::vector<TextStyle> asked;

private:
    double perPixel_, extra_;
};

Viewpoint viewOf(Viewpoint::Kind kind) {
    Viewpoint v;
    v.kind = kind;
    v.centreLon = 20;
    return v;
}

void expectInside(const Box& inner, const Box& outer) {
    EXPECT_GE(inner.x, outer.x - 1e-9);
    EXPECT_GE(inner.y, outer.y - 1e-9);
    EXPECT_LE(inner.right(), outer.right() + 1e-9);
    EXPECT_LE(inner.bottom(), outer.bottom() + 1e-9);
}

} // namespace

// The cut map keeps the room in its own shape, under the Earth and narrower than the picture;
// the world map and the globe stand above a strip the picture's width at its bottom.
TEST(Captions, BoxesLieUnderTheEarth) {
    const Box target{10, 20, 1200, 700};
    for (const auto kind : {Viewpoint::Kind::Map, Viewpoint::Kind::World, Viewpoint::Kind::Globe}) {
        SCOPED_TRACE(int(kind));
        // Whatever fit the window uses, a saved picture is laid out in the pictures' own.
        Viewpoint view = viewOf(kind);
        view.fit = Viewpoint::Fit::Outline;
        const CaptionLayout l = atlas::captionBoxes(target, view);
        view.fit = Viewpoint::Fit::Picture;
        const frame::Viewport viewport(l.earth, view);
        // One pixel of the pictures: the cut map's own scale, else the pictures' frame fitted
        // to the whole target.
        EXPECT_DOUBLE_EQ(l.unit, kind == Viewpoint::Kind::Map
                                     ? viewport.scale()
                                     : std::min(1200.0 / 309, 700.0 / 250));
        expectInside(l.earth, target);
        expectInside(l.age, target);
        expectInside(l.source, target);
        // The source right under the age, in the same column, the age the taller.
        EXPECT_DOUBLE_EQ(l.source.y, l.age.bottom());
        EXPECT_DOUBLE_EQ(l.source.x, l.age.x);
        EXPECT_DOUBLE_EQ(l.source.width, l.age.width);
        EXPECT_NEAR(l.age.height / (l.age.height + l.source.height), 0.55, 1e-12);
        // Nothing of the Earth reaches into the captions.
        for (double lon = -180; lon <= 180; lon += 5) {
            for (double lat = -90; lat <= 90; lat += 5) {
                if (const auto at = viewport.project({lon, lat})) {
                    EXPECT_LT(at->y, l.age.y) << lon << ", " << lat;
                }
            }
        }
        if (kind == Viewpoint::Kind::Map) {
            EXPECT_DOUBLE_EQ(l.earth.height, target.height);
            EXPECT_LT(l.age.width, target.width);
            // 4 to 44 pixels of the pictures under the Earth.
            EXPECT_NEAR(l.age.height + l.source.height, 40 * l.unit, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(l.earth.bottom(), l.age.y);
            EXPECT_DOUBLE_EQ(l.age.width, target.width);
            EXPECT_DOUBLE_EQ(l.source.bottom(), target.bottom());
            EXPECT_NEAR(l.age.height + l.source.height, 36 * l.unit, 1e-9);
        }
    }
}

// The largest whole size up to the pictures' own that fits across: short texts keep it, long
// ones shrink just enough, a text too long for any size ends at 1 pixel.
TEST(Captions, TextsShrinkToFit) {
    const Box target{0, 0, 1200, 700};
    const Viewpoint world = viewOf(Viewpoint::Kind::World);
    const double unit = std::min(1200.0 / 309, 700.0 / 250);
    const int fullAge = int(std::lround(13 * unit)), fullSource = int(std::lround(9 * unit));
    struct Case {
        std::size_t ageLength, sourceLength;
        int agePixels, sourcePixels;
    };
    // Each character half its size wide: 1200 pixels hold 2400 / size characters.
    const Case cases[] = {
        {20, 40, fullAge, fullSource},
        {100, 100, 24, 24}, // 100 x 0.5 x 24 = 1200: fits exactly
        {101, 400, 23, 6},  // one character more; 400 x 0.5 x 6 = 1200
        {5000, 3000, 1, 1}, // no size fits: the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ageLength);
        const Fake fake(0.5);
        const CaptionLayout l = atlas::layoutCaptions(target, world, std::string(c.ageLength, 'a'),
                                                      std::string(c.sourceLength, 's'), fake);
        EXPECT_EQ(l.agePixels, std::min(c.agePixels, fullAge));
        EXPECT_EQ(l.sourcePixels, std::min(c.sourcePixels, fullSource));
        for (const TextStyle& style : fake.asked)
            EXPECT_EQ(style.family, atlas::kCaptionFamily);
    }
}

// A measurer that does not grow in proportion to the size (a fixed spacing between letters, as
// hinting gives) still ends on a size that fits, shrunk no further than to half the largest.
TEST(Captions, FittedSizeFitsWhereWidthIsNotProportional) {
    const Fake fake(0.5, 1.5);
    for (const double width : {90.0, 200.0, 333.0, 640.0}) {
        SCOPED_TRACE(width);
        const std::string text(30, 'x');
        const int size = atlas::fittedPixelSize(text, 40, width, fake);
        TextStyle style;
        style.pixelSize = size;
        EXPECT_LE(fake.measure(text, style).width, width);
        // The largest that fits: 30 x (0.5 x size + 1.5) <= width.
        const double largest = std::floor((width / 30 - 1.5) / 0.5);
        EXPECT_GE(size, largest / 2);
        EXPECT_LE(size, largest);
    }
    // The smallest sizes of the pictures are kept on a small picture, which letters no smaller.
    const CaptionLayout small =
        atlas::layoutCaptions({0, 0, 160, 120}, viewOf(Viewpoint::Kind::Globe), "a", "b", fake);
    EXPECT_EQ(small.agePixels, 6);
    EXPECT_EQ(small.sourcePixels, 5);
}
