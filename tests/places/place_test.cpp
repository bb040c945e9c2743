#include "fixture.h"

#include "drift/model.h"
#include "places/pin.h"
#include "places/place.h"
#include "places/placeindex.h"

#include <gtest/gtest.h>

#include <QSet>

#include <map>

using namespace places;

namespace {

struct BadList {
    const char* name;
    const char* text;
};

class ParsePlaces : public testing::TestWithParam<BadList> {};

TEST_P(ParsePlaces, RejectsABadLineNamingIt) {
    const QByteArray text =
        QByteArray("# a comment\nOslo\tNorway\t59.91\t10.75\tcapital\ttzdata\n") + GetParam().text;
    try {
        parsePlaces(text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const PlaceListError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParsePlaces,
    testing::Values(BadList{"TooFewFields", "Oslo\tNorway\t59.91\t10.75\tcapital\n"},
                    BadList{"TooManyFields", "Oslo\tNorway\t59.91\t10.75\tcity\tadded\tx\n"},
                    BadList{"LatitudeNotANumber", "Oslo\tNorway\tnorth\t10.75\tcity\tadded\n"},
                    BadList{"LatitudeBeyondThePole", "Oslo\tNorway\t90.5\t10.75\tcity\tadded\n"},
                    BadList{"LongitudeOutOfRange", "Oslo\tNorway\t59.91\t-181\tcity\tadded\n"},
                    BadList{"NotFinite", "Oslo\tNorway\tnan\t10.75\tcity\tadded\n"},
                    BadList{"NoName", "\tNorway\t59.91\t10.75\tcity\tadded\n"},
                    BadList{"UnknownKind", "Oslo\tNorway\t59.91\t10.75\ttown\tadded\n"},
                    BadList{"UnknownSource", "Oslo\tNorway\t59.91\t10.75\tcity\tweb\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParsePlaces, ReadsEveryField) {
    const auto list = parsePlaces("# name\tcountry\n"
                                  "Zürich\tSwitzerland\t47.3833\t8.5333\tcity\ttzdata\n"
                                  "\n"
                                  "Canberra\tAustralia\t-35.28\t149.13\tcapital\tadded\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, QStringLiteral("Zürich"));
    EXPECT_EQ(list[0].country, QStringLiteral("Switzerland"));
    EXPECT_DOUBLE_EQ(list[0].lat, 47.3833);
    EXPECT_DOUBLE_EQ(list[0].lon, 8.5333);
    EXPECT_FALSE(list[0].capital);
    EXPECT_TRUE(list[0].fromTzdata);
    EXPECT_TRUE(list[1].capital);
    EXPECT_FALSE(list[1].fromTzdata);
}

TEST(BuiltInPlaces, NoNameTwiceInOneCountry) {
    QSet<QString> seen;
    for (const Place& p : builtInPlaces()) {
        const QString key = foldForSearch(p.name) + u'|' + p.country;
        EXPECT_FALSE(seen.contains(key)) << qPrintable(p.name) << ", " << qPrintable(p.country);
        seen.insert(key);
    }
}

TEST(BuiltInPlaces, HoldsTheWellKnownPlacesWithBothSources) {
    const PlaceIndex& index = PlaceIndex::builtIn();
    // A coordinate of 0, 0 would be a row filled in wrongly: that point is in the Gulf of Guinea.
    for (const Place& p : builtInPlaces())
        EXPECT_FALSE(p.lat == 0 && p.lon == 0) << qPrintable(p.name);
    struct Known {
        const char16_t* name;
        double lat, lon;
        bool capital, fromTzdata;
    };
    const Known known[] = {
        {u"São Paulo", -23.53, -46.62, false, true}, {u"New York", 40.71, -74.01, false, true},
        {u"Berlin", 52.50, 13.37, true, true},       {u"Canberra", -35.28, 149.13, true, false},
        {u"Köln", 50.94, 6.96, false, false},        {u"Zürich", 47.38, 8.53, false, true},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(QString::fromUtf16(k.name).toStdString());
        const auto found = index.named(QStringView(k.name));
        ASSERT_EQ(found.size(), 1u);
        const Place& p = builtInPlaces()[std::size_t(found[0])];
        EXPECT_EQ(p.name, QString::fromUtf16(k.name));
        EXPECT_NEAR(p.lat, k.lat, 0.02);
        EXPECT_NEAR(p.lon, k.lon, 0.02);
        EXPECT_EQ(p.capital, k.capital);
        EXPECT_EQ(p.fromTzdata, k.fromTzdata);
    }
}

// Capitals on islands smaller than the smallest coastline polygon of the model (100 km²), or on
// atolls and keys its simplified outlines leave out: they are on no plate.
const std::map<QString, const char*> kCapitalsOffTheCoastlines = {
    {QStringLiteral("Nassau"), "New Providence, 207 km², outline simplified away"},
    {QStringLiteral("South Tarawa"), "an atoll"},
    {QStringLiteral("Malé"), "an island of 8 km²"},
    {QStringLiteral("Majuro"), "an atoll"},
    {QStringLiteral("Yaren"), "Nauru, 21 km²"},
    {QStringLiteral("Funafuti"), "an atoll"},
};

TEST(BuiltInPlaces, EveryCapitalIsOnAPlateButTheListedIslands) {
    const drift::Model& model = drift::Model::builtIn();
    for (const Place& p : builtInPlaces()) {
        if (!p.capital)
            continue;
        const bool onPlate = Pin::at(model, p).plate().has_value();
        EXPECT_EQ(onPlate, !kCapitalsOffTheCoastlines.contains(p.name))
            << qPrintable(p.name) << " (" << qPrintable(p.country) << ") " << p.lat << ", "
            << p.lon;
    }
}

} // namespace
