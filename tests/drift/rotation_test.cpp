#include "drift/qt/io.h"
#include "drift/rotation.h"

#include <QDir>

#include "support/DocumentedCities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace drift;

namespace {

double angularDistance(GeoPoint a, GeoPoint b) {
    const Vec3 u = toVector(a), v = toVector(b);
    const double dot = u.x * v.x + u.y * v.y + u.z * v.z;
    const double cross =
        std::hypot(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return std::atan2(cross, dot) * 180 / std::numbers::pi;
}

// Two rotations agree when they move a few spread-out points to the same places.
void expectSameRotation(const Quat& a, const Quat& b) {
    for (GeoPoint p : {GeoPoint{0, 0}, GeoPoint{90, 0}, GeoPoint{-40, 60}, GeoPoint{120, -70}})
        EXPECT_LT(angularDistance(a.rotate(p), b.rotate(p)), 1e-9);
}

// Plate 701 moves relative to 001, which is fixed to 000; at 100 Ma plate 701 switches from
// fixed plate 001 to plate 002 (a crossover: two rows with age 100).
const char* const kModel = R"(001  0.0   90.0    0.0    0.0  000 !zero
001 300.0   90.0    0.0    0.0  000 !zero
002  0.0   90.0    0.0    0.0  000 !
002 300.0    0.0    0.0   30.0  000 !
999  0.0   90.0    0.0    0.0  999 !a comment line of the format
701  0.0   90.0    0.0    0.0  001 !AFR
701  50.0  10.0   20.0   10.0  001 !AFR
701 100.0  10.0   20.0   30.0  001 !AFR
701 100.0  45.0  -30.0   12.0  002 !AFR after the crossover
701 200.0  45.0  -30.0   22.0  002 !AFR
)";

} // namespace

TEST(Rotation, QuaternionFromPoleTurnsCounterClockwiseSeenFromAbove) {
    // 90 degrees about the North Pole takes the point at 0E to 90E.
    const GeoPoint p = Quat::fromPole(90, 0, 90).rotate(GeoPoint{0, 0});
    EXPECT_NEAR(p.lon, 90, 1e-9);
    EXPECT_NEAR(p.lat, 0, 1e-9);
    // The pole itself stays put.
    const GeoPoint pole = Quat::fromPole(30, 40, 75).rotate(GeoPoint{40, 30});
    EXPECT_LT(angularDistance(pole, {40, 30}), 1e-9);
}

TEST(Rotation, SlerpHalfwayAboutOnePoleHalvesTheAngle) {
    const Quat a = Quat::fromPole(10, 20, 10), b = Quat::fromPole(10, 20, 30);
    expectSameRotation(slerp(a, b, 0.5), Quat::fromPole(10, 20, 20));
    expectSameRotation(slerp(a, b, 0.0), a);
    expectSameRotation(slerp(a, b, 1.0), b);
    // The same rotation written with the opposite sign must not send slerp the long way round.
    const Quat negB{-b.w, -b.x, -b.y, -b.z};
    expectSameRotation(slerp(a, negB, 0.5), Quat::fromPole(10, 20, 20));
}

TEST(Rotation, RowsAreReturnedAtTheirOwnAgesAndInterpolatedBetween) {
    const RotationModel model = RotationModel::parse(kModel);
    struct Case {
        double age;
        Quat expected;
        int fixed;
    };
    const Case cases[] = {
        {0, Quat::fromPole(90, 0, 0), 1},
        {50, Quat::fromPole(10, 20, 10), 1},
        {75, Quat::fromPole(10, 20, 20), 1},
        // At the crossover the first sequence holding the age answers.
        {100, Quat::fromPole(10, 20, 30), 1},
        {150, Quat::fromPole(45, -30, 17), 2},
        {200, Quat::fromPole(45, -30, 22), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        const auto rel = model.relative(701, c.age);
        ASSERT_TRUE(rel.has_value());
        EXPECT_EQ(rel->fixedPlate, c.fixed);
        expectSameRotation(rel->rotation, c.expected);
    }
}

TEST(Rotation, TotalComposesDownTheChainToPlateZero) {
    const RotationModel model = RotationModel::parse(kModel);
    // After the crossover 701 hangs on 002, which itself is turned 15 degrees at 150 Ma.
    const auto total = model.total(701, 150);
    ASSERT_TRUE(total.has_value());
    expectSameRotation(*total, Quat::fromPole(0, 0, 15) * Quat::fromPole(45, -30, 17));
    // A plate unknown to the model, or an age beyond its rows, has no position.
    EXPECT_FALSE(model.total(555, 10).has_value());
    EXPECT_FALSE(model.total(701, 250).has_value());
}

TEST(Rotation, MalformedOrCircularModelsAreRejected) {
    EXPECT_THROW(RotationModel::parse("701 10.0 45.0 20.0\n"), std::runtime_error);
    EXPECT_THROW(RotationModel::parse("701 ten 45.0 20.0 5.0 001\n"), std::runtime_error);
    const RotationModel loop = RotationModel::parse("101 0.0 90.0 0.0 0.0 102\n"
                                                    "101 50.0 90.0 0.0 0.0 102\n"
                                                    "102 0.0 90.0 0.0 0.0 101\n"
                                                    "102 50.0 90.0 0.0 0.0 101\n");
    EXPECT_THROW(loop.total(101, 10), std::runtime_error);
    EXPECT_THROW(qt::loadRotations(QDir::temp().filePath("no-such-model.rot")), std::runtime_error);
}

// Reconstructed positions of cities, computed independently for the data's documentation.
TEST(Rotation, ReconstructsTheDocumentedCityPositions) {
    const RotationModel model = qt::loadRotations(
        QDir(DRIFT_TEST_DATA_DIR)
            .filePath("Matthews_etal_PMAG_PacificCorrected_fixed_crossovers.rot"));
    const auto& ages = testdata::kDocumentedAges;
    for (const testdata::DocumentedCity& city : testdata::kDocumentedCities) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(city.name) + " at " + std::to_string(ages[i]) + " Ma");
            const auto q = model.total(city.plate, ages[i]);
            ASSERT_TRUE(q.has_value());
            // The table is rounded to 0.1 degree.
            EXPECT_LT(angularDistance(q->rotate(city.present), city.at[i]), 0.1);
        }
        // At the present every plate is where it is.
        const auto now = model.total(city.plate, 0);
        ASSERT_TRUE(now.has_value());
        EXPECT_LT(angularDistance(now->rotate(city.present), city.present), 1e-6);
    }
}

