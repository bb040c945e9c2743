// The boundaries and plates of the default model, against facts anyone can check at the present
// day, and the motion of plates.
#include "Fixtures.h"

#include "plates/Resolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace plates;

namespace {

const Resolution& presentDay() {
    static const Resolution r = plates_test::DefaultModel::get().resolver.resolve(0);
    return r;
}

int plateAt(const Resolution& r, double lat, double lon) {
    const PlateRing* ring = r.plateAt(fromLatLon(lat, lon));
    return ring ? ring->plate : -1;
}

// A point `km` from `p` in the direction `towards` (a unit vector square to p).
Vec3 stepFrom(Vec3 p, Vec3 towards, double km) {
    const double a = km / kEarthRadiusKm;
    return normalized(std::cos(a) * p + std::sin(a) * towards);
}

} // namespace

TEST(Resolver, TheMidAtlanticRidgeCrossesTheEquatorBetween15And30West) {
    int crossings = 0;
    for (const BoundaryLine& line : presentDay().lines) {
        if (line.kind != Kind::Ridge)
            continue;
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const double lat0 = latitudeOf(line.points[i]), lat1 = latitudeOf(line.points[i + 1]);
            if ((lat0 < 0) == (lat1 < 0))
                continue;
            const double lon = longitudeOf(line.points[i]);
            if (lon > -40 && lon < 0) {
                ++crossings;
                EXPECT_GT(lon, -30);
                EXPECT_LT(lon, -15);
            }
        }
    }
    EXPECT_GE(crossings, 1);
}

TEST(Resolver, TheTrenchOffSouthAmericaLiesWestOfTheAndesWithItsTeethOnTheContinent) {
    const Resolution& r = presentDay();
    int checked = 0;
    for (const BoundaryLine& line : r.lines) {
        if (line.kind != Kind::Subduction)
            continue;
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            const Vec3 p = line.points[i];
            const double lat = latitudeOf(p), lon = longitudeOf(p);
            // Off Peru and northern Chile, where the Andes' crest lies east of 77 W to 68 W.
            if (lat < -30 || lat > -8 || lon < -90 || lon > -60)
                continue;
            EXPECT_LT(lon, -70.3) << "at " << lat;
            const auto side = overridingSide(line, i);
            ASSERT_TRUE(side) << "a trench without its over-riding side at " << lat;
            // The over-riding side is the South American plate, the other the Nazca plate.
            EXPECT_EQ(plateAt(r, latitudeOf(stepFrom(p, *side, 150)),
                              longitudeOf(stepFrom(p, *side, 150))),
                      201);
            EXPECT_EQ(plateAt(r, latitudeOf(stepFrom(p, -1 * *side, 150)),
                              longitudeOf(stepFrom(p, -1 * *side, 150))),
                      911);
            ++checked;
        }
    }
    EXPECT_GE(checked, 5);
}

TEST(Resolver, CitiesLieOnTheirPlates) {
    struct City {
        const char* name;
        double lat, lon;
        int plate;
    };
    const City cities[] = {
        {"London", 51.51, -0.13, 301},     // Eurasian
        {"New York", 40.71, -74.01, 101},  // North American
        {"Lima", -12.05, -77.04, 201},     // South American
        {"Honolulu", 21.31, -157.86, 901}, // Pacific
        {"Sydney", -33.87, 151.21, 801},   // Australian
    };
    for (const City& c : cities)
        EXPECT_EQ(plateAt(presentDay(), c.lat, c.lon), c.plate) << c.name;
}

namespace {

// The least distance from `p` to the arcs of a line, in kilometres.
double kmToLine(Vec3 p, const BoundaryLine& line) {
    double least = std::numbers::pi;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const Vec3 a = line.points[i], b = line.points[i + 1];
        least = std::min({least, angleBetween(p, a), angleBetween(p, b)});
        const Vec3 pole = normalized(cross(a, b));
        const Vec3 foot = normalized(p - dot(p, pole) * pole);
        if (norm(pole) > 0 &&
            angleBetween(a, foot) + angleBetween(foot, b) <= angleBetween(a, b) + 1e-12)
            least = std::min(least, std::asin(std::min(1.0, std::abs(dot(p, pole)))));
    }
    return least * kEarthRadiusKm;
}

} // namespace

TEST(Resolver, NoBoundaryCrossesTheInteriorOfAContinent) {
    // The old shields, far from any margin at every age of the model: a grid of points every 5
    // degrees, carried by the craton's plate. A ridge placed by the wrong half of its plates'
    // rotation lands across one (Farallon's across North America at 170-220 Ma, Phoenix's across
    // Australia at 130 Ma).
    struct Craton {
        const char* name;
        int plate;
        double lat0, lat1, lon0, lon1;
    };
    const Craton cratons[] = {
        {"North America", 101, 40, 60, -107, -87}, {"Amazonia", 201, -12, -2, -65, -50},
        {"Australia", 801, -30, -20, 120, 140},    {"Siberia", 401, 60, 70, 95, 115},
        {"Baltica", 302, 55, 65, 30, 45},          {"East Antarctica", 802, -85, -75, 0, 90},
    };
    const auto& model = plates_test::DefaultModel::get();
    for (int age = 0; age <= 410; age += 10) {
        const Resolution r = model.resolver.resolve(age);
        for (const Craton& c : cratons) {
            const auto rotation = model.rotations.total(c.plate, age);
            ASSERT_TRUE(rotation) << c.name << " at " << age << " Ma";
            for (double lat = c.lat0; lat <= c.lat1; lat += 5)
                for (double lon = c.lon0; lon <= c.lon1; lon += 5) {
                    const Vec3 p = rotation->rotate(fromLatLon(lat, lon));
                    for (const BoundaryLine& line : r.lines)
                        EXPECT_GT(kmToLine(p, line), 250)
                            << "a boundary (section " << line.section << ") across " << c.name
                            << " at " << age << " Ma, near " << lat << ", " << lon << " today";
                }
        }
    }
}

