#include "drift/palette.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace drift;

TEST(Palette, ChoosesTheColourOfWhatThePixelShows) {
    struct Case {
        const char* what;
        Coverage c;
        Rgb expected;
    };
    const Case cases[] = {
        {"surround", {0, 0, 0, 0, 0, 0}, colour::kSurround},
        {"open sea", {1, 0, 0, 0, 0, 0}, colour::kSea},
        {"land", {1, 1, 0, 0, 0, 0}, colour::kLand},
        {"Equator over sea", {1, 0, 0, 1, 0, 0}, colour::kGrid},
        {"Equator over land", {1, 1, 0, 1, 0, 0}, colour::kGrid},
        {"meridian over sea", {1, 0, 0.8f, 0, 0, 0}, colour::kGrid},
        {"meridian over land", {1, 1, 0.8f, 0, 0, 0}, colour::kLandEdge},
        {"coastline", {1, 0.5f, 0, 0, 1, 0}, colour::kInk},
        {"half-covered line", {1, 0, 0, 0, 0.45f, 0}, colour::kInkEdge},
        {"fringe of a line over sea", {1, 0, 0, 0, 0.2f, 0}, colour::kSeaEdge},
        {"fringe of a line over land", {1, 1, 0, 0, 0.2f, 0}, colour::kLandEdge},
        {"fringe of the outline outside", {0.2f, 0, 0, 0, 0.2f, 0}, colour::kInkFringe},
        {"coastline across the Equator", {1, 0.5f, 0, 1, 0.9f, 0}, colour::kGridDeep},
        {"edge of a coastline on the Equator", {1, 0, 0, 1, 0.4f, 0}, colour::kGridInk},
        {"core of a caption stroke", {0, 0, 0, 0, 0, 1}, colour::kDarkest},
        {"caption stroke", {0, 0, 0, 0, 0, 0.7f}, colour::kInk},
        {"caption background", {0, 0, 0, 0, 0, 0.05f}, colour::kSurround},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toneFor(c.c), c.expected) << c.what;
}

// Whatever the blend, a pixel inside the outline is never white, and every answer is one of
// the twelve colours.
TEST(Palette, NoWhiteInsideTheMapAndNoThirteenthColour) {
    const float steps[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1};
    for (float interior : steps)
        for (float land : steps)
            for (float graticule : steps)
                for (float blue : steps)
                    for (float dark : steps) {
                        const Coverage c{interior, std::min(land, interior), graticule, blue, dark,
                                         0};
                        const Rgb tone = toneFor(c);
                        ASSERT_NE(std::find(kMapColours.begin(), kMapColours.end(), tone),
                                  kMapColours.end());
                        if (interior >= 0.5f) {
                            ASSERT_NE(tone, colour::kSurround)
                                << interior << " " << land << " " << graticule << " " << blue << " "
                                << dark;
                        }
                    }
}
