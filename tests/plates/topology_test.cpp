// The packed topologies' reader: what it writes it reads back, and damaged input is refused with
// an error that says what is wrong, never a crash.
#include "Fixtures.h"

#include "plates/Topology.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace plates;

namespace {

// Two plates that share a ridge: a square of four sections, one of them a line made of points.
Topology smallTopology() {
    Topology t;
    t.oldestAge = 100;
    auto addLine = [&](std::vector<std::pair<int, int>> points, Kind kind) {
        Section s;
        s.kind = kind;
        s.plate = 101;
        s.window = {1e6, -1e6};
        s.first = std::uint32_t(t.vertices.size());
        s.count = std::uint32_t(points.size());
        for (auto [lat, lon] : points)
            t.vertices.push_back({lat * 1000000, lon * 1000000});
        t.sections.push_back(s);
        return std::uint32_t(t.sections.size() - 1);
    };
    const auto south = addLine({{-1, -11}, {-1, 11}}, Kind::Ridge);
    const auto east = addLine({{-11, 10}, {11, 10}}, Kind::Transform);
    const auto north = addLine({{10, 11}, {10, -11}}, Kind::Subduction);
    const auto p1 = addLine({{11, -10}}, Kind::Other);
    const auto p2 = addLine({{-11, -10}}, Kind::Other);
    t.sections[p1].shape = Shape::Point;
    t.sections[p2].shape = Shape::Point;
    Section west;
    west.shape = Shape::Composite;
    west.window = {1e6, -1e6};
    west.first = 0;
    west.count = 2;
    t.parts = {{p1, false}, {p2, false}};
    t.sections.push_back(west);
    const auto westIndex = std::uint32_t(t.sections.size() - 1);
    Polygon square;
    square.plate = 101;
    square.window = {1e6, -1e6};
    square.first = 0;
    square.count = 4;
    t.refs = {{south, false}, {east, false}, {north, false}, {westIndex, false}};
    t.polygons.push_back(square);
    t.names = {{101, "North America"}};
    return t;
}

std::string refusal(const std::vector<std::uint8_t>& bytes) {
    try {
        (void)Topology::unpack(bytes);
    } catch (const DataError& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(Topology, PacksAndReadsBackTheSameBytes) {
    const Topology t = smallTopology();
    const auto bytes = t.pack();
    const Topology back = Topology::unpack(bytes);
    EXPECT_EQ(back.pack(), bytes);
    EXPECT_EQ(back.nameOf(101), "North America");
    EXPECT_EQ(back.nameOf(102), "");
}

TEST(Topology, RefusesDamagedInputWithAReason) {
    const std::vector<std::uint8_t> good = smallTopology().pack();
    struct Case {
        const char* what;
        std::function<void(Topology&)> damage;
        const char* said;
    };
    const Case cases[] = {
        {"a polygon with no sections", [](Topology& t) { t.polygons[0].count = 0; },
         "never closes"},
        {"a polygon of one open line", [](Topology& t) { t.polygons[0].count = 1; },
         "never closes"},
        {"a line made of itself",
         [](Topology& t) { t.parts[0].section = std::uint32_t(t.sections.size() - 1); },
         "refers to itself"},
        {"a reference past the sections", [](Topology& t) { t.refs[1].section = 999; },
         "out of range"},
        {"references past the list", [](Topology& t) { t.polygons[0].count = 9; }, "past the end"},
        {"points past the list", [](Topology& t) { t.sections[0].count = 900; }, "past the end"},
        {"a latitude beyond the pole", [](Topology& t) { t.vertices[0].lat = 95000000; },
         "out of range"},
        {"a window that ends before it begins",
         [](Topology& t) {
             t.sections[0].window = {5, 10};
         },
         "time window"},
        {"an age that is not a number",
         [](Topology& t) { t.polygons[0].window.begin = std::nan(""); }, "time window"},
        {"names out of order",
         [](Topology& t) {
             t.names = {{5, "b"}, {4, "a"}};
         },
         "ascending"},
    };
    for (const Case& c : cases) {
        Topology t = smallTopology();
        c.damage(t);
        EXPECT_NE(refusal(t.pack()).find(c.said), std::string::npos)
            << c.what << ": " << refusal(t.pack());
    }

    // Bytes that are not what was written.
    auto changed = good;
    changed[0] = 'X';
    EXPECT_NE(refusal(changed).find("not a boundary file"), std::string::npos);
    changed = good;
    changed[4] = 9;
    EXPECT_NE(refusal(changed).find("version"), std::string::npos);
    changed = good;
    changed.push_back(0);
    EXPECT_NE(refusal(changed).find("left over"), std::string::npos);
    // Cut anywhere, it is refused, and nothing is read past the end.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(refusal({good.begin(), good.begin() + std::ptrdiff_t(n)}).empty()) << n;
}

TEST(Topology, TheCommittedFileIsSoundAndSmall) {
    const auto& model = plates_test::DefaultModel::get();
    EXPECT_EQ(model.topology.oldestAge, 410);
    EXPECT_GT(model.topology.polygons.size(), 2000u);
    EXPECT_GT(model.topology.sections.size(), 1500u);
    const std::string bytes =
        plates_test::readFile(std::string(PLATES_DATA_DIR) + "/matthews2016.bin");
    EXPECT_LT(bytes.size(), 600u * 1024);
}
