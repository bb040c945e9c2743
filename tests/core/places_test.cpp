// The places through the core's plain API: the list read from its bytes, the search with its
// folding and abbreviations, where a place was at an age, and pins' tracks.
#include "CoreData.h"

#include "atlas/pins.h"
#include "atlas/places.h"
#include "atlas/search.h"
#include "atlas/where.h"

#include "drift/model.h"
#include "drift/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace atlas;

namespace {

const PlaceIndex& builtIn() {
    static const PlaceIndex index(parsePlaces(core_test::sourceFile("src/places/places.tsv")));
    return index;
}

std::string nameOf(const PlaceIndex& index, int i) {
    return index.places()[std::size_t(i)].name;
}

TEST(PlaceList, ReadsEveryPlaceWithItsNamesInOtherLanguages) {
    const std::vector<Place>& places = builtIn().places();
    EXPECT_EQ(places.size(), 601u);
    const auto munich = std::find_if(places.begin(), places.end(),
                                     [](const Place& p) { return p.name == "Munich"; });
    ASSERT_NE(munich, places.end());
    EXPECT_EQ(munich->nameIn("de"), "München");
    EXPECT_EQ(munich->countryIn("es"), "Alemania");
    EXPECT_EQ(munich->nameIn("fr"), "Munich") << "a language the list lacks gives the English";
    EXPECT_NEAR(munich->lat, 48.13, 0.01);
}

TEST(PlaceList, RefusesADamagedLineNamingIt) {
    const std::string heading = "# name\tcountry\tlatitude\tlongitude\tkind\tsource\n";
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"Oslo\tNorway\t59.9\t10.7\tcapital\n", "line 2: 5 fields where 6 are expected"},
        {"Oslo\tNorway\t95\t10.7\tcapital\ttzdata\n", "latitude '95' is not a number"},
        {"Oslo\tNorway\t59,9\t10.7\tcapital\ttzdata\n", "latitude '59,9'"},
        {"Oslo\tNorway\t59.9\t10.7\ttown\ttzdata\n", "kind 'town'"},
        {"Oslo\tNorway\t59.9\t10.7\tcity\tguess\n", "source 'guess'"},
        {"\tNorway\t59.9\t10.7\tcity\ttzdata\n", "needs a name and a country"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            (void)parsePlaces(heading + c.line);
            ADD_FAILURE() << "read";
        } catch (const PlaceListError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW((void)parsePlaces("# name\tcountry\tlatitude\tlongitude\tkind\tsource\tname:de\n"),
                 PlaceListError);
}

TEST(Folding, DropsAccentsCasePunctuationAndExtraSpace) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zürich", "zurich"},
        {"ZURICH", "zurich"},
        {"Zu\u0308rich", "zurich"}, // the mark as a character of its own
        {"São Paulo", "sao paulo"},
        {"Chișinău", "chisinau"},
        {"Wrocław", "wroclaw"},
        {"Tórshavn Ø", "torshavn o"},
        {"Straße", "strasse"},
        {"ÆRØ", "aero"},
        {"St. John's", "st johns"},
        {"Nukuʻalofa", "nukualofa"},
        {"  Port \t  of\u00A0Spain ", "port of spain"},
        {"Port-au-Prince", "port-au-prince"},
        {"Αθήνα", "αθηνα"},
        {"МОСКВА", "москва"},
        {"\xff"
         "a",
         "\xef\xbf\xbd"
         "a"}, // a byte that is no UTF-8 stands for U+FFFD
        {"", ""},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(foldForSearch(text), folded) << text;
    // Long text is cut, however many marks it carries.
    std::string heavy = "a";
    for (int i = 0; i < 100000; ++i)
        heavy += "\u0301";
    EXPECT_EQ(foldForSearch(heavy), "a");
    EXPECT_EQ(foldForSearch(std::string(500, 'x')).size(), kMaxNameLength);
}

