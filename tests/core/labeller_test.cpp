// The labelling step through the core's plain API, with text measured by a fake monospace font:
// room, the visible map, order of importance, leaders, and keeping still from one frame to the
// next of a scene.
#include "atlas/labeller.h"
#include "atlas/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace atlas;
using drift::Box;
using drift::Point;

namespace {

// Every character as wide as 0.6 of the letters' height, lines 1.2 heights apart.
class Monospace final : public TextMeasure {
public:
    Box measure(std::string_view utf8, const TextStyle& style) const override {
        std::size_t widest = 0, line = 0, lines = 1;
        for (const char c : utf8) {
            if (c == '\n') {
                ++lines;
                line = 0;
                continue;
            }
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // one count a character
                widest = std::max(widest, ++line);
        }
        const double size = style.pixelSize * style.scale;
        const double w =
            double(widest) * (0.6 * size + style.letterSpacing * style.scale) + 2 * style.halo;
        const double h = double(lines) * 1.2 * size + 2 * style.halo;
        return {-w / 2, -h / 2, w, h};
    }
};

LabelRequest request(std::string key, LabelClass kind, double w, double h,
                     std::vector<Point> places) {
    LabelRequest r;
    r.key = std::move(key);
    r.kind = kind;
    r.box = {-w / 2, -h / 2, w, h};
    r.places = std::move(places);
    return r;
}

const LabelPlacement* find(const std::vector<LabelPlacement>& placed,
                           const std::vector<LabelRequest>& requests, const std::string& key) {
    for (const LabelPlacement& p : placed)
        if (requests[p.request].key == key)
            return &p;
    return nullptr;
}

drift::Path rectangle(double x, double y, double w, double h) {
    drift::Path p;
    p.moveTo(x, y);
    p.lineTo(x + w, y);
    p.lineTo(x + w, y + h);
    p.lineTo(x, y + h);
    p.close();
    return p;
}

TEST(Labelling, TakesTheFirstPlaceWithRoomByClassAndLeavesOutWhatHasNone) {
    Labeller labeller;
    labeller.setVisibleArea(rectangle(0, 0, 100, 100));
    std::vector<LabelRequest> requests = {
        // Asked first but least important: it yields to the ocean and the continent.
        request("Equator", LabelClass::Line, 30, 10, {{50, 50}}),
        request("ocean", LabelClass::Ocean, 30, 10, {{50, 50}, {50, 70}}),
        request("continent", LabelClass::Continent, 30, 10, {{50, 50}}),
        request("pin", LabelClass::Pin, 10, 10, {{50, 52}}),
        // Sticking out of the map at its first place, inside at its second.
        request("edge", LabelClass::Continent, 30, 10, {{95, 20}, {80, 20}}),
        // Nowhere inside: left out.
        request("outside", LabelClass::Ocean, 30, 10, {{-10, 50}, {110, 50}}),
        // Nothing to letter.
        request("empty", LabelClass::Ocean, 0, 10, {{20, 80}}),
    };
    requests[3].fixed = true;
    const std::vector<LabelPlacement> placed = labeller.place(requests);

    ASSERT_TRUE(find(placed, requests, "pin"));
    EXPECT_EQ(find(placed, requests, "pin")->at, (Point{50, 52})) << "a fixed mark stays put";
    EXPECT_FALSE(find(placed, requests, "continent")) << "its only place is under the pin";
    ASSERT_TRUE(find(placed, requests, "ocean"));
    EXPECT_EQ(find(placed, requests, "ocean")->place, 1u);
    EXPECT_FALSE(find(placed, requests, "Equator"));
    ASSERT_TRUE(find(placed, requests, "edge"));
    EXPECT_EQ(find(placed, requests, "edge")->at, (Point{80, 20}));
    EXPECT_FALSE(find(placed, requests, "outside"));
    EXPECT_FALSE(find(placed, requests, "empty"));
}

TEST(Labelling, HonoursEachPlacesOwnTestAndSpacing) {
    Labeller labeller;
    LabelRequest sea = request("sea", LabelClass::Ocean, 10, 10, {{0, 0}, {20, 0}, {40, 0}});
    sea.suits = [](std::size_t i) { return i == 2; }; // only the third is over open sea
    // Two names that would touch: the spacing keeps the second a little further off.
    LabelRequest a = request("a", LabelClass::Continent, 10, 10, {{100, 0}});
    LabelRequest b = request("b", LabelClass::Continent, 10, 10, {{110, 0}, {113, 0}});
    a.spacing = 2;
    const std::vector<LabelRequest> requests = {sea, a, b};
    const std::vector<LabelPlacement> placed = labeller.place(requests);
    ASSERT_TRUE(find(placed, requests, "sea"));
    EXPECT_EQ(find(placed, requests, "sea")->place, 2u);
    ASSERT_TRUE(find(placed, requests, "b"));
    EXPECT_EQ(find(placed, requests, "b")->place, 1u);
}

TEST(Labelling, KnowsWhatLiesInsideAnOutlineOrADisc) {
    Labeller labeller;
    // An outline with a notch cut into its top edge: a box across the notch is outside though
    // its corners are not.
    drift::Path notched;
    notched.moveTo(0, 0);
    notched.lineTo(40, 0);
    notched.lineTo(50, 30);
    notched.lineTo(60, 0);
    notched.lineTo(100, 0);
    notched.lineTo(100, 100);
    notched.lineTo(0, 100);
    notched.close();
    labeller.setVisibleArea(notched);
    EXPECT_TRUE(labeller.inside({10, 10, 20, 20}));
    EXPECT_FALSE(labeller.inside({30, 5, 40, 10})) << "across the notch";
    EXPECT_FALSE(labeller.inside({90, 90, 20, 5})) << "over the edge";
    EXPECT_TRUE(labeller.inside({10, 40, 80, 50}));

    labeller.setVisibleDisc({0, 0}, 50);
    EXPECT_TRUE(labeller.inside({-20, -20, 40, 40}));
    EXPECT_FALSE(labeller.inside({30, 30, 10, 10})) << "the corner (40, 40) is off the disc";

    labeller.setVisibleTest([](const Box& box) { return box.left() >= 0; });
    EXPECT_TRUE(labeller.inside({0, -1000, 5, 5}));
    EXPECT_FALSE(labeller.inside({-1, 0, 5, 5}));
    labeller.setUnlimited();
    EXPECT_TRUE(labeller.inside({-1e6, -1e6, 5, 5}));
}

// A small map's worth of names measured in a monospace font, each with places in a ring about
// its anchor, placed on a disc: none covers another or lies off the disc, and from one frame to
// the next of play (everything moved a little) each keeps the place it had.
TEST(Labelling, MonospacedNamesNeverOverlapStayInsideAndKeepTheirPlacesAsTheMapPlays) {
    const Monospace font;
    TextStyle continent;
    continent.bold = true;
    continent.pixelSize = 7;
    continent.scale = 2;
    continent.halo = 2;
    TextStyle ocean = continent;
    ocean.italic = true;
    const char* continents[] = {"NORTH\nAMERICA", "SOUTH\nAMERICA", "AFRICA",    "EUROPE",
                                "ASIA",           "INDIA",          "AUSTRALIA", "ANTARCTICA"};
    const char* oceans[] = {"PACIFIC\nOCEAN", "ATLANTIC\nOCEAN", "INDIAN\nOCEAN", "TETHYS OCEAN"};
    const auto frame = [&](double drift) {
        std::vector<LabelRequest> requests;
        int n = 0;
        const auto add = [&](const char* text, const TextStyle& style, LabelClass kind) {
            LabelRequest r;
            r.key = text;
            r.kind = kind;
            r.box = font.measure(text, style);
            r.spacing = 3;
            // Crowded together about the middle: most must give way to a later place.
            const Point anchor{200 + 40 * std::cos(n * 0.8) + drift, 200 + 40 * std::sin(n * 0.8)};
            ++n;
            r.places.push_back(anchor);
            for (int ring = 1; ring <= 4; ++ring)
                for (int k = 0; k < 8; ++k)
                    r.places.push_back({anchor.x + 30 * ring * std::cos(k * 0.785),
                                        anchor.y + 25 * ring * std::sin(k * 0.785)});
            requests.push_back(std::move(r));
        };
        for (const char* text : continents)
            add(text, continent, LabelClass::Continent);
        for (const char* text : oceans)
            add(text, ocean, LabelClass::Ocean);
        return requests;
    };

    Labeller labeller;
    labeller.setVisibleDisc({200, 200}, 190);
    labeller.setScene({"model 1, map, 400x400", 100});
    const std::vector<LabelRequest> first = frame(0);
    const std::vector<LabelPlacement> placed = labeller.place(first);
    ASSERT_GE(placed.size(), 10u) << "most names find room";
    std::vector<Box> boxes;
    for (const LabelPlacement& p : placed) {
        EXPECT_TRUE(labeller.inside(p.box)) << first[p.request].key;
        boxes.push_back(p.box);
    }
    EXPECT_FALSE(anyOverlap(boxes));
    EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [](const LabelPlacement& p) {
        return p.place > 0;
    })) << "the fixture crowds some names off their anchors";

    // A step of play: everything drifts a pixel; each name keeps its place.
    labeller.setScene({"model 1, map, 400x400", 99});
    const std::vector<LabelRequest> next = frame(1);
    const std::vector<LabelPlacement> kept = labeller.place(next);
    ASSERT_EQ(kept.size(), placed.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].request, placed[i].request);
        EXPECT_EQ(kept[i].place, placed[i].place) << next[kept[i].request].key;
    }
    boxes.clear();
    for (const LabelPlacement& p : kept)
        boxes.push_back(p.box);
    EXPECT_FALSE(anyOverlap(boxes));
}

