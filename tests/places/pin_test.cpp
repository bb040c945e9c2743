#include "fixture.h"

#include "places/pin.h"
#include "places/placeindex.h"

#include "support/DocumentedCities.h"

#include <gtest/gtest.h>

using namespace places;
using drift::GeoPoint;
using places_test::arcDegrees;

namespace {

const drift::Model& model() {
    return drift::Model::builtIn();
}

// Reconstructed positions of six cities at the era ages (65, 135, 200, 225 Ma), worked out
// independently of this program and rounded to 0.1 degree.
using City = testdata::DocumentedCity;
const auto& kCities = testdata::kDocumentedCities;
const auto& kAges = testdata::kDocumentedAges;

class CityPin : public testing::TestWithParam<City> {};

TEST_P(CityPin, StandsOnItsPlateAndTravelsToTheDocumentedPositions) {
    const City& city = GetParam();
    const Pin pin = Pin::at(model(), city.present, QString::fromLatin1(city.name));
    ASSERT_EQ(pin.plate(), city.plate);
    const PinPosition now = pin.positionAt(model(), 0);
    ASSERT_EQ(now.status, PinStatus::Placed);
    EXPECT_LT(arcDegrees(now.at, city.present), 1e-6);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kAges[i]);
        const PinPosition then = pin.positionAt(model(), kAges[i]);
        ASSERT_EQ(then.status, PinStatus::Placed);
        EXPECT_LT(arcDegrees(then.at, city.at[i]), 0.1);
        EXPECT_GE(then.at.lon, -180);
        EXPECT_LT(then.at.lon, 180);
    }
}

// Dropped on a map of an older age where the city then was, a pin finds its way home.
TEST_P(CityPin, DroppedWhereTheCityWasComesBackToIt) {
    const City& city = GetParam();
    const GeoPoint exact = Pin::at(model(), city.present).positionAt(model(), 200).at;
    const Pin dropped = Pin::droppedAt(model(), exact, 200, QStringLiteral("dropped"));
    EXPECT_EQ(dropped.plate(), city.plate);
    EXPECT_LT(arcDegrees(dropped.presentDay(), city.present), 1e-6);
    EXPECT_EQ(dropped.label(), QStringLiteral("dropped"));
}

INSTANTIATE_TEST_SUITE_P(Documented, CityPin, testing::ValuesIn(kCities),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pin, DroppedAt200MaOnLondonsPlaceComesBackToLondon) {
    // Where London was at 200 Ma, as the table gives it to 0.1 degree.
    const Pin pin = Pin::droppedAt(model(), {13.0, 38.6}, 200);
    EXPECT_EQ(pin.plate(), 315);
    EXPECT_LT(arcDegrees(pin.presentDay(), {-0.13, 51.51}), 0.2);
}

struct SeaPoint {
    const char* name;
    GeoPoint at;
};

class AtSea : public testing::TestWithParam<SeaPoint> {};

TEST_P(AtSea, APinThereHasNoPlateAndSaysSo) {
    const Pin pin = Pin::at(model(), GetParam().at, QStringLiteral("Somewhere"));
    EXPECT_FALSE(pin.plate().has_value());
    EXPECT_EQ(pin.positionAt(model(), 100).status, PinStatus::AtSea);
    EXPECT_TRUE(pin.track(model()).points.empty());
    EXPECT_EQ(pin.describe(model(), 100),
              QStringLiteral("This point is at sea: it does not belong to a plate"));
}

