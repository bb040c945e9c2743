// The per-frame reconstruction must put every vertex exactly where the rotation model says,
// with the same features alive as the model's own rules give.

#include "drift/geometry.h"
#include "drift/qt/io.h"
#include "drift/reconstruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace drift;

namespace {

double angularDistance(Vec3 u, Vec3 v) {
    const Vec3 c = cross(u, v);
    return std::atan2(std::sqrt(dot(c, c)), dot(u, v)) * 180 / std::numbers::pi;
}

} // namespace

TEST(Reconstruction, PlacesEveryVertexWhereItsPlateRotationTakesIt) {
    const Model& model = Model::builtIn();
    Reconstruction rec(model);
    struct Case {
        double age, centreLon;
    };
    for (const Case c : {Case{0, 0}, Case{65, -20}, Case{200, 30}, Case{410, 150}}) {
        SCOPED_TRACE(c.age);
        rec.place(c.age, c.centreLon);
        EXPECT_EQ(rec.age(), c.age);
        const PlateRotations rotations(model.rotations(), c.age);

        // The rings placed are those of the features alive at the age on plates placed then.
        size_t expected = 0;
        for (const Model::RingEntry& r : model.rings()) {
            const Feature& f = model.features()[size_t(r.feature)];
            expected += f.existsAt(c.age) && rotations.of(f.plate) ? 1 : 0;
        }
        ASSERT_EQ(rec.rings().size(), expected);
        ASSERT_GT(expected, 0u);

        double worst = 0;
        for (size_t i = 0; i < rec.rings().size(); i += 7) {
            const Reconstruction::PlacedRing& placed = rec.rings()[i];
            const Feature& f = model.features()[size_t(placed.feature)];
            const Ring& ring = f.polygons[size_t(placed.polygon)].rings[size_t(placed.ring)];
            const Quat q = *rotations.of(f.plate);
            ASSERT_EQ(placed.points.size(), ring.size());
            for (size_t k = 0; k < ring.size(); ++k) {
                const GeoPoint want = q.rotate(ring[k]);
                const GeoPoint got = placed.points[k];
                // Longitudes come relative to the centre meridian.
                EXPECT_GE(got.lon, -180);
                EXPECT_LE(got.lon, 180);
                worst =
                    std::max(worst, angularDistance(toVector({want.lon - c.centreLon, want.lat}),
                                                    toVector(got)));
                worst = std::max(worst, angularDistance(toVector(want), placed.vectors[k]));
            }
        }
        EXPECT_LT(worst, 1e-9);
    }
    // Before the model's reach nothing is placed, and the buffers are refilled from scratch.
    rec.place(1000);
    EXPECT_TRUE(rec.rings().empty());
    rec.place(0);
    EXPECT_EQ(rec.rings().size(), model.rings().size());
}

TEST(Reconstruction, FeaturesAppearOnlyFromTheirAge) {
    const Model model(RotationModel::parse("101 0.0 90.0 0.0 0.0 000\n"
                                           "101 100.0 90.0 0.0 90.0 000\n"),
                      parseCoastlines(R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"PLATEID1":101,"NAME":"Old","FROMAGE":80},
 "geometry":{"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,10],[0,0]]]}},
{"type":"Feature","properties":{"PLATEID1":101,"NAME":"Young","FROMAGE":30},
 "geometry":{"type":"Polygon","coordinates":[[[20,0],[30,0],[30,10],[20,10],[20,0]]]}},
{"type":"Feature","properties":{"PLATEID1":555,"NAME":"Unplaced","FROMAGE":80},
 "geometry":{"type":"Polygon","coordinates":[[[40,0],[50,0],[50,10],[40,10],[40,0]]]}}]})"));
    Reconstruction rec(model);
    struct Case {
        double age;
        size_t rings;
    };
    for (const Case c : {Case{0, 2}, Case{30, 2}, Case{31, 1}, Case{80, 1}, Case{81, 0}}) {
        rec.place(c.age);
        EXPECT_EQ(rec.rings().size(), c.rings) << c.age;
    }
    // At 50 Ma plate 101 has turned 45 degrees about the North Pole.
    rec.place(50);
    EXPECT_NEAR(rec.rings()[0].points[1].lon, 55, 1e-9);
    EXPECT_NEAR(rec.rings()[0].points[1].lat, 0, 1e-9);
}

// The vectors alone, as the live map draws from them: the same rings and the same vectors as a
// full placing, no angles, and the plates' rotations of that age.
TEST(Reconstruction, PlacesTheVectorsAloneAsAFullPlacingDoes) {
    const Model& model = Model::builtIn();
    Reconstruction full(model), vectors(model);
    for (const double age : {0.0, 120.5, 300.0}) {
        SCOPED_TRACE(age);
        full.place(age, 40);
        vectors.placeVectors(age);
        EXPECT_EQ(vectors.age(), age);
        ASSERT_EQ(vectors.rings().size(), full.rings().size());
        for (size_t i = 0; i < full.rings().size(); ++i) {
            const Reconstruction::PlacedRing &a = full.rings()[i], &b = vectors.rings()[i];
            ASSERT_EQ(b.feature, a.feature);
            ASSERT_EQ(b.ring, a.ring);
            EXPECT_TRUE(b.points.empty());
            ASSERT_EQ(b.vectors.size(), a.vectors.size());
            for (size_t k = 0; k < a.vectors.size(); ++k)
                ASSERT_EQ(angularDistance(a.vectors[k], b.vectors[k]), 0);
        }
        const PlateRotations rotations(model.rotations(), age);
        for (size_t p = 0; p < model.rotations().plates().size(); ++p) {
            ASSERT_EQ(vectors.rotations().placedAt(int(p)), rotations.placedAt(int(p)));
        }
    }
}
