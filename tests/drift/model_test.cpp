// The packed model: what the program carries must be the model of the text files, and damaged
// bytes must be refused with a message, never read past or crashed on.

#include "drift/model.h"
#include "drift/qt/io.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

using namespace drift;

namespace {

const char* const kRotations = "101 0.0 90.0 0.0 0.0 000\n"
                               "101 50.0 10.0 20.0 30.0 000\n"
                               "102 0.0 90.0 0.0 0.0 101\n"
                               "102 50.0 -40.0 70.0 12.5 101\n";

const char* const kCoastlines = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"PLATEID1":101,"NAME":"Square with a lake","FROMAGE":600.0},
 "geometry":{"type":"Polygon","coordinates":[[[-10,-10],[10,-10],[10,10],[-10,10],[-10,-10]],
                                              [[-2,-2],[-2,2],[2,2],[2,-2],[-2,-2]]]}},
{"type":"Feature","properties":{"PLATEID1":102,"NAME":"Île","FROMAGE":20},
 "geometry":{"type":"MultiPolygon","coordinates":[
   [[[40,40],[50,40],[50,50],[40,50],[40,40]]],
   [[[170,-40],[-170,-40],[-170,-30],[170,-30],[170,-40]]]]}}
]})";

Model smallModel() {
    return Model(RotationModel::parse(kRotations), parseCoastlines(kCoastlines));
}

// Offsets in the packed form: an 8-byte magic and a version, then the rows of 40 bytes.
constexpr qsizetype kVersionAt = 8;
constexpr qsizetype kRowCountAt = 12;
constexpr qsizetype kRowsAt = 16;
constexpr qsizetype kRowBytes = 40;

void putU32(QByteArray& bytes, qsizetype at, quint32 v) {
    qToLittleEndian(v, bytes.data() + at);
}
void putF64(QByteArray& bytes, qsizetype at, double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian(bits, bytes.data() + at);
}

// The offset of the first point of the first feature of a packed model with `rows` rows.
qsizetype firstPointAt(const QByteArray& bytes, int rows) {
    qsizetype at = kRowsAt + rows * kRowBytes + 4;                // feature count
    at += 4 + 8;                                                  // plate, age
    at += 4 + qFromLittleEndian<quint32>(bytes.constData() + at); // name
    return at + 4 + 4 + 4;                                        // polygons, rings, points
}

// The bytes with their checksum worked out again, as a packer would: what is refused then is
// refused by the reader's own checks, not by the checksum.
QByteArray sealed(QByteArray bytes) {
    bytes.chop(4);
    const quint32 sum = qToLittleEndian(qt::packedChecksum(bytes));
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    return bytes;
}

void expectRefused(const QByteArray& bytes, const char* what) {
    try {
        qt::unpackModel(bytes);
        ADD_FAILURE() << what << ": accepted";
    } catch (const ModelError& e) {
        EXPECT_GT(std::strlen(e.what()), 10u) << what;
    }
}

} // namespace

TEST(Model, PackAndUnpackGiveTheSameModel) {
    const Model model = smallModel();
    const Model back = qt::unpackModel(qt::packModel(model));
    ASSERT_EQ(back.rotations().rows().size(), model.rotations().rows().size());
    for (size_t i = 0; i < model.rotations().rows().size(); ++i) {
        const RotationRow &a = model.rotations().rows()[i], &b = back.rotations().rows()[i];
        EXPECT_EQ(a.plate, b.plate);
        EXPECT_EQ(a.fixedPlate, b.fixedPlate);
        EXPECT_EQ(a.age, b.age);
        EXPECT_EQ(a.poleLat, b.poleLat);
        EXPECT_EQ(a.poleLon, b.poleLon);
        EXPECT_EQ(a.angle, b.angle);
    }
    ASSERT_EQ(back.features().size(), 2u);
    EXPECT_EQ(back.features()[1].name, "Île");
    EXPECT_EQ(back.features()[1].fromAge, 20);
    ASSERT_EQ(back.features()[0].polygons[0].rings.size(), 2u);
    const GeoPoint p = back.features()[1].polygons[1].rings[0][1];
    EXPECT_EQ(p.lon, -170);
    EXPECT_EQ(p.lat, -40);
    EXPECT_EQ(qt::packModel(back), qt::packModel(model));
}

