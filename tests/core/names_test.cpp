// The names of continents and oceans through the core's plain API: the table read from its
// bytes, which names apply at an age and where their plates carry them, whose land is whose, and
// a small map lettered end to end with a fake monospace measure.
#include "CoreData.h"

#include "atlas/labeller.h"
#include "atlas/namelayout.h"
#include "atlas/names.h"

#include "drift/geometry.h"
#include "drift/model.h"
#include "drift/reconstruction.h"
#include "drift/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace atlas;
using drift::Box;
using drift::Point;

namespace {

TEST(NamesTable, ReadsTheProgramsTableByModel) {
    const NamesTable table(parsePlaceNames(core_test::sourceFile("src/map/PlaceNames.tsv")));
    const std::span<const PlaceName> names = table.forModel();
    ASSERT_GT(names.size(), 10u);
    EXPECT_TRUE(table.forModel("no such model").empty());
    const auto africa = std::find_if(names.begin(), names.end(),
                                     [](const PlaceName& n) { return n.text == "AFRICA"; });
    ASSERT_NE(africa, names.end());
    EXPECT_EQ(africa->kind, PlaceName::Kind::Continent);
    EXPECT_TRUE(africa->appliesAt(0.5));
    EXPECT_EQ(africa->labelClass(), LabelClass::Continent);
    // Lines are kept apart with '\n', the key the translations know them by.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const PlaceName& n) { return n.text == "NORTH\nAMERICA"; }));
    // The Equator's name stays put on the flat map.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const PlaceName& n) {
        return n.kind == PlaceName::Kind::Line && n.fixedOnMap();
    }));
}

