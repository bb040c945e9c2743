// The models the program carries: their identities, where they place the continents (against
// positions worked out apart from the engine), and damaged packed bytes refused, never drawn.

#include "drift/qt/catalogue.h"
#include "drift/qt/io.h"
#include "support/CityCheckValues.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <vector>

using namespace drift;

namespace {

const ModelInfo& info(const char* id) {
    const ModelInfo* found = Catalogue::find(QString::fromLatin1(id));
    if (!found)
        throw std::runtime_error(std::string("no model ") + id);
    return *found;
}

double lonDifference(double a, double b) {
    return std::abs(std::remainder(a - b, 360.0));
}

} // namespace

TEST(Catalogue, ListsEachModelWithItsPublishedSpanAndCitation) {
    struct Row {
        const char* id;
        double span;
        const char* shortCitation;
        const char* inCitation;
    };
    const Row rows[] = {
        {"matthews2016", 410, "Matthews et al. (2016)", "doi:10.1016/j.gloplacha.2016.10.002"},
        {"merdith2021", 1000, "Merdith et al. (2021)", "doi:10.1016/j.earscirev.2020.103477"},
        {"paleomap", 750, "Scotese (2016)", "PALEOMAP PaleoAtlas for GPlates"},
    };
    ASSERT_EQ(Catalogue::models().size(), std::size(rows));
    EXPECT_EQ(Catalogue::ids(), QStringList({"matthews2016", "merdith2021", "paleomap"}));
    EXPECT_EQ(Catalogue::defaultModel().id, "matthews2016");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const ModelInfo& m = info(row.id);
        EXPECT_EQ(m.span, row.span);
        EXPECT_EQ(m.shortCitation, QString::fromUtf8(row.shortCitation));
        EXPECT_TRUE(m.citation.contains(QString::fromUtf8(row.inCitation)));
        EXPECT_FALSE(m.title.isEmpty());
    }
}

TEST(Catalogue, AnUnknownIdFindsNothing) {
    for (const char* id : {"", "Merdith2021", "matthews", "paleomap ", "../paleomap"}) {
        EXPECT_EQ(Catalogue::find(QString::fromLatin1(id)), nullptr) << id;
        EXPECT_EQ(Catalogue::model(QString::fromLatin1(id)), nullptr) << id;
    }
}

TEST(Catalogue, EachModelIsUnpackedOnceEvenWhenAskedForFromSeveralThreads) {
    for (const ModelInfo& m : Catalogue::models()) {
        std::vector<const Model*> got(4);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < got.size(); ++i)
            threads.emplace_back([&, i] { got[i] = &Catalogue::model(m); });
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(std::set<const Model*>(got.begin(), got.end()).size(), 1u) << m.id.toStdString();
        EXPECT_TRUE(Catalogue::isLoaded(m));
        EXPECT_EQ(Catalogue::model(m.id), got[0]);
    }
    EXPECT_EQ(&Model::builtIn(), Catalogue::model(QStringLiteral("matthews2016")));
}

TEST(Catalogue, EachModelPlacesEveryCoastlineThatExistsAtEveryWholeAgeOfItsSpan) {
    for (const ModelInfo& m : Catalogue::models()) {
        SCOPED_TRACE(m.id.toStdString());
        const Model& model = Catalogue::model(m);
        for (std::size_t f = 0; f < model.features().size(); ++f)
            ASSERT_GE(model.plateIndexOf(f), 0) << "feature " << f;
        // Each coastline plate, as far back as its oldest feature goes.
        std::map<int, double> until;
        for (const Feature& f : model.features())
            until[f.plate] = std::max(until[f.plate], f.fromAge);
        for (double age = 0; age <= m.span; ++age) {
            for (const auto& [plate, oldest] : until) {
                if (age <= oldest) {
                    ASSERT_TRUE(model.rotations().places(plate, age)) << plate << " at " << age;
                }
            }
        }
    }
    // Matthews et al. and Merdith et al. place everything over their whole span; PALEOMAP's
    // North China changes fixed plate between rows at 305 and 305.01 Ma, and has no rotation
    // between the two.
    EXPECT_GE(Catalogue::model(info("merdith2021")).oldestAge(), 1000);
    EXPECT_EQ(Catalogue::model(info("matthews2016")).oldestAge(), 410);
    EXPECT_EQ(Catalogue::model(info("paleomap")).oldestAge(), 305);
    EXPECT_FALSE(Catalogue::model(info("paleomap")).rotations().places(604, 305.005));
}