TEST(Model, BuiltInModelIsTheModelOfTheTextFiles) {
    const QDir data(DRIFT_TEST_DATA_DIR);
    const RotationModel text = qt::loadRotations(
        data.filePath("Matthews_etal_PMAG_PacificCorrected_fixed_crossovers.rot"));
    const std::vector<Feature> coastlines =
        loadCoastlines(data.filePath("Matthews2016_coastlines.geojson"));
    const Model& built = Model::builtIn();
    EXPECT_EQ(&built, &Model::builtIn()); // unpacked once

    EXPECT_EQ(built.rotations().rows().size(), text.rows().size());
    EXPECT_EQ(built.rotations().plates(), text.plates());
    for (const double age : {0.0, 12.5, 100.0, 230.0, 410.0})
        for (const int plate : {101, 201, 315, 501, 701, 801, 802, 901}) {
            const auto a = text.total(plate, age), b = built.rotations().total(plate, age);
            ASSERT_EQ(a.has_value(), b.has_value()) << plate << " at " << age;
            if (a) {
                EXPECT_EQ(a->w, b->w);
                EXPECT_EQ(a->x, b->x);
                EXPECT_EQ(a->y, b->y);
                EXPECT_EQ(a->z, b->z);
            }
        }

    ASSERT_EQ(built.features().size(), coastlines.size());
    size_t points = 0;
    double worst = 0;
    for (size_t f = 0; f < coastlines.size(); ++f) {
        const Feature &a = coastlines[f], &b = built.features()[f];
        ASSERT_EQ(a.plate, b.plate);
        ASSERT_EQ(a.fromAge, b.fromAge);
        ASSERT_EQ(a.name, b.name);
        ASSERT_EQ(a.polygons.size(), b.polygons.size());
        for (size_t p = 0; p < a.polygons.size(); ++p) {
            ASSERT_EQ(a.polygons[p].rings.size(), b.polygons[p].rings.size());
            for (size_t r = 0; r < a.polygons[p].rings.size(); ++r) {
                const Ring &ra = a.polygons[p].rings[r], &rb = b.polygons[p].rings[r];
                ASSERT_EQ(ra.size(), rb.size());
                for (size_t i = 0; i < ra.size(); ++i)
                    worst = std::max(
                        {worst, std::abs(ra[i].lon - rb[i].lon), std::abs(ra[i].lat - rb[i].lat)});
                points += ra.size();
            }
        }
    }
    EXPECT_LE(worst, 1e-6);
    EXPECT_EQ(built.vertexCount(), points);
}

TEST(Model, OldestAgeIsWhereTheModelStopsPlacingItsCoastlines) {
    EXPECT_EQ(Model::builtIn().oldestAge(), 410);
    // Plate 102 needs 101's rows, which end at 50 Ma; its island appears at 20 Ma.
    EXPECT_EQ(smallModel().oldestAge(), 50);
}

TEST(Model, DamagedBytesAreRefusedWithAMessage) {
    const QByteArray good = qt::packModel(smallModel());
    ASSERT_NO_THROW(qt::unpackModel(good));
    for (qsizetype n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        expectRefused(good.left(n), "truncated");
        if (n >= 16)
            expectRefused(sealed(good.left(n)), "truncated and sealed again");
        QByteArray flipped = good;
        flipped[n] = char(flipped[n] ^ 0x01);
        expectRefused(flipped, "a bit flipped");
    }
    expectRefused(good + QByteArray(1, '\0'), "a byte left over");
    expectRefused(sealed(good + QByteArray(5, '\0')), "a byte left over, sealed again");

    QByteArray magic = good;
    magic[0] = 'X';
    expectRefused(sealed(magic), "wrong magic");
    QByteArray version = good;
    putU32(version, kVersionAt, 1);
    expectRefused(sealed(version), "an older version, without a checksum");
    QByteArray rows = good;
    putU32(rows, kRowCountAt, 0x7fffffff);
    expectRefused(sealed(rows), "a row count past the end");
    QByteArray fewerRows = good;
    putU32(fewerRows, kRowCountAt, 3);
    expectRefused(sealed(fewerRows), "a row count short of the rows");
    QByteArray points = good;
    putU32(points, firstPointAt(good, 4) - 4, 0xffffffff);
    expectRefused(sealed(points), "a point count past the end");

    QByteArray nanAge = good;
    putF64(nanAge, kRowsAt + kRowBytes + 8, std::numeric_limits<double>::quiet_NaN());
    expectRefused(sealed(nanAge), "an age that is not a number");
    QByteArray pole = good;
    putF64(pole, kRowsAt + 16, 91.0);
    expectRefused(sealed(pole), "a pole beyond the North Pole");
    QByteArray lat = good;
    putU32(lat, firstPointAt(good, 4) + 4, quint32(qint32(900000001)));
    expectRefused(sealed(lat), "a latitude past 90");
    QByteArray moved = good;
    putU32(moved, firstPointAt(good, 4) + 4, quint32(qint32(-12345678)));
    expectRefused(moved, "a point moved, checksum not redone");
    ASSERT_NO_THROW(qt::unpackModel(sealed(moved))); // the same bytes sealed are a model

    // Plate 101 hung on 102, which hangs on 101.
    QByteArray loop = good;
    putU32(loop, kRowsAt + 4, 102);
    putU32(loop, kRowsAt + kRowBytes + 4, 102);
    try {
        qt::unpackModel(sealed(loop));
        ADD_FAILURE() << "a loop in the chain of fixed plates was accepted";
    } catch (const ModelError& e) {
        EXPECT_NE(std::string(e.what()).find("loops"), std::string::npos) << e.what();
    }
}

