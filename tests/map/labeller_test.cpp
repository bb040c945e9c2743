// The lettering's placing on its own: room, the visible map, order of importance and keeping
// still from one frame to the next.

#include "map/Labeller.h"

#include <gtest/gtest.h>

using map::LabelClass;
using map::Labeller;
using map::LabelPlacement;
using map::LabelRequest;

namespace {

LabelRequest request(const QString& key, LabelClass kind, QSizeF size,
                     std::vector<QPointF> places) {
    LabelRequest r;
    r.key = key;
    r.kind = kind;
    r.box = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
    r.places = std::move(places);
    return r;
}

const LabelPlacement* find(const std::vector<LabelPlacement>& placed,
                           const std::vector<LabelRequest>& requests, const QString& key) {
    for (const LabelPlacement& p : placed)
        if (requests[p.request].key == key)
            return &p;
    return nullptr;
}

TEST(Labeller, TakesTheFirstPlaceWithRoomByClassAndLeavesOutWhatHasNone) {
    Labeller labeller;
    labeller.setVisibleArea([] {
        QPainterPath p;
        p.addRect(0, 0, 100, 100);
        return p;
    }());
    std::vector<LabelRequest> requests = {
        // Asked first but least important: it yields to the ocean and the continent.
        request("Equator", LabelClass::Line, {30, 10}, {{50, 50}}),
        request("ocean", LabelClass::Ocean, {30, 10}, {{50, 50}, {50, 70}}),
        request("continent", LabelClass::Continent, {30, 10}, {{50, 50}}),
        request("pin", LabelClass::Pin, {10, 10}, {{50, 52}}),
        // Sticking out of the map at its first place, inside at its second.
        request("edge", LabelClass::Continent, {30, 10}, {{95, 20}, {80, 20}}),
        // Nowhere inside: left out.
        request("outside", LabelClass::Ocean, {30, 10}, {{-10, 50}, {110, 50}}),
    };
    requests[3].fixed = true;
    const std::vector<LabelPlacement> placed = labeller.place(requests);

    ASSERT_TRUE(find(placed, requests, "pin"));
    EXPECT_EQ(find(placed, requests, "pin")->at, QPointF(50, 52)) << "a fixed mark stays put";
    EXPECT_FALSE(find(placed, requests, "continent")) << "its only place is under the pin";
    ASSERT_TRUE(find(placed, requests, "ocean"));
    EXPECT_EQ(find(placed, requests, "ocean")->place, 1u);
    EXPECT_FALSE(find(placed, requests, "Equator"));
    ASSERT_TRUE(find(placed, requests, "edge"));
    EXPECT_EQ(find(placed, requests, "edge")->at, QPointF(80, 20));
    EXPECT_FALSE(find(placed, requests, "outside"));

    std::vector<QRectF> boxes;
    for (const LabelPlacement& p : placed) {
        boxes.push_back(p.box);
        EXPECT_TRUE(labeller.inside(p.box)) << requests[p.request].key.toStdString();
    }
    EXPECT_FALSE(map::anyOverlap(boxes));
}

TEST(Labeller, HonoursEachPlacesOwnTest) {
    Labeller labeller;
    LabelRequest r = request("sea", LabelClass::Ocean, {10, 10}, {{0, 0}, {20, 0}, {40, 0}});
    r.suits = [](std::size_t i) { return i == 2; }; // only the third is over open sea
    const std::vector<LabelRequest> requests = {r};
    const std::vector<LabelPlacement> placed = labeller.place(requests);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].place, 2u);
}

TEST(Labeller, OnADiscEveryCornerMustLieWithinTheRim) {
    Labeller labeller;
    labeller.setVisibleDisc({0, 0}, 50);
    EXPECT_TRUE(labeller.inside(QRectF(-20, -20, 40, 40)));
    EXPECT_FALSE(labeller.inside(QRectF(30, 30, 10, 10))) << "the corner (40, 40) is off the disc";
    EXPECT_FALSE(labeller.inside(QRectF(45, -5, 10, 10)));
}