TEST(Rotation, ChainsAreCheckedAtEveryAgeAndOnlyRealLoopsAreRefused) {
    // 101 hangs on 102 until 50 Ma and 102 on 101 from 60 Ma: the links make a circle, but
    // never at one age.
    const RotationModel crossing = RotationModel::parse("101 0.0 90.0 0.0 0.0 102\n"
                                                        "101 50.0 90.0 0.0 5.0 102\n"
                                                        "101 50.0 90.0 0.0 5.0 000\n"
                                                        "101 100.0 90.0 0.0 9.0 000\n"
                                                        "102 0.0 90.0 0.0 0.0 000\n"
                                                        "102 60.0 90.0 0.0 3.0 000\n"
                                                        "102 60.0 90.0 0.0 3.0 101\n"
                                                        "102 100.0 90.0 0.0 4.0 101\n");
    EXPECT_NO_THROW(crossing.checkChains());
    EXPECT_TRUE(crossing.total(102, 80).has_value());
    // Here they overlap, between 60 and 70 Ma only and at neither end: at 60 Ma plate 102
    // still hangs on 000, and at 70 Ma the first sequence of 101 holding the age hangs it on 000.
    const RotationModel overlapping = RotationModel::parse("101 70.0 90.0 0.0 5.0 000\n"
                                                           "101 100.0 90.0 0.0 9.0 000\n"
                                                           "101 0.0 90.0 0.0 0.0 102\n"
                                                           "101 70.0 90.0 0.0 5.0 102\n"
                                                           "102 0.0 90.0 0.0 0.0 000\n"
                                                           "102 60.0 90.0 0.0 3.0 000\n"
                                                           "102 60.0 90.0 0.0 3.0 101\n"
                                                           "102 100.0 90.0 0.0 4.0 101\n");
    EXPECT_NO_THROW(overlapping.total(101, 60));
    EXPECT_NO_THROW(overlapping.total(101, 70));
    EXPECT_THROW(overlapping.total(101, 65), ModelError);
    try {
        overlapping.checkChains();
        ADD_FAILURE() << "the loop between 60 and 70 Ma was missed";
    } catch (const ModelError& e) {
        EXPECT_NE(std::string(e.what()).find("loops"), std::string::npos) << e.what();
    }
}

// The snapshot of all plates gives what the model gives plate by plate, to the last bit.
TEST(Rotation, SnapshotAgreesWithTheModelForEveryPlate) {
    const RotationModel model = qt::loadRotations(
        QDir(DRIFT_TEST_DATA_DIR)
            .filePath("Matthews_etal_PMAG_PacificCorrected_fixed_crossovers.rot"));
    for (const double age : {0.0, 33.1, 65.0, 200.0, 415.0}) {
        const PlateRotations snapshot(model, age);
        EXPECT_EQ(snapshot.age(), age);
        for (const int plate : model.plates()) {
            const auto a = model.total(plate, age), b = snapshot.of(plate);
            ASSERT_EQ(a.has_value(), b.has_value()) << plate << " at " << age;
            if (a) {
                EXPECT_EQ(a->w, b->w);
                EXPECT_EQ(a->x, b->x);
                EXPECT_EQ(a->y, b->y);
                EXPECT_EQ(a->z, b->z);
            }
        }
        EXPECT_FALSE(snapshot.of(123456).has_value());
        ASSERT_TRUE(snapshot.of(0).has_value());
        EXPECT_EQ(snapshot.of(0)->w, 1);
    }
}

TEST(Rotation, ReadsFuturePositionsAndDoubleBangComments) {
    // As in the PALEOMAP file: "!!" comments, rows for the future (negative ages) before the
    // present, a comment row of plate 999 between plates, and zero-padded plate numbers.
    const char* const text = "001 -250.0   0.0    0.0    0.0  000 !! Hot Spot to PMAG\n"
                             "001  0.0   0.0    0.0    0.0  000 !!\n"
                             "001 1100.0   0.0    0.0    0.0  000 !!\n"
                             "999 0.0 0.0 0.0 0.0 999 !! a note\n"
                             "101 -250.0  44.02    3.84  118.96  001 !!NAM future\n"
                             "101 -100.0  70.5  -18.7  -27.0  001 !!\n"
                             "101   0.0  90.0    0.0    0.0  001 !!NAM\n"
                             "101 100.0  10.0   20.0   30.0  001 !!NAM\n";
    const RotationModel model = RotationModel::parse(text);
    EXPECT_EQ(model.plates(), (std::vector<int>{1, 101}));
    EXPECT_EQ(model.rows().size(), 7u);
    // Today is today: the future rows do not bend the present.
    expectSameRotation(*model.total(101, 0), Quat{});
    expectSameRotation(*model.total(101, 50), slerp(Quat{}, Quat::fromPole(10, 20, 30), 0.5));
    EXPECT_EQ(model.reach({{101, 1000}}), 100);
}