TEST(Model, KeepsFutureRowsAndCoastlinesThatAlwaysExisted) {
    // Published models carry both: rows at negative ages, features with no appearance age.
    const char* const rotations = "101 -100.0 10.0 20.0 5.0 000\n"
                                  "101 0.0 90.0 0.0 0.0 000\n"
                                  "101 50.0 10.0 20.0 30.0 000\n";
    std::vector<Feature> features = parseCoastlines(kCoastlines);
    features[0].fromAge = std::numeric_limits<double>::infinity();
    features[1].plate = 101;
    const Model model(RotationModel::parse(rotations), features);
    const Model back = qt::unpackModel(qt::packModel(model));
    EXPECT_EQ(back.rotations().rows().front().age, -100);
    EXPECT_TRUE(std::isinf(back.features()[0].fromAge));
    EXPECT_EQ(back.oldestAge(), 50);
    EXPECT_EQ(qt::packModel(back), qt::packModel(model));
}

TEST(Model, LeavesOutTheFeaturesOfPlatesWithoutRotations) {
    const RotationModel rotations = RotationModel::parse(kRotations);
    std::vector<Feature> features = parseCoastlines(kCoastlines);
    features.push_back(features[0]);
    features.back().plate = 911;
    features.push_back(features[1]);
    features.back().plate = 847;
    features.push_back(features[0]);
    features.back().plate = 911;
    EXPECT_EQ(leaveOutUnrotated(rotations, features), (std::vector<int>{847, 911}));
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].plate, 101);
    EXPECT_EQ(features[1].plate, 102);
    // Kept, a plate that is never placed would hold the whole model at the present.
    std::vector<Feature> all = parseCoastlines(kCoastlines);
    all[1].plate = 911;
    EXPECT_EQ(Model(rotations, all).oldestAge(), 0);
    EXPECT_EQ(Model(rotations, features).oldestAge(), 50);
}

TEST(Model, TheBuiltInModelCutShortIsRefused) {
    const QByteArray good = qt::packModel(Model::builtIn());
    for (qsizetype n = 0; n < good.size(); n += good.size() / 37 + 1) {
        SCOPED_TRACE(n);
        expectRefused(good.left(n), "truncated");
    }
    expectRefused(good.left(good.size() - 1), "the last byte missing");
}

TEST(Model, PlateAtFindsThePlateUnderAPresentDayPlace) {
    const Model& model = Model::builtIn();
    struct Place {
        const char* name;
        GeoPoint at;
        std::optional<int> plate;
    };
    const Place places[] = {
        {"Johannesburg", {28.05, -26.20}, 701},
        {"Philadelphia", {-75.16, 39.95}, 101},
        {"London", {-0.13, 51.51}, 315},
        {"Delhi", {77.21, 28.61}, 501},
        {"Canberra", {149.13, -35.28}, 801},
        {"Sao Paulo", {-46.63, -23.55}, 201},
        // On the big rings too: Baltica, Siberia and North China inside Eurasia's coast, and
        // East Antarctica round the South Pole.
        {"Moscow", {37.62, 55.75}, 302},
        {"central Siberia", {100, 60}, 401},
        {"Beijing", {116.40, 39.90}, 601},
        {"near the South Pole", {0, -85}, 802},
        {"the Caspian Sea", {51, 42}, std::nullopt},
        {"the Atlantic", {-30, 0}, std::nullopt},
        {"the South Pacific", {-140, -40}, std::nullopt},
        {"the Indian Ocean", {75, -30}, std::nullopt},
    };
    for (const Place& p : places)
        EXPECT_EQ(model.plateAt(p.at), p.plate) << p.name;
}

TEST(Model, PlateAtLeavesLakesOutAndFollowsLandOverTheAntimeridian) {
    const Model model = smallModel();
    struct Case {
        GeoPoint at;
        std::optional<int> plate;
    };
    const Case cases[] = {
        {{-5, 5}, 101},          {{0, 0}, std::nullopt}, {{9.9, -9.9}, 101},
        {{11, 0}, std::nullopt}, {{45, 45}, 102},        {{175, -35}, 102},
        {{-175, -35}, 102},      {{180, -35}, 102},      {{0, -35}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.plateAt(c.at), c.plate) << c.at.lon << "," << c.at.lat;
}
