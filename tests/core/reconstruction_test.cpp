// Cities placed at known ages by the models the program carries, against positions worked out
// independently of this program (the data's documentation, and tests/drift/reference_positions.py),
// through the core's plain API: rotation files read as text, a model packed and unpacked, the
// coastlines placed by the reconstruction.
#include "drift/model.h"
#include "drift/reconstruction.h"

#include "CoreData.h"
#include "support/CityCheckValues.h"
#include "support/DocumentedCities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <string_view>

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

// The independent check values (support/CityCheckValues.h), from each model's rotation file.
TEST(Reconstruction, PlacesCitiesWhereAnIndependentReconstructionDoes) {
    for (const testdata::CityCheckValue& c : testdata::kCityCheckValues) {
        SCOPED_TRACE(std::string(c.model) + " " + c.place + " at " + std::to_string(c.age));
        const RotationModel& model =
            rotationsOf(std::string_view(c.model) == "paleomap" ? core_test::kPaleomapRotations
                                                                : core_test::kMerdithRotations);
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