// The independent check values (support/CityCheckValues.h).
TEST(Catalogue, PlacesCitiesWhereAnIndependentReconstructionDoes) {
    for (const testdata::CityCheckValue& c : testdata::kCityCheckValues) {
        SCOPED_TRACE(std::string(c.model) + " " + c.place + " at " + std::to_string(c.age));
        const Model& model = Catalogue::model(info(c.model));
        const auto plate = model.plateAt({c.lon, c.lat}, c.age);
        ASSERT_EQ(plate, c.plate);
        const auto rotation = model.rotations().total(*plate, c.age);
        ASSERT_TRUE(rotation);
        const GeoPoint then = rotation->rotate(GeoPoint{c.lon, c.lat});
        EXPECT_NEAR(then.lat, c.thenLat, 0.1);
        EXPECT_LE(lonDifference(then.lon, c.thenLon), 0.1) << then.lon;
    }
}

TEST(Catalogue, APlaceOnLandThatDidNotYetExistIsNotPlaced) {
    // Today's Sydney and Sao Paulo lie on coastlines that Merdith et al. do not have that early
    // (found the same independent way).
    const Model& model = Catalogue::model(info("merdith2021"));
    EXPECT_EQ(model.plateAt({151.21, -33.87}, 633.3), std::nullopt);
    EXPECT_NE(model.plateAt({151.21, -33.87}, 0), std::nullopt);
    EXPECT_EQ(model.plateAt({-46.63, -23.55}, 850), std::nullopt);
}

TEST(Catalogue, KeepsThePlatesTheDataNotesCallUnrotated) {
    // The data's notes say Merdith et al. give plates 847, 901 and 911 no rotation; the rotation
    // file does give them rows, so their coastlines (the Pacific's islands among them) are kept.
    const Model& model = Catalogue::model(info("merdith2021"));
    for (const int plate : {847, 901, 911}) {
        EXPECT_GE(model.rotations().indexOf(plate), 0) << plate;
        EXPECT_TRUE(model.rotations().places(plate, 0)) << plate;
    }
}

TEST(Catalogue, ADamagedPackedModelOfEachIsRefusedWithAMessage) {
    for (const ModelInfo& m : Catalogue::models()) {
        SCOPED_TRACE(m.id.toStdString());
        const QByteArray good = Catalogue::packed(m);
        ASSERT_NO_THROW(qt::unpackModel(good));
        const qsizetype step = good.size() / 7 + 1;
        for (qsizetype n = 0; n < good.size(); n += step) {
            EXPECT_THROW(qt::unpackModel(good.left(n)), ModelError) << "cut at " << n;
            QByteArray flipped = good;
            flipped[n] = char(flipped[n] ^ 0x10);
            EXPECT_THROW(qt::unpackModel(flipped), ModelError) << "flipped at " << n;
            // Cut short and sealed again, so that the reader, not the checksum, must see it.
            if (n >= 12) {
                QByteArray cut = good.left(n);
                const quint32 sum = qToLittleEndian(qt::packedChecksum(cut));
                cut.append(reinterpret_cast<const char*>(&sum), sizeof sum);
                EXPECT_THROW(qt::unpackModel(cut), ModelError) << "cut and sealed at " << n;
            }
        }
        EXPECT_THROW(qt::unpackModel(good.left(good.size() - 1)), ModelError);
    }
}
