// Cities placed at known ages by the models the program carries, against positions worked out
// independently of this program (the data's documentation, and tests/drift/reference_positions.py),
// through the core's plain API: rotation files read as text, a model packed and unpacked, the
// coastlines placed by the reconstruction.
#include "drift/model.h"
#include "drift/reconstruction.h"

#include "CoreData.h"
#include "support/DocumentedCities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>

using namespace drift;

namespace {

double lonDifference(double a, double b) {
    return std::abs(std::remainder(a - b, 360.0));
}

const RotationModel& rotationsOf(const std::string& path) {
    static std::map<std::string, RotationModel> loaded;
    auto it = loaded.find(path);
    if (it == loaded.end())
        it = loaded.emplace(path, RotationModel::parse(core_test::sourceFile(path))).first;
    return it->second;
}

// A small square of land about `centre`, on `plate`.
Feature islandAt(GeoPoint centre, int plate) {
    const double d = 0.05;
    Feature f;
    f.plate = plate;
    f.fromAge = std::numeric_limits<double>::infinity();
    f.name = "island";
    f.polygons.push_back({{{{centre.lon - d, centre.lat - d},
                            {centre.lon + d, centre.lat - d},
                            {centre.lon + d, centre.lat + d},
                            {centre.lon - d, centre.lat + d},
                            {centre.lon - d, centre.lat - d}}}});
    return f;
}

} // namespace

TEST(Reconstruction, PlacesTheDocumentedCitiesWhereTheDataSays) {
    const RotationModel& rotations = rotationsOf(core_test::kMatthewsRotations);
    std::vector<Feature> islands;
    for (const testdata::DocumentedCity& city : testdata::kDocumentedCities)
        islands.push_back(islandAt(city.present, city.plate));
    // Packed and unpacked on the way, as the program carries its models.
    const Model model = Model::unpack(Model(rotations, islands).pack());
    Reconstruction placed(model);
    for (std::size_t a = 0; a < std::size(testdata::kDocumentedAges); ++a) {
        const double age = testdata::kDocumentedAges[a];
        placed.place(age, 0);
        ASSERT_EQ(placed.rings().size(), std::size(testdata::kDocumentedCities));
        for (const Reconstruction::PlacedRing& ring : placed.rings()) {
            const testdata::DocumentedCity& city =
                testdata::kDocumentedCities[std::size_t(ring.feature)];
            SCOPED_TRACE(std::string(city.name) + " at " + std::to_string(age));
            // The middle of the square, from its placed corners.
            Vec3 sum;
            for (std::size_t i = 0; i + 1 < ring.vectors.size(); ++i)
                sum = sum + ring.vectors[i];
            const GeoPoint then = toGeo(sum);
            EXPECT_NEAR(then.lat, city.at[a].lat, 0.1);
            EXPECT_LE(lonDifference(then.lon, city.at[a].lon), 0.1) << then.lon;
            EXPECT_EQ(model.plateAt(city.present), city.plate);
        }
    }
}

TEST(Reconstruction, TheCentreMeridianTurnsLongitudesOnly) {
    const testdata::DocumentedCity& city = testdata::kDocumentedCities[0];
    const Model model(rotationsOf(core_test::kMatthewsRotations),
                      {islandAt(city.present, city.plate)});
    Reconstruction placed(model);
    placed.place(135, 0);
    const std::vector<GeoPoint> plain(placed.rings()[0].points.begin(),
                                      placed.rings()[0].points.end());
    placed.place(135, 100);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(placed.rings()[0].points[i].lat, plain[i].lat, 1e-9);
        EXPECT_LE(lonDifference(placed.rings()[0].points[i].lon + 100, plain[i].lon), 1e-9);
    }
}

// Rows of the data's README, then more worked out the same way at ages between rows too.
TEST(Reconstruction, PlacesCitiesWhereAnIndependentReconstructionDoes) {
    struct Case {
        const char* rotations;
        const char* place;
        double lat, lon;
        double age;
        int plate;
        double thenLat, thenLon;
    };
    const char* const merdith = core_test::kMerdithRotations;
    const char* const paleomap = core_test::kPaleomapRotations;
    const Case cases[] = {
        {merdith, "Paris", 48.86, 2.35, 300, 305, 5.08, 21.18},
        {merdith, "Paris", 48.86, 2.35, 540, 305, -49.34, -2.84},
        {merdith, "Kinshasa", -4.32, 15.31, 750, 701, -32.34, 40.21},
        {merdith, "Kinshasa", -4.32, 15.31, 1000, 701, -46.84, 48.28},
        {merdith, "Winnipeg", 49.90, -97.14, 1000, 101, 3.23, 137.14},
        {paleomap, "Paris", 48.86, 2.35, 300, 305, 0.62, 14.78},
        {paleomap, "Kinshasa", -4.32, 15.31, 540, 701, -47.93, 175.79},
        {paleomap, "Ulaanbaatar", 47.89, 106.91, 700, 401, -22.01, -67.25},
        {paleomap, "Winnipeg", 49.90, -97.14, 700, 101, -22.09, -158.01},
        {merdith, "Delhi", 28.61, 77.21, 477.7, 501, -33.15, 115.71},
        {merdith, "Moscow", 55.75, 37.62, 999.5, 302, -44.04, 153.37},
        {merdith, "Beijing", 39.90, 116.40, 412, 601, 26.62, 104.63},
        {paleomap, "Sydney", -33.87, 151.21, 633.3, 801, 19.92, -153.27},
        {paleomap, "Delhi", 28.61, 77.21, 477.7, 501, -17.24, 160.76},
        {paleomap, "Moscow", 55.75, 37.62, 123.4, 301, 46.95, 42.69},
        {paleomap, "Beijing", 39.90, 116.40, 412, 604, -21.82, 111.76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rotations) + " " + c.place + " at " + std::to_string(c.age));
        const RotationModel& model = rotationsOf(c.rotations);
        const auto rotation = model.total(c.plate, c.age);
        ASSERT_TRUE(rotation);
        const GeoPoint then = rotation->rotate(GeoPoint{c.lon, c.lat});
        EXPECT_NEAR(then.lat, c.thenLat, 0.1);
        EXPECT_LE(lonDifference(then.lon, c.thenLon), 0.1) << then.lon;
        // The snapshot of all plates answers the same.
        const auto snapshot = PlateRotations(model, c.age).of(c.plate);
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->w, rotation->w);
    }
}
