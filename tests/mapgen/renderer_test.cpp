// The renderer against a small model of its own.

#include "era_settings.h"
#include "lettering.h"
#include "renderer.h"

#include "drift/coastlines.h"
#include "drift/palette.h"
#include "drift/qt/io.h"
#include "drift/qt/projection.h"

#include <gtest/gtest.h>

using namespace mapgen;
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

// The renderer draws a feature only at ages up to its appearance age.
TEST(Renderer, LeavesOutFeaturesOlderThanTheirAppearance) {
    const RotationModel model = RotationModel::parse("701 0.0 90.0 0.0 0.0 000\n"
                                                     "701 300.0 90.0 0.0 0.0 000\n");
    std::vector<Feature> features = parseCoastlines(kTwoFeatures);
    features[0].plate = 701;
    features[0].fromAge = 50;
    const Lettering lettering(MAPGEN_DEFAULT_FONT_DIR);
    const EraRenderer renderer(model, features, lettering);
    EraSettings era;
    era.caption.push_back({"TEST", 14, 214});
    const QPoint square = qt::MapFrame{}.project(0, 5).toPoint();
    for (const double age : {0.0, 50.0, 65.0}) {
        era.age = age;
        const QRgb pixel = renderer.render(era).pixel(square) & 0xffffff;
        EXPECT_EQ(pixel, age <= 50 ? colour::kLand : colour::kSea) << age;
    }
}
