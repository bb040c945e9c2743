// A packed model through the core's plain API: what is packed comes back, and damage is refused
// with a message.
#include "drift/model.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace drift;

namespace {

Model smallModel() {
    const RotationModel rotations = RotationModel::parse("101 0.0 90.0 0.0 0.0 000\n"
                                                         "101 100.0 0.0 0.0 40.0 000\n"
                                                         "201 0.0 90.0 0.0 0.0 101\n"
                                                         "201 100.0 10.0 20.0 30.0 101\n");
    Feature a;
    a.plate = 101;
    a.fromAge = std::numeric_limits<double>::infinity();
    a.name = "\xc3\x8ele"; // UTF-8, kept as bytes
    a.polygons.push_back(
        {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}}}});
    Feature b;
    b.plate = 201;
    b.fromAge = 50;
    b.polygons.push_back({{{{-20, -20}, {-10, -20}, {-10, -10}, {-20, -10}, {-20, -20}}}});
    return Model(rotations, {a, b});
}

} // namespace

TEST(PackedModel, WhatIsPackedComesBack) {
    const Model model = smallModel();
    const std::vector<std::uint8_t> packed = model.pack();
    const Model back = Model::unpack(packed);
    EXPECT_EQ(back.pack(), packed);
    ASSERT_EQ(back.features().size(), 2u);
    EXPECT_EQ(back.features()[0].name, "\xc3\x8ele");
    EXPECT_EQ(back.features()[1].fromAge, 50);
    EXPECT_EQ(back.rotations().rows().size(), 4u);
    EXPECT_EQ(back.oldestAge(), 100);
    // In the land, in its lake, at sea; the second island only from its appearance on.
    EXPECT_EQ(back.plateAt({5, 8}), 101);
    EXPECT_EQ(back.plateAt({3, 3}), std::nullopt);
    EXPECT_EQ(back.plateAt({50, 50}), std::nullopt);
    EXPECT_EQ(back.plateAt({-15, -15}, 40), 201);
    EXPECT_EQ(back.plateAt({-15, -15}, 60), std::nullopt);
}

TEST(PackedModel, DamageIsRefusedWithAMessage) {
    const std::vector<std::uint8_t> good = smallModel().pack();
    const auto refusal = [](std::vector<std::uint8_t> bytes) -> std::string {
        try {
            (void)Model::unpack(bytes);
        } catch (const ModelError& e) {
            return e.what();
        }
        return {};
    };
    // Sealed again after a change, so that the reader and not the checksum must see it.
    const auto sealed = [](std::vector<std::uint8_t> bytes) {
        bytes.resize(bytes.size() - 4);
        const std::uint32_t sum = packedChecksum(bytes);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(sum >> (8 * i)));
        return bytes;
    };
    std::vector<std::uint8_t> flipped = good;
    flipped[40] ^= 0x10;
    std::vector<std::uint8_t> version = good;
    version[8] = 9;
    std::vector<std::uint8_t> longer = good;
    longer.insert(longer.end() - 4, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* said;
    };
    const Case cases[] = {
        {"empty", {}, "ends inside the header"},
        {"not a model", {'P', 'N', 'G', 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, "not a packed"},
        {"a flipped bit", flipped, "checksum does not match"},
        {"another version", sealed(version), "format version 9"},
        {"a byte too many", sealed(longer), "1 bytes left over"},
        {"cut short", sealed({good.begin(), good.end() - 20}), "counts more points than it holds"},
    };
    for (const Case& c : cases) {
        const std::string said = refusal(c.bytes);
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
}