TEST(Labeller, KeepsANamesPlaceFromFrameToFrameWhileItStaysGood) {
    Labeller labeller;
    labeller.setVisibleArea([] {
        QPainterPath p;
        p.addRect(0, 0, 200, 100);
        return p;
    }());
    // Frame one: the first place is taken by a pin, so the name goes to its second.
    std::vector<LabelRequest> frame = {
        request("name", LabelClass::Continent, {40, 10}, {{50, 50}, {150, 50}}),
        request("pin", LabelClass::Pin, {10, 10}, {{50, 50}}),
    };
    std::vector<LabelPlacement> placed = labeller.place(frame);
    ASSERT_TRUE(find(placed, frame, "name"));
    EXPECT_EQ(find(placed, frame, "name")->place, 1u);

    // Frame two: the pin has gone. The first place is free again, but the name stays where it
    // was: moving it now would make it jump for no reason.
    frame.pop_back();
    placed = labeller.place(frame);
    ASSERT_TRUE(find(placed, frame, "name"));
    EXPECT_EQ(find(placed, frame, "name")->place, 1u);

    // Frame three: its place runs off the map as the map turns; now it must move, and takes
    // the first place with room.
    frame[0].places = {{50, 50}, {190, 50}};
    placed = labeller.place(frame);
    ASSERT_TRUE(find(placed, frame, "name"));
    EXPECT_EQ(find(placed, frame, "name")->place, 0u);

    // Forgotten, a name starts again from its first choice.
    frame[0].places = {{60, 50}, {150, 50}};
    labeller.forget();
    placed = labeller.place(frame);
    EXPECT_EQ(find(placed, frame, "name")->place, 0u);
}

TEST(Labeller, BoxesThatOnlyTouchDoNotOverlap) {
    const QRectF a(0, 0, 10, 10), b(10, 0, 10, 10), c(9, 9, 5, 5);
    EXPECT_FALSE(map::anyOverlap(std::vector<QRectF>{a, b}));
    EXPECT_TRUE(map::anyOverlap(std::vector<QRectF>{a, b, c}));
}

} // namespace

namespace {

TEST(Labeller, APinsNameSetOffIsJoinedByALeaderThatCrossesNoOtherName) {
    Labeller labeller;
    // Another pin's name, placed first, lies between the mark and the name's place to the east.
    LabelRequest other = request("other", LabelClass::Pin, {10, 10}, {{50, 0}});
    LabelRequest mark = request("mark", LabelClass::Pin, {8, 8}, {{20, 0}});
    mark.fixed = true; // a mark on the name's place beside its own mark
    LabelRequest name = request("name", LabelClass::Pin, {10, 10}, {{20, 0}, {100, 0}, {0, 100}});
    name.anchor = {0, 0};
    name.leaderFrom = 1;
    name.leaderInset = 4;
    const std::vector<LabelRequest> requests = {other, mark, name};
    const std::vector<LabelPlacement> placed = labeller.place(requests);
    const LabelPlacement* at = find(placed, requests, "name");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->place, 2u) << "the leader east would cross the other name";
    // A name placed after it keeps off its leader.
    std::vector<LabelRequest> more = requests;
    more.push_back(request("later", LabelClass::Continent, {6, 6}, {{0, 50}, {-50, 0}}));
    labeller.forget();
    const std::vector<LabelPlacement> again = labeller.place(more);
    ASSERT_TRUE(find(again, more, "later"));
    EXPECT_EQ(find(again, more, "later")->place, 1u);
}

} // namespace

namespace {

TEST(Labeller, ANameKeepsItsPlaceOnlyWhileNothingButTheAgeMovesAStepOfPlay) {
    // Frame one puts the name at its second place (a pin on its first); the pin then goes. The
    // name stays put in the next frame only where the scene goes on.
    const map::LabelScene first{
        nullptr, "m", 100, QRectF(0, 0, 200, 100), map::Viewpoint{map::Viewpoint::Kind::Map, 25, 0},
        1};
    struct Case {
        const char* change;
        map::LabelScene next;
        bool keeps;
    };
    std::vector<Case> cases;
    cases.push_back({"a step of play", first, true});
    cases.back().next.ageMa = 99;
    cases.push_back({"a jump in age", first, false});
    cases.back().next.ageMa = 65;
    cases.push_back({"a new centre", first, false});
    cases.back().next.view.centreLon = 100;
    cases.push_back({"the globe", first, false});
    cases.back().next.view.kind = map::Viewpoint::Kind::Globe;
    cases.push_back({"a new size", first, false});
    cases.back().next.target = QRectF(0, 0, 300, 100);
    cases.push_back({"a new device scale", first, false});
    cases.back().next.deviceScale = 2;
    cases.push_back({"another model", first, false});
    cases.back().next.modelId = "other";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Labeller labeller;
        std::vector<LabelRequest> frame = {
            request("name", LabelClass::Continent, {40, 10}, {{50, 50}, {150, 50}}),
            request("pin", LabelClass::Pin, {10, 10}, {{50, 50}}),
        };
        labeller.setScene(first);
        ASSERT_EQ(find(labeller.place(frame), frame, "name")->place, 1u);
        frame.pop_back();
        labeller.setScene(c.next);
        EXPECT_EQ(find(labeller.place(frame), frame, "name")->place, c.keeps ? 1u : 0u);
    }
}

} // namespace