TEST(Resolver, EachPlateCoversTheShareItsRingEncloses) {
    // A ring that crosses itself or runs out and back has no one inside: the plate's area and the
    // points it holds then disagree, by half the globe where it doubles back.
    std::vector<Vec3> probes;
    const int n = 3000;
    const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
    for (int i = 0; i < n; ++i) {
        const double z = 1 - (2 * i + 1.0) / n, r = std::sqrt(1 - z * z);
        probes.push_back({r * std::cos(golden * i), r * std::sin(golden * i), z});
    }
    for (int age = 0; age <= 410; age += 10) {
        const Resolution r = plates_test::DefaultModel::get().resolver.resolve(age);
        for (const PlateRing& plate : r.plates) {
            int in = 0;
            for (const Vec3& p : probes)
                in += plate.contains(p) ? 1 : 0;
            EXPECT_NEAR(double(in) / n, plate.area, 0.02)
                << "plate " << plate.plate << " (polygon " << plate.polygon << ") at " << age
                << " Ma";
        }
    }
}

TEST(Resolver, ThePacificPlateMovesNorthWestAtSeveralCentimetresAYear) {
    const auto motion =
        plates_test::DefaultModel::get().resolver.motion(901, fromLatLon(0, -150), 0);
    ASSERT_TRUE(motion);
    EXPECT_GT(motion->cmPerYear, 4);
    EXPECT_LT(motion->cmPerYear, 15);
    EXPECT_GT(motion->bearing, 270);
    EXPECT_LT(motion->bearing, 340);
}

TEST(Resolver, IndiaMovedNorthFastAround60Ma) {
    const auto& model = plates_test::DefaultModel::get();
    const auto rotation = model.rotations.total(501, 60);
    ASSERT_TRUE(rotation);
    // Delhi's ground, where it was then.
    const Vec3 then = rotation->rotate(fromLatLon(28.6, 77.2));
    const auto motion = model.resolver.motion(501, then, 60);
    ASSERT_TRUE(motion);
    EXPECT_GT(motion->cmPerYear, 10);
    EXPECT_TRUE(motion->bearing < 45 || motion->bearing > 315) << motion->bearing;
    // And its plate is found there.
    const Resolution r = model.resolver.resolve(60);
    const PlateRing* ring = r.plateAt(then);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->plate, 501);
}

TEST(Resolver, TheGlobeIsCoveredOnceAsMeasured) {
    // The shares data/boundaries/coverage.md lists (tools/boundcover), less a little for the
    // coarser count of points here: a change that loses plates shows.
    struct Mark {
        int age;
        double one;
    };
    // 1 and 370 Ma are whole ages where one plate's windows end and the next begin a tenth later;
    // at 54 Ma Africa's outline is in the files twice.
    for (const Mark m : {Mark{0, 0.998}, Mark{1, 0.998}, Mark{54, 0.995}, Mark{100, 0.995},
                         Mark{200, 0.975}, Mark{300, 0.98}, Mark{370, 0.95}}) {
        const Resolution r = plates_test::DefaultModel::get().resolver.resolve(m.age);
        const Coverage c = coverageOf(r, 4000);
        EXPECT_GT(c.one, m.one) << m.age << " Ma";
        EXPECT_NEAR(c.one + c.overlap + c.gap, 1, 1e-9);
    }
}

TEST(Resolver, EveryAgeResolvesAndItsLinesAreFew) {
    // Cheap enough to draw every frame: a few thousand points at most, at any age.
    for (int age = 0; age <= 410; age += 41) {
        const Resolution r = plates_test::DefaultModel::get().resolver.resolve(age);
        EXPECT_GT(r.plates.size(), 0u) << age;
        EXPECT_GT(r.lines.size(), 0u) << age;
        EXPECT_LT(r.vertexCount, 6000u) << age;
        for (const BoundaryLine& line : r.lines)
            for (const Vec3& p : line.points)
                EXPECT_NEAR(norm(p), 1, 1e-9);
    }
}

TEST(TimeWindow, HoldsBothEndsAndNothingWhenItEndsBeforeItBegins) {
    const TimeWindow older{10, 1}, younger{0.9, -1e6}, presentOnly{0, 0}, inverted{59.1, 60};
    for (double age : {1.0, 5.0, 10.0})
        EXPECT_TRUE(older.holds(age)) << age;
    EXPECT_FALSE(older.holds(0.95));
    EXPECT_FALSE(older.holds(10.05));
    EXPECT_TRUE(younger.holds(0));
    EXPECT_FALSE(younger.holds(1)); // the whole age between them is the older window's
    EXPECT_TRUE(presentOnly.holds(0));
    EXPECT_FALSE(presentOnly.holds(1));
    for (double age : {59.1, 59.5, 60.0})
        EXPECT_FALSE(inverted.holds(age)) << age;
}

TEST(Rotations, NamesPlatesFromTheRotationFilesComments) {
    const auto& rotations = plates_test::DefaultModel::get().rotations;
    EXPECT_EQ(rotations.nameOf(101), "North America");
    EXPECT_EQ(rotations.nameOf(911), "Nazca Plate");
    EXPECT_EQ(rotations.nameOf(424242), "");
    EXPECT_THROW(Rotations::parse("101 10 x 0 0 0\n"), DataError);
    EXPECT_THROW(Rotations::parse("101 10 0 0\n"), DataError);
}