INSTANTIATE_TEST_SUITE_P(
    Points, AtSea,
    testing::Values(SeaPoint{"MidAtlantic", {-30, 0}}, SeaPoint{"Pacific", {-140, 0}},
                    SeaPoint{"IndianOcean", {80, -30}}, SeaPoint{"NorthPole", {0, 90}},
                    // A lake of the North American craton, a hole in its polygon.
                    SeaPoint{"GreatBearLake", {-121.0, 66.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pin, LandAroundTheLakeIsOnTheCraton) {
    EXPECT_EQ(Pin::at(model(), {-115.0, 55.0}).plate(), 101);
}

TEST(Pin, ClicksAtSeaAtAnOldAgeStayAtSea) {
    const Pin pin = Pin::droppedAt(model(), {-150, -50}, 200, QStringLiteral("x"));
    EXPECT_FALSE(pin.plate().has_value());
    EXPECT_LT(arcDegrees(pin.presentDay(), {-150, -50}), 1e-9);
}

TEST(Pin, CoastalTownsOffTheSimplifiedCoastGoWithTheNearestLand) {
    // Helsinki's harbour lies just off the simplified coastline of Fennoscandia.
    const Place helsinki{
        QStringLiteral("Helsinki"), QStringLiteral("Finland"), 60.1667, 24.9667, true, true};
    ASSERT_FALSE(model().plateAt({helsinki.lon, helsinki.lat}).has_value());
    const Pin pin = Pin::at(model(), helsinki);
    EXPECT_EQ(pin.plate(), model().plateAt({25.0, 61.0}));
    // The pin stays on the town itself.
    EXPECT_LT(arcDegrees(pin.presentDay(), {helsinki.lon, helsinki.lat}), 1e-9);
    // A point out at sea is not pulled ashore.
    const Place sea{QStringLiteral("Sea"), QStringLiteral("Nowhere"), 0, -30, false, false};
    EXPECT_FALSE(Pin::at(model(), sea).plate().has_value());
}

TEST(Pin, TrackRunsFromTheOldestPlacedAgeToThePresentAndMarksTheEras) {
    const Pin pin = Pin::at(model(), {-0.13, 51.51}, QStringLiteral("London"));
    const PinTrack track = pin.track(model());
    ASSERT_FALSE(track.points.empty());
    const double oldest = track.points.front().age;
    EXPECT_GE(oldest, 225);
    EXPECT_NE(pin.positionAt(model(), oldest + 1).status, PinStatus::Placed);
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        ASSERT_EQ(track.points[i].age, oldest - double(i));
        const PinPosition p = pin.positionAt(model(), track.points[i].age);
        ASSERT_EQ(p.status, PinStatus::Placed);
        ASSERT_LT(arcDegrees(p.at, track.points[i].at), 1e-9);
    }
    EXPECT_EQ(track.points.back().age, 0);
    ASSERT_EQ(track.eras.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(track.eras[std::size_t(i)].age, kEraAges[i]);
        EXPECT_EQ(track.points[std::size_t(track.eras[std::size_t(i)].point)].age, kEraAges[i]);
    }
    // The 200 Ma mark is where the table puts London then.
    EXPECT_LT(arcDegrees(track.points[std::size_t(track.eras[3].point)].at, {13.0, 38.6}), 0.1);
}

TEST(Pin, TrackGoesBackNoFurtherThanTheSpanAsked) {
    // The data may reach past a model's published span; a track asked to stop there does, with
    // the same points as the whole track from then on.
    const Pin pin = Pin::at(model(), {-0.13, 51.51}, QStringLiteral("London"));
    const PinTrack whole = pin.track(model());
    ASSERT_GT(whole.points.front().age, 300);
    for (const double oldest : {300.0, 300.5, 0.0}) {
        const PinTrack track = pin.track(model(), oldest);
        ASSERT_FALSE(track.points.empty());
        EXPECT_EQ(track.points.front().age, std::floor(oldest));
        EXPECT_EQ(track.points.back().age, 0);
        const std::size_t skipped = whole.points.size() - track.points.size();
        EXPECT_LT(arcDegrees(track.points[0].at, whole.points[skipped].at), 1e-9);
    }
}

TEST(Pin, TrackOfYoungLandStopsWhereTheLandAppears) {
    // Honshu appears at 30 Ma in the model.
    const Pin osaka = Pin::at(model(), {135.50, 34.69}, QStringLiteral("Osaka"));
    ASSERT_TRUE(osaka.plate().has_value());
    EXPECT_EQ(osaka.landAge(), 30);
    const PinTrack track = osaka.track(model());
    ASSERT_FALSE(track.points.empty());
    EXPECT_EQ(track.points.front().age, 30);
    ASSERT_EQ(track.eras.size(), 1u);
    EXPECT_EQ(track.eras[0].age, 0);
    EXPECT_EQ(osaka.positionAt(model(), 31).status, PinStatus::NotYetFormed);
    EXPECT_EQ(osaka.describe(model(), 31),
              QStringLiteral("Osaka, 31 million years ago: the model places this land only from a "
                             "later age"));
}

TEST(Pin, DescribesItsPositionInWords) {
    const Pin berlin = Pin::at(model(), {13.40, 52.52}, QStringLiteral("Berlin"));
    EXPECT_EQ(berlin.describe(model(), 0), QStringLiteral("Berlin, present day: 53° N, 13° E"));
    EXPECT_EQ(berlin.describe(model(), 200),
              QStringLiteral("Berlin, 200 million years ago: 45° N, 20° E"));
    EXPECT_EQ(berlin.describe(model(), 500),
              QStringLiteral("Berlin, 500 million years ago: the model does not place this land "
                             "then"));
    const Pin unnamed = Pin::at(model(), {18.42, -33.92});
    EXPECT_EQ(unnamed.describe(model(), 0),
              QStringLiteral("This point, present day: 34° S, 18° E"));
    EXPECT_TRUE(unnamed.describe(model(), 65.5)
                    .startsWith(QStringLiteral("This point, 65.5 million years ago: ")));
}

struct Degrees {
    const char* name;
    GeoPoint at;
    const char16_t* words;
};

class DescribePosition : public testing::TestWithParam<Degrees> {};

TEST_P(DescribePosition, WholeDegreesWithTheirHemispheres) {
    EXPECT_EQ(describePosition(GetParam().at), QString::fromUtf16(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(Points, DescribePosition,
                         testing::Values(Degrees{"NorthEast", {13.40, 52.49}, u"52° N, 13° E"},
                                         Degrees{"SouthWest", {-46.63, -23.55}, u"24° S, 47° W"},
                                         Degrees{"RoundsToTheEquator", {-0.4, 0.49}, u"0°, 0°"},
                                         Degrees{"AntimeridianEast", {179.6, 10}, u"10° N, 180°"},
                                         Degrees{"AntimeridianWest", {-180, -10}, u"10° S, 180°"},
                                         Degrees{"WrapsLongitude", {190, 0}, u"0°, 170° W"},
                                         Degrees{"Poles", {0, -90}, u"90° S, 0°"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules, on a model small enough to work out by hand.
TEST(Pin, StatusesOnASmallModel) {
    const drift::Model small = places_test::smallModel();
    const Pin west = Pin::at(small, {5, 5}, QStringLiteral("West"));
    ASSERT_EQ(west.plate(), 101);
    const PinPosition at50 = west.positionAt(small, 50);
    ASSERT_EQ(at50.status, PinStatus::Placed);
    EXPECT_LT(arcDegrees(at50.at, {30, 5}), 1e-9); // 25 degrees east at half of 100 Myr
    EXPECT_EQ(west.positionAt(small, 150).status, PinStatus::NotPlaced);
    EXPECT_EQ(west.positionAt(small, -1).status, PinStatus::NotPlaced);
    EXPECT_EQ(west.track(small).points.front().age, 100);

    const Pin east = Pin::at(small, {22, 2});
    ASSERT_EQ(east.plate(), 201);
    EXPECT_EQ(east.landAge(), 50);
    EXPECT_EQ(east.positionAt(small, 50).status, PinStatus::Placed);
    EXPECT_EQ(east.positionAt(small, 50.5).status, PinStatus::NotYetFormed);
    EXPECT_EQ(Pin::at(small, {25, 5}).positionAt(small, 0).status, PinStatus::AtSea); // the lake
}

TEST(Pin, DroppedWhereReconstructedLandOverlapsTakesTheLandOnTop) {
    const drift::Model small = places_test::smallModel();
    // At 50 Ma the western square lies at 25..35 E over the eastern one (20..30 E); the eastern
    // square comes later in the model, so it is drawn on top.
    const Pin overlap = Pin::droppedAt(small, {27, 8}, 50);
    EXPECT_EQ(overlap.plate(), 201);
    EXPECT_LT(arcDegrees(overlap.presentDay(), {27, 8}), 1e-9);
    // Before the eastern square appears only the western one is there.
    const Pin older = Pin::droppedAt(small, {27 + 5, 8}, 60);
    EXPECT_EQ(older.plate(), 101);
    EXPECT_LT(arcDegrees(older.presentDay(), {2, 8}), 1e-9);
    // In the eastern square's lake only the western square's land is under the click.
    const Pin lake = Pin::droppedAt(small, {25.5, 5}, 50);
    EXPECT_EQ(lake.plate(), 101);
    EXPECT_LT(arcDegrees(lake.presentDay(), {0.5, 5}), 1e-9);
    // East of both, at sea.
    EXPECT_FALSE(Pin::droppedAt(small, {40, 5}, 50).plate().has_value());
}

} // namespace