TEST(Search, FindsAPlaceByAnyOfItsNamesAccentsAndAbbreviationsAside) {
    const struct {
        const char* query;
        const char* first;
    } cases[] = {
        {"zurich", "Zürich"},
        {"ZURICH", "Zürich"},
        {"koln", "Köln"},
        {"Munchen", "Munich"},
        {"Múnich", "Munich"},
        {"sao pa", "São Paulo"},
        {"berl", "Berlin"},
        {"york", "New York"},
        {"germany", "Berlin"},
        {"Deutschland", "Berlin"},
        {"St Petersburg", "Saint Petersburg"},
        {"St. Petersb", "Saint Petersburg"},
        {"saint louis", "St. Louis"},
        {"sto", "Stockholm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const std::vector<int> found = builtIn().find(c.query, 5);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(nameOf(builtIn(), found.front()), c.first);
        EXPECT_LE(found.size(), 5u);
    }
    EXPECT_TRUE(builtIn().find("atlantis", 5).empty());
    EXPECT_TRUE(builtIn().find(" '. ", 5).empty());
    EXPECT_TRUE(builtIn().find("york", 0).empty());
}

TEST(Search, NamesAPlaceExactlyAndOffersTheClosestForATypo) {
    for (const char* name : {"St Petersburg", "saint petersburg", "ST. PETERSBURG"}) {
        const std::vector<int> found = builtIn().named(name);
        ASSERT_EQ(found.size(), 1u) << name;
        EXPECT_EQ(nameOf(builtIn(), found.front()), "Saint Petersburg");
    }
    EXPECT_TRUE(builtIn().named("Petersburg").empty()) << "a part of a name is not the name";
    EXPECT_EQ(builtIn().named("Kingston").size(), 2u);

    const std::vector<int> close = closestPlaces(builtIn(), "Lodnon", 3);
    ASSERT_FALSE(close.empty());
    EXPECT_EQ(nameOf(builtIn(), close.front()), "London");
    EXPECT_TRUE(closestPlaces(builtIn(), "Qqqqqqqqqq", 3).empty());

    const Place& paris = builtIn().places()[std::size_t(builtIn().named("Paris").front())];
    EXPECT_TRUE(inCountry(paris, "Frankreich"));
    EXPECT_TRUE(inCountry(paris, "FRANCIA"));
    EXPECT_FALSE(inCountry(paris, "Germany"));
}

// The built-in model's rotations with two small pieces of its land: a square about London on
// Great Britain's plate and one about São Paulo on South America's, both there since 600 Ma.
drift::Model londonModel() {
    const drift::RotationModel rotations =
        drift::RotationModel::parse(core_test::sourceFile(core_test::kMatthewsRotations));
    drift::Feature britain;
    britain.plate = 315;
    britain.fromAge = 600;
    britain.polygons.push_back({{{{-6, 50}, {2, 50}, {2, 56}, {-6, 56}, {-6, 50}}}});
    drift::Feature brazil;
    brazil.plate = 201;
    brazil.fromAge = 600;
    brazil.polygons.push_back({{{{-50, -26}, {-44, -26}, {-44, -20}, {-50, -20}, {-50, -26}}}});
    return drift::Model(rotations, {britain, brazil});
}

TEST(Where, GivesWhereAPlaceWasAtAnAge) {
    const drift::Model model = londonModel();
    // The time-zone database puts London at 51°30'30" N, 0°07'31" W.
    const WhereAnswer now = where(model, builtIn(), "London", 0);
    ASSERT_TRUE(now.ok());
    EXPECT_EQ(now.line(), "51.51 -0.13");
    // At 200 Ma London was near 38.6 N, 13.0 E (as the desktop's check values have it).
    const WhereAnswer then = where(model, builtIn(), "  london ", 200);
    ASSERT_TRUE(then.ok());
    EXPECT_NEAR(then.at.lat, 38.6, 0.1);
    EXPECT_NEAR(then.at.lon, 13.0, 0.15);
    EXPECT_EQ(then.name, "london");
    EXPECT_EQ(nameOf(builtIn(), then.place), "London");

    const WhereAnswer saoPaulo = where(model, builtIn(), "SAO PAULO", 0);
    ASSERT_TRUE(saoPaulo.ok());
    EXPECT_EQ(saoPaulo.line(), "-23.53 -46.62");
}

TEST(Where, SaysWhyItHasNoAnswer) {
    const drift::Model model = londonModel();
    using Status = WhereAnswer::Status;
    EXPECT_EQ(where(model, builtIn(), "London", -1).status, Status::BadAge);
    EXPECT_EQ(where(model, builtIn(), "London", 411).status, Status::BadAge);
    EXPECT_NE(where(model, builtIn(), "London", 420, 600).status, Status::BadAge)
        << "a model of a longer span answers further back";
    EXPECT_EQ(where(model, builtIn(), "Berlin", 0).status, Status::AtSea)
        << "the small model has no land at Berlin";

    const WhereAnswer unknown = where(model, builtIn(), "Lodnon", 0);
    EXPECT_EQ(unknown.status, Status::Unknown);
    ASSERT_FALSE(unknown.places.empty());
    EXPECT_EQ(nameOf(builtIn(), unknown.places.front()), "London");
    EXPECT_TRUE(unknown.line().empty());

    const WhereAnswer both = where(model, builtIn(), "Kingston", 0);
    EXPECT_EQ(both.status, Status::Ambiguous);
    EXPECT_EQ(both.places.size(), 2u);
    const WhereAnswer jamaica = where(model, builtIn(), "kingston, JAMAICA", 0);
    EXPECT_EQ(jamaica.status, Status::AtSea) << "found, though off the small model's land";
    EXPECT_EQ(jamaica.placeName, "kingston");
    EXPECT_EQ(where(model, builtIn(), "Kingston, Atlantis", 0).status, Status::Unknown);
}

TEST(Pins, TravelWithTheirPlateAndKeepTrackOfTheEras) {
    const drift::Model model = londonModel();
    const Pin london =
        Pin::at(model, builtIn().places()[std::size_t(builtIn().named("London")[0])]);
    EXPECT_EQ(london.label(), "London");
    ASSERT_TRUE(london.plate());
    EXPECT_EQ(*london.plate(), 315);
    EXPECT_EQ(london.landAge(), 600);

    const PinTrack track = london.track(model, 410);
    ASSERT_EQ(track.points.size(), 411u);
    EXPECT_EQ(track.points.front().age, 410);
    EXPECT_EQ(track.points.back().age, 0);
    EXPECT_NEAR(track.points.back().at.lat, 51.51, 0.01);
    ASSERT_EQ(track.eras.size(), std::size(kEraAges));
    for (const PinTrack::Era& era : track.eras)
        EXPECT_EQ(track.points[std::size_t(era.point)].age, era.age);

    // A town just off the coast goes with the land beside it and keeps its own point.
    const Pin coast = Pin::atPlace(model, {2.2, 53}, "Offshore");
    ASSERT_TRUE(coast.plate());
    EXPECT_NEAR(coast.presentDay().lon, 2.2, 1e-9);
    EXPECT_FALSE(Pin::at(model, drift::GeoPoint{2.2, 53}).plate()) << "not on the land itself";

    // Dropped on the map of 200 Ma where London then was, it finds London's land.
    const PinPosition then = london.positionAt(model, 200);
    ASSERT_EQ(then.status, PinStatus::Placed);
    const Pin dropped = Pin::droppedAt(model, then.at, 200);
    ASSERT_TRUE(dropped.plate());
    EXPECT_NEAR(dropped.presentDay().lat, 51.5083, 1e-6);
    EXPECT_FALSE(Pin::droppedAt(model, {100, -60}, 200).plate());
    EXPECT_EQ(Pin::at(model, drift::GeoPoint{100, -60}).positionAt(model, 0).status,
              PinStatus::AtSea);
}

TEST(Pins, WriteTheirPositionInWholeDegrees) {
    EXPECT_EQ(wholeLatitude(44.6).degrees, 45);
    EXPECT_EQ(wholeLatitude(44.6).way, WholeDegrees::North);
    EXPECT_EQ(wholeLatitude(-0.4).way, WholeDegrees::None);
    EXPECT_EQ(wholeLongitude(-20.2).way, WholeDegrees::West);
    EXPECT_EQ(wholeLongitude(-20.2).degrees, 20);
    EXPECT_EQ(wholeLongitude(179.8).way, WholeDegrees::None) << "the date line has no side";
    EXPECT_EQ(wholeLongitude(190).way, WholeDegrees::West);
}

} // namespace