TEST(NamesTable, RefusesADamagedRowNamingItsLine) {
    const std::string good = "m\tA|B\t101,102\t-1\t10\tcontinent\t5\t5\t7\t0.5\t-3\tsrc\n";
    const std::vector<PlaceName> read = parsePlaceNames("# comment\n" + good);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, "A\nB");
    EXPECT_EQ(read[0].otherPlates, std::vector<int>{102});
    EXPECT_FALSE(read[0].appliesAt(10.5));
    EXPECT_TRUE(read[0].appliesAt(0));

    const struct {
        const char* row;
        const char* says;
    } cases[] = {
        {"m\tA\t101\t-1\t10\tcontinent\t5\t5\t7\t0\t0\n", "11 fields where 12"},
        {"m\tA\tx1\t-1\t10\tcontinent\t5\t5\t7\t0\t0\tsrc\n", "plate 'x1'"},
        {"m\tA\t101\t10\t5\tcontinent\t5\t5\t7\t0\t0\tsrc\n", "the ages run the wrong way"},
        {"m\tA\t101\t-1\t10\tisland\t5\t5\t7\t0\t0\tsrc\n", "kind 'island'"},
        {"m\tA\t101\t-1\t10\tocean\t5\t5\t0\t0\t0\tsrc\n", "size must be positive"},
        {"m\tA\t101\t-1\t10\tocean\tfive\t5\t7\t0\t0\tsrc\n", "longitude 'five'"},
        {"\tA\t101\t-1\t10\tocean\t5\t5\t7\t0\t0\tsrc\n", "needs a model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        try {
            (void)parsePlaceNames(good + c.row);
            ADD_FAILURE() << "read";
        } catch (const PlaceNameError& e) {
            EXPECT_NE(std::string(e.what()).find("line 2: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

double arcDegrees(drift::GeoPoint a, drift::GeoPoint b) {
    const drift::Vec3 u = drift::toVector(a), v = drift::toVector(b);
    return std::acos(std::clamp(drift::dot(u, v), -1.0, 1.0)) * 180 / 3.14159265358979323846;
}

TEST(NamesTable, ANamesPlacesRingItsAnchorNearestFirst) {
    PlaceName land;
    land.lon = 20;
    land.lat = 40;
    const std::vector<drift::GeoPoint> places = namePlaces(land);
    ASSERT_GT(places.size(), 1u);
    EXPECT_NEAR(places[0].lon, 20, 1e-9);
    EXPECT_NEAR(places[0].lat, 40, 1e-9);
    EXPECT_NEAR(arcDegrees(places[0], places[1]), 4, 1e-6);
    EXPECT_NEAR(arcDegrees(places[0], places.back()), 60, 1e-6);
    for (std::size_t i = 2; i < places.size(); ++i)
        EXPECT_GE(arcDegrees(places[0], places[i]) + 1e-6, arcDegrees(places[0], places[i - 1]));
    // An ocean reaches further out.
    PlaceName sea = land;
    sea.kind = PlaceName::Kind::Ocean;
    EXPECT_NEAR(arcDegrees(places[0], namePlaces(sea).back()), 90, 1e-6);
}

// Plate 101 turns 50 degrees east about the North Pole over 100 Myr, then stays, and carries a
// square (0..10 E, 0..10 N); plate 102 rides on it with a square (12..22 E, 0..10 N) of its own;
// plate 201 stays put with a square (40..50 E, 0..10 N) and is placed back to 300 Ma only.
drift::Model smallModel() {
    const drift::RotationModel rotations =
        drift::RotationModel::parse("101 0.0 90.0 0.0 0.0 000\n"
                                    "101 100.0 90.0 0.0 50.0 000\n"
                                    "101 600.0 90.0 0.0 50.0 000\n"
                                    "102 0.0 90.0 0.0 0.0 101\n"
                                    "102 600.0 90.0 0.0 0.0 101\n"
                                    "201 0.0 90.0 0.0 0.0 000\n"
                                    "201 300.0 90.0 0.0 0.0 000\n");
    const auto square = [](int plate, double west) {
        drift::Feature f;
        f.plate = plate;
        f.fromAge = 600;
        f.polygons.push_back(
            {{{{west, 0}, {west + 10, 0}, {west + 10, 10}, {west, 10}, {west, 0}}}});
        return f;
    };
    return drift::Model(rotations, {square(101, 0), square(102, 12), square(201, 40)});
}

const char* kTable = "m\tWEST\t101\t-1\t600\tcontinent\t5\t5\t4\t0\t0\ttest\n"
                     "m\tEAST\t201\t-1\t300\tcontinent\t45\t5\t4\t0\t0\ttest\n"
                     "m\tMIDDLE SEA\t201\t-1\t600\tocean\t30\t5\t4\t0\t0\ttest\n"
                     "m\tOLDER\t201\t200\t250\tcontinent\t45\t5\t4\t0\t0\ttest\n";

TEST(NameLayout, ChoosesTheNamesOfTheAgeAndWhoseLandIsWhose) {
    const drift::Model model = smallModel();
    const std::vector<PlaceName> table = parsePlaceNames(kTable);
    drift::Reconstruction placed(model);
    placed.place(100);
    const std::vector<PlacedName> at100 = placeNamesAt(table, model, placed.rotations(), 100);
    ASSERT_EQ(at100.size(), 3u) << "OLDER applies from 250 to 200 Ma only";
    EXPECT_EQ(at100[0].index, 0u);
    // WEST's anchor (5 E, 5 N) turned 50 degrees east with its plate.
    const drift::GeoPoint west = drift::toGeo(at100[0].earth.front());
    EXPECT_NEAR(west.lon, 55, 1e-6);
    EXPECT_NEAR(west.lat, 5, 1e-6);

    LandOwners owners(table, at100, model, 100);
    EXPECT_EQ(owners.ownerOf(101), 0);
    EXPECT_EQ(owners.ownerOf(102), 0) << "carried by WEST's plate";
    EXPECT_EQ(owners.ownerOf(201), 1);
    EXPECT_EQ(owners.ownerOf(999), -1);

    placed.place(400);
    const std::vector<PlacedName> at400 = placeNamesAt(table, model, placed.rotations(), 400);
    ASSERT_EQ(at400.size(), 1u) << "plate 201 is not placed before 300 Ma, nor its names";
    EXPECT_EQ(table[at400[0].index].text, "WEST");
}

// Every character 0.6 of the letters' height wide, lines 1.2 heights apart.
class Monospace final : public TextMeasure {
public:
    Box measure(std::string_view utf8, const TextStyle& style) const override {
        std::size_t widest = 0, line = 0, lines = 1;
        for (const char c : utf8) {
            if (c == '\n') {
                ++lines;
                line = 0;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                widest = std::max(widest, ++line);
            }
        }
        const double size = style.pixelSize * style.scale;
        const double w = double(widest) * 0.6 * size + 2 * style.halo;
        const double h = double(lines) * 1.2 * size + 2 * style.halo;
        return {-w / 2, -h / 2, w, h};
    }
};

TEST(NameLayout, LettersASmallMapEachNameOverItsOwnGround) {
    const drift::Model model = smallModel();
    const std::vector<PlaceName> table = parsePlaceNames(kTable);
    drift::Reconstruction placed(model);
    placed.place(0);

    // A flat map, ten pixels a degree, from 180 W.
    constexpr double kScale = 10;
    const auto toMap = [&](drift::GeoPoint g) {
        return Point{(g.lon + 180) * kScale, (90 - g.lat) * kScale};
    };
    Projector view;
    view.project = [&](drift::Vec3 v) -> std::optional<Point> { return toMap(drift::toGeo(v)); };
    view.facing = [](drift::Vec3) { return 1.0; };
    const Box target{0, 0, 360 * kScale, 180 * kScale};

    NameLayout layout;
    layout.setTable(table);
    std::vector<std::string> texts;
    for (const PlaceName& name : table)
        texts.push_back(name.text);
    const Monospace font;
    layout.setBoxes(measureNames(table, texts, font, 2), 2);
    layout.place(model, placed, 0);
    layout.project(view, target);
    std::vector<Point> points;
    std::vector<std::size_t> ends;
    for (const drift::Reconstruction::PlacedRing& ring : placed.rings()) {
        points.clear();
        ends.clear();
        for (const drift::Vec3 v : ring.vectors)
            points.push_back(toMap(drift::toGeo(v)));
        ends.push_back(points.size());
        layout.mask().add(points, ends,
                          layout.maskValueOf(model.features()[std::size_t(ring.feature)].plate));
    }
    layout.mask().finish();

    EXPECT_EQ(layout.landOwnerAt(toMap({5, 5})), 0) << "WEST's land";
    EXPECT_EQ(layout.landOwnerAt(toMap({17, 5})), 0) << "carried by WEST's plate";
    EXPECT_EQ(layout.landOwnerAt(toMap({45, 5})), 1);
    EXPECT_FALSE(layout.landOwnerAt(toMap({30, 5}))) << "sea";

    std::vector<LabelRequest> requests;
    layout.addRequests(requests);
    ASSERT_EQ(requests.size(), 3u);
    Labeller labeller;
    labeller.setVisibleTest([&](const Box& b) {
        return b.left() >= 0 && b.top() >= 0 && b.right() <= target.right() &&
               b.bottom() <= target.bottom();
    });
    const std::vector<LabelPlacement> placements = labeller.place(requests);
    layout.accept(placements);

    std::vector<Box> boxes;
    for (const NameLayout::Shown& shown : layout.names()) {
        const PlaceName& name = table[shown.index];
        SCOPED_TRACE(name.text);
        EXPECT_TRUE(shown.inView);
        ASSERT_TRUE(shown.shown);
        boxes.push_back(shown.box);
        const Point middle = shown.box.centre();
        if (name.kind == PlaceName::Kind::Continent)
            EXPECT_EQ(layout.landOwnerAt(middle), int(shown.index == 0 ? 0 : 1));
        else
            EXPECT_FALSE(layout.landOwnerAt(middle)) << "an ocean's name goes over open sea";
    }
    EXPECT_FALSE(anyOverlap(boxes));
}

} // namespace
