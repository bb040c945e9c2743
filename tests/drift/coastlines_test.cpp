#include "drift/coastlines.h"
#include "drift/qt/io.h"

#include <gtest/gtest.h>

using namespace drift;

namespace {

const char* const kTwoFeatures = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"PLATEID1":701,"NAME":"Square","FROMAGE":600.0},
 "geometry":{"type":"Polygon","coordinates":[[[-10,-10],[10,-10],[10,10],[-10,10],[-10,-10]]]}},
{"type":"Feature","properties":{"PLATEID1":702,"NAME":"Two islands","FROMAGE":20},
 "geometry":{"type":"MultiPolygon","coordinates":[
   [[[40,40],[50,40],[50,50],[40,50],[40,40]]],
   [[[60,-40],[70,-40],[70,-30],[60,-30],[60,-40]],[[62,-38],[62,-32],[68,-32],[68,-38],[62,-38]]]]}}
]})";

} // namespace

TEST(Coastlines, ReadsPolygonsMultiPolygonsAndTheirProperties) {
    const std::vector<Feature> features = parseCoastlines(kTwoFeatures);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].plate, 701);
    EXPECT_EQ(features[0].name, "Square");
    ASSERT_EQ(features[0].polygons.size(), 1u);
    EXPECT_EQ(features[0].polygons[0].rings[0].size(), 5u);
    EXPECT_EQ(features[1].plate, 702);
    EXPECT_DOUBLE_EQ(features[1].fromAge, 20);
    ASSERT_EQ(features[1].polygons.size(), 2u);
    EXPECT_EQ(features[1].polygons[1].rings.size(), 2u); // with its lake
}

TEST(Coastlines, AFeatureExistsOnlyFromItsAppearanceAgeOn) {
    Feature f;
    f.fromAge = 20;
    struct Case {
        double age;
        bool exists;
    };
    for (const Case c :
         {Case{0, true}, Case{19.9, true}, Case{20, true}, Case{20.1, false}, Case{225, false}})
        EXPECT_EQ(f.existsAt(c.age), c.exists) << c.age;
}

TEST(Coastlines, RejectsWhatIsNotAPlateTaggedFeatureCollection) {
    const char* const bad[] = {
        "not json",
        R"({"type":"Feature"})",
        R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"x"},
            "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]}}]})",
        R"({"type":"FeatureCollection","features":[{"type":"Feature",
            "properties":{"PLATEID1":1,"FROMAGE":5},
            "geometry":{"type":"LineString","coordinates":[[0,0],[1,1]]}}]})",
        R"({"type":"FeatureCollection","features":[{"type":"Feature",
            "properties":{"PLATEID1":1,"FROMAGE":5},
            "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[0,0]]]}}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(parseCoastlines(text), std::runtime_error) << text;
}

TEST(Coastlines, AFeatureWithoutAnAppearanceAgeHasAlwaysExisted) {
    // The conversion leaves FROMAGE out for "distant past".
    const std::vector<Feature> features = parseCoastlines(
        R"({"type":"FeatureCollection","features":[{"type":"Feature",
            "properties":{"PLATEID1":8013,"NAME":"Rocky Cape"},
            "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]}}]})");
    ASSERT_EQ(features.size(), 1u);
    EXPECT_TRUE(features[0].existsAt(4000));
    EXPECT_THROW(parseCoastlines(R"({"type":"FeatureCollection","features":[{"type":"Feature",
            "properties":{"PLATEID1":1,"FROMAGE":"old"},
            "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]}}]})"),
                 std::runtime_error);
}
