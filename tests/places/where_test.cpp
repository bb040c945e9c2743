#include "fixture.h"

#include "places/pin.h"
#include "places/where.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <limits>

using namespace places;

namespace {

const drift::Model& model() {
    return drift::Model::builtIn();
}

TEST(Where, GivesTheLatitudeAndLongitudeAsOneLine) {
    // The time-zone database puts London at 51°30'30" N, 0°07'31" W.
    const WhereAnswer now = where(model(), u"London", 0);
    ASSERT_TRUE(now.ok()) << now.error.toStdString();
    EXPECT_EQ(now.line, QStringLiteral("51.51 -0.13"));

    // At 200 Ma London was near 38.6 N, 13.0 E.
    const WhereAnswer then = where(model(), u"london", 200);
    ASSERT_TRUE(then.ok()) << then.error.toStdString();
    const QStringList parts = then.line.split(u' ');
    ASSERT_EQ(parts.size(), 2);
    EXPECT_NEAR(parts[0].toDouble(), 38.6, 0.1);
    EXPECT_NEAR(parts[1].toDouble(), 13.0, 0.15);
    EXPECT_EQ(parts[0].size() - parts[0].indexOf(u'.'), 3); // two decimals

    // Accents and case aside, and south and west come out negative.
    const WhereAnswer saoPaulo = where(model(), u"SAO PAULO", 0);
    ASSERT_TRUE(saoPaulo.ok()) << saoPaulo.error.toStdString();
    EXPECT_EQ(saoPaulo.line, QStringLiteral("-23.53 -46.62"));
}

TEST(Where, TellsAPlaceSeveralCountriesShareByItsCountry) {
    const WhereAnswer both = where(model(), u"Kingston", 0);
    EXPECT_FALSE(both.ok());
    EXPECT_TRUE(both.line.isEmpty());
    EXPECT_TRUE(both.error.contains(QStringLiteral("Kingston, Jamaica")))
        << both.error.toStdString();
    EXPECT_TRUE(both.error.contains(QStringLiteral("Kingston, Norfolk Island")));

    const WhereAnswer jamaica = where(model(), u"kingston, JAMAICA", 0);
    ASSERT_TRUE(jamaica.ok()) << jamaica.error.toStdString();
    EXPECT_EQ(jamaica.line, QStringLiteral("17.97 -76.79"));
    EXPECT_FALSE(where(model(), u"Kingston, Atlantis", 0).ok());
}

struct BadInput {
    const char* name;
    const char16_t* place;
    double age;
    const char16_t* says; // part of the error
};

class WhereRefuses : public testing::TestWithParam<BadInput> {};

TEST_P(WhereRefuses, WithAClearMessage) {
    const WhereAnswer answer = where(model(), QStringView(GetParam().place), GetParam().age);
    EXPECT_FALSE(answer.ok());
    EXPECT_TRUE(answer.line.isEmpty());
    EXPECT_TRUE(answer.error.contains(QString::fromUtf16(GetParam().says)))
        << answer.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, WhereRefuses,
    testing::Values(
        BadInput{"UnknownPlace", u"Atlantis", 100, u"No place called \"Atlantis\" is known."},
        BadInput{"MisspeltSuggestsTheClosest", u"Berln", 100, u"Closest: Berlin, Germany"},
        BadInput{"PartOfANameSuggestsWhatItStarts", u"Buenos", 100,
                 u"Closest: Buenos Aires, Argentina"},
        BadInput{"NegativeAge", u"Berlin", -1, u"between 0 and 410 million years"},
        BadInput{"TooOld", u"Berlin", 410.5, u"between 0 and 410 million years"},
        BadInput{"NotANumber", u"Berlin", std::numeric_limits<double>::quiet_NaN(),
                 u"between 0 and 410"},
        BadInput{"LandNotYetFormed", u"Osaka", 100,
                 u"The plate model places the land of Osaka, Japan only from a later age, not 100 "
                 u"million years ago."},
        BadInput{"IslandOffTheCoastlines", u"Funafuti", 0,
                 u"Funafuti, Tuvalu lies off the plate model's present-day coastlines"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Where, SaysWhenTheModelDoesNotPlaceThePlate) {
    const drift::Model small = places_test::smallModel();
    const std::vector<Place> list = {
        {QStringLiteral("Westham"), QStringLiteral("West"), 5, 5, true, false}};
    const PlaceIndex index(list);
    EXPECT_EQ(where(small, index, u"Westham", 50).line, QStringLiteral("5.00 30.00"));
    const WhereAnswer old = where(small, index, u"Westham", 150);
    EXPECT_EQ(old.error,
              QStringLiteral("The plate model does not place the land of Westham, West 150 "
                             "million years ago."));
}

} // namespace
