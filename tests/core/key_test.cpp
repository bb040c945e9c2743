// The compared models' key laid out by the core: its parts sized from the names as measured,
// and the corner it takes, clear of the Earth where a corner is and of the captions always.
#include "atlas/key.h"

#include "frame/Viewport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using atlas::KeyLayout;
using atlas::TextMeasure;
using atlas::TextStyle;
using drift::Box;
using frame::Viewpoint;

namespace {

// Each character half its size wide; a line 1.2 of its size high. Remembers what it was asked.
class Fake final : public TextMeasure {
public:
    Box measure(std::string_view utf8, const TextStyle& style) const override {
        asked.push_back(style);
        const double w = double(utf8.size()) * 0.5 * style.pixelSize;
        return {-w / 2, -0.6 * style.pixelSize, w, 1.2 * style.pixelSize};
    }
    mutable std::vector<TextStyle> asked;
};

bool within(const Box& inner, const Box& outer) {
    return inner.x >= outer.x - 1e-9 && inner.y >= outer.y - 1e-9 &&
           inner.right() <= outer.right() + 1e-9 && inner.bottom() <= outer.bottom() + 1e-9;
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Whether any of a grid of points in `box` lies on the Earth the viewport draws.
bool overEarth(const frame::Viewport& viewport, const Box& box) {
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            if (viewport.unproject({box.x + box.width * i / 10, box.y + box.height * j / 10}))
                return true;
    return false;
}

} // namespace

// The letters a 40th of the target's height (9 to 16 whole pixels) in the key's face; the frame
// as wide as the longer name needs (or the target allows) and two rows high; each row's swatch
// and name inside it, side by side, the second row under the first.
TEST(CompareKey, PartsAreSizedFromTheNames) {
    struct Case {
        double height;
        int pixels;
    };
    for (const Case c : {Case{200, 9}, Case{500, 12}, Case{1000, 16}}) {
        SCOPED_TRACE(c.height);
        const Box target{10, 20, 800, c.height};
        const Fake fake;
        const KeyLayout k = atlas::keyAt(target, {30, 40}, "Short", "A longer name", fake);
        for (const TextStyle& style : fake.asked)
            EXPECT_EQ(style.family, atlas::kKeyFamily);
        EXPECT_EQ(k.pixelSize, c.pixels);
        const double line = 1.2 * c.pixels, gap = 0.4 * line, text = 13 * 0.5 * c.pixels;
        EXPECT_DOUBLE_EQ(k.line, line);
        EXPECT_DOUBLE_EQ(k.box.x, 30);
        EXPECT_DOUBLE_EQ(k.box.y, 40);
        EXPECT_DOUBLE_EQ(k.box.width, gap + 1.6 * line + gap + text + gap);
        EXPECT_DOUBLE_EQ(k.box.height, 2 * line + 3 * gap);
        for (const Box& part : {k.filledSwatch, k.outlinedSwatch, k.filledLine, k.outlinedLine})
            EXPECT_TRUE(within(part, k.box));
        EXPECT_GE(k.filledLine.x, k.filledSwatch.right());
        EXPECT_GE(k.outlinedLine.width, text);
        EXPECT_GE(k.outlinedSwatch.y, k.filledSwatch.bottom());
        EXPECT_DOUBLE_EQ(k.outlinedLine.y - k.filledLine.y, line + gap);
    }
    // A name too long for the target: the frame keeps within it, margins and all.
    const Box narrow{0, 0, 120, 400};
    const KeyLayout k = atlas::keyAt(narrow, {}, "x", std::string(60, 'n'), Fake());
    EXPECT_DOUBLE_EQ(k.box.width, narrow.width - 2 * k.gap);
}

// In the corner that covers none of the Earth where one does, and away from what is to be kept
// clear; in the bottom-left one where it can.
TEST(CompareKey, TakesACornerClearOfTheEarthAndOfWhatIsKeptClear) {
    const Box target{0, 0, 900, 700};
    for (const auto kind : {Viewpoint::Kind::Map, Viewpoint::Kind::World, Viewpoint::Kind::Globe}) {
        SCOPED_TRACE(int(kind));
        Viewpoint view;
        view.kind = kind;
        view.centreLon = 20;
        const frame::Viewport viewport(target, view);
        const KeyLayout free =
            atlas::placeKey(viewport, "Model A (2016)", "Model B (2021)", Fake());
        ASSERT_FALSE(free.empty());
        EXPECT_TRUE(within(free.box, target));
        EXPECT_FALSE(overEarth(viewport, free.box));
        EXPECT_DOUBLE_EQ(free.box.x, free.gap);
        EXPECT_DOUBLE_EQ(free.box.bottom(), target.bottom() - free.gap);
        // A caption across the bottom sends it to the top.
        const Box caption[] = {{0, 600, 900, 100}};
        const KeyLayout moved =
            atlas::placeKey(viewport, "Model A (2016)", "Model B (2021)", Fake(), caption);
        EXPECT_FALSE(overlap(moved.box, caption[0]));
        EXPECT_DOUBLE_EQ(moved.box.y, moved.gap);
        EXPECT_FALSE(overEarth(viewport, moved.box));
    }
}

// On a saved picture the key stands over the map's box, clear of both captions' lines by a
// margin, in any view and size the captions are laid out for.
TEST(CompareKey, PictureKeyKeepsOffTheCaptions) {
    for (const auto kind : {Viewpoint::Kind::Map, Viewpoint::Kind::World, Viewpoint::Kind::Globe}) {
        for (const Box target : {Box{0, 0, 1236, 1000}, Box{0, 0, 500, 300}, Box{0, 0, 110, 160}}) {
            SCOPED_TRACE(std::to_string(int(kind)) + " " + std::to_string(target.width));
            Viewpoint view;
            view.kind = kind;
            const Fake fake;
            const std::string age = "Jurassic, 150 million years ago";
            const std::string source = "Plate model: A (2016), outlined: B (2021)";
            const atlas::CaptionLayout captions =
                atlas::layoutCaptions(target, view, age, source, fake);
            const KeyLayout k =
                atlas::pictureKey(view, captions, age, source, "A (2016)", "B (2021)", fake);
            ASSERT_FALSE(k.empty());
            EXPECT_TRUE(within(k.box, captions.earth));
            for (const Box line :
                 {atlas::captionLineBox(captions.age, age, captions.agePixels, fake),
                  atlas::captionLineBox(captions.source, source, captions.sourcePixels, fake)}) {
                const Box margin{line.x - k.gap, line.y - k.gap, line.width + 2 * k.gap,
                                 line.height + 2 * k.gap};
                EXPECT_FALSE(overlap(k.box, margin));
            }
        }
    }
}