TEST(Labelling, ANameKeepsItsPlaceOnlyWhileTheSceneGoesOnAStepOfPlay) {
    const LabelScene first{"m map 25 0 200x100 1", 100};
    const struct {
        const char* change;
        LabelScene next;
        bool keeps;
    } cases[] = {
        {"a step of play", {first.view, 100 - kPlayStep}, true},
        {"the same frame", first, true},
        {"a jump in age", {first.view, 65}, false},
        {"another view", {"m globe 25 0 200x100 1", 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Labeller labeller;
        std::vector<LabelRequest> frame = {
            request("name", LabelClass::Continent, 40, 10, {{50, 50}, {150, 50}}),
            request("pin", LabelClass::Pin, 10, 10, {{50, 50}}),
        };
        labeller.setScene(first);
        ASSERT_EQ(find(labeller.place(frame), frame, "name")->place, 1u);
        frame.pop_back(); // the pin goes: the first place is free again
        labeller.setScene(c.next);
        EXPECT_EQ(find(labeller.place(frame), frame, "name")->place, c.keeps ? 1u : 0u);
    }
}

TEST(Labelling, ANameThatMustMoveGoesToTheGoodPlaceNearestWhereItWas) {
    Labeller labeller;
    // West, north, and north-east a little further round.
    LabelRequest name = request("name", LabelClass::Pin, 10, 10, {{-30, 0}, {0, -20}, {10, -15}});
    LabelRequest blocker = request("blocker", LabelClass::Pin, 10, 10, {{-30, 0}});
    blocker.fixed = true;
    std::vector<LabelRequest> frame = {name, blocker};
    ASSERT_EQ(find(labeller.place(frame), frame, "name")->place, 1u);
    // The mark moves onto its place north: the name goes to the free place nearest north, not
    // back to its first choice, which is free again.
    frame[1].places = {{0, -20}};
    const std::vector<LabelPlacement> placed = labeller.place(frame);
    const LabelPlacement* moved = find(placed, frame, "name");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->place, 2u);
    labeller.forget();
    EXPECT_EQ(find(labeller.place(frame), frame, "name")->place, 0u);
}

TEST(Labelling, APinsNameSetOffIsJoinedByALeaderThatCrossesNoOtherName) {
    Labeller labeller;
    LabelRequest other = request("other", LabelClass::Pin, 10, 10, {{50, 0}});
    LabelRequest mark = request("mark", LabelClass::Pin, 8, 8, {{20, 0}});
    mark.fixed = true;
    LabelRequest name = request("name", LabelClass::Pin, 10, 10, {{20, 0}, {100, 0}, {0, 100}});
    name.anchor = {0, 0};
    name.leaderFrom = 1;
    name.leaderInset = 4;
    const std::vector<LabelRequest> requests = {other, mark, name};
    const std::vector<LabelPlacement> placed = labeller.place(requests);
    const LabelPlacement* at = find(placed, requests, "name");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->place, 2u) << "the leader east would cross the other name";

    const Line leader = leaderLine(at->box, name.anchor, name.leaderInset);
    EXPECT_EQ(leader.p1, (Point{0, 4}));
    EXPECT_EQ(leader.p2, (Point{0, 95}));
    EXPECT_TRUE(leaderLine({-5, -5, 10, 10}, {0, 0}, 4).isNull()) << "on its own mark";
}

TEST(Labelling, BoxesThatOnlyTouchDoNotOverlap) {
    const Box a{0, 0, 10, 10}, b{10, 0, 10, 10}, c{9, 9, 5, 5};
    EXPECT_FALSE(anyOverlap(std::vector<Box>{a, b}));
    EXPECT_TRUE(anyOverlap(std::vector<Box>{a, b, c}));
    // Far off any screen, boxes still meet in the clamped cells.
    EXPECT_TRUE(anyOverlap(std::vector<Box>{{1e9, 0, 10, 10}, {1e9 + 5, 0, 10, 10}}));
}

} // namespace
