#include "morphology.h"

#include <gtest/gtest.h>

using namespace mapgen;

namespace {

// Two 10 x 10 blocks side by side, `gap` pixels apart, in a 60 x 20 mask.
Mask twoBlocks(int gap) {
    Mask m{60, 20, std::vector<std::uint8_t>(1200, 0)};
    for (int y = 5; y < 15; ++y)
        for (int x = 0; x < 10; ++x) {
            m.bits[size_t(y) * 60 + 5 + x] = 1;
            m.bits[size_t(y) * 60 + 15 + gap + x] = 1;
        }
    return m;
}

} // namespace

TEST(Morphology, ClosingBridgesNarrowGapsOnly) {
    struct Case {
        int gap;
        double radius;
        bool bridged;
    };
    for (const Case c :
         {Case{2, 2.0, true}, Case{3, 2.0, true}, Case{6, 2.0, false}, Case{2, 0.0, false}}) {
        const Mask closed = close(twoBlocks(c.gap), c.radius);
        // The middle of the gap, halfway up the blocks.
        EXPECT_EQ(closed.at(15 + c.gap / 2, 10), c.bridged ? 1 : 0) << c.gap << " " << c.radius;
        // Land stays land, and open sea away from the blocks stays sea.
        EXPECT_EQ(closed.at(7, 10), 1);
        EXPECT_EQ(closed.at(2, 1), 0);
    }
}

TEST(Morphology, ClosingKeepsConvexShapes) {
    const Mask m = twoBlocks(20);
    EXPECT_EQ(close(m, 3).bits, m.bits);
}

TEST(Morphology, BoundaryBandFollowsTheEdgeOnBothSides) {
    const Mask band = boundaryBand(twoBlocks(20), 1.0);
    // On the block's left edge (x = 5) and just outside it (x = 4)...
    EXPECT_EQ(band.at(5, 10), 1);
    EXPECT_EQ(band.at(4, 10), 1);
    // ...but neither deep inside nor far out.
    EXPECT_EQ(band.at(9, 10), 0);
    EXPECT_EQ(band.at(1, 10), 0);
}
