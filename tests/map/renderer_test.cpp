// The drawing routine: what it keeps between frames, the names it letters, the sharpness of its
// drawing on dense screens, and the globe.

#include "ModelFixture.h"

#include "map/MapRenderer.h"
#include "map/Viewport.h"

#include "drift/coastlines.h"
#include "drift/model.h"
#include "drift/palette.h"
#include "drift/qt/catalogue.h"
#include "drift/qt/projection.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace drift;
using map::MapRenderer;
using map::Viewpoint;

namespace {

const Viewpoint kMap{Viewpoint::Kind::Map, 25, 0};

// Share of pixels that differ by more than `tolerance` in any channel.
double differing(const QImage& a, const QImage& b, int tolerance = 24) {
    EXPECT_EQ(a.size(), b.size());
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > tolerance ||
                     std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                     std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return double(count) / (a.width() * a.height());
}

TEST(MapRenderer, KeepsWhatDoesNotChangeWithAgeAndRedoesOnlyTheLand) {
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    const QImage first = renderer.image({618, 500}, 1, 100, kMap);
    EXPECT_EQ(renderer.staticBuilds(), 1);
    EXPECT_EQ(renderer.landBuilds(), 1);

    const QImage second = renderer.image({618, 500}, 1, 101.5, kMap);
    EXPECT_EQ(renderer.staticBuilds(), 1) << "a new age at the same size reuses the layers";
    EXPECT_EQ(renderer.landBuilds(), 2);
    EXPECT_GT(differing(first, second, 0), 0.0) << "the land moved";

    const QImage again = renderer.image({618, 500}, 1, 101.5, kMap);
    EXPECT_EQ(renderer.landBuilds(), 2) << "the same age again is drawn from the kept land";
    EXPECT_EQ(differing(second, again, 0), 0.0);

    // The centre meridian moves the land, not the graticule.
    renderer.image({618, 500}, 1, 101.5, {Viewpoint::Kind::Map, 100, 0});
    EXPECT_EQ(renderer.staticBuilds(), 1);
    EXPECT_EQ(renderer.landBuilds(), 3);

    renderer.image({700, 500}, 1, 101.5, kMap);
    renderer.image({700, 500}, 2, 101.5, kMap);
    renderer.image({700, 500}, 2, 101.5, {Viewpoint::Kind::Globe, 0, 0});
    EXPECT_EQ(renderer.staticBuilds(), 4) << "size, pixel ratio and view each need their own";
}

TEST(MapRenderer, KeptLayersDrawTheSameAsAFreshRenderer) {
    MapRenderer warm;
    warm.setModel(&pictureModel());
    warm.image({618, 500}, 1, 30, kMap);
    MapRenderer cold;
    cold.setModel(&pictureModel());
    EXPECT_EQ(
        differing(warm.image({618, 500}, 1, 180, kMap), cold.image({618, 500}, 1, 180, kMap), 0),
        0.0);
}

TEST(MapRenderer, TheLastSizeAndModelKeepTheirPicturesAndDrawTheSame) {
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    MapRenderer fresh;
    fresh.setModel(&pictureModel());
    const QImage expected = fresh.image({618, 500}, 1, 150, kMap);

    renderer.image({618, 500}, 1, 150, kMap);
    renderer.image({700, 540}, 1, 150, kMap);
    const QImage back = renderer.image({618, 500}, 1, 150, kMap);
    EXPECT_EQ(renderer.staticBuilds(), 2) << "back to the size before: its pictures were kept";
    EXPECT_EQ(differing(back, expected, 0), 0.0);

    // Only the size in use and the one before are kept.
    renderer.image({640, 480}, 1, 150, kMap);
    renderer.image({700, 540}, 1, 150, kMap);
    EXPECT_EQ(renderer.staticBuilds(), 4);

    // Another model and back: the land made anew on the kept brush draws as a fresh renderer.
    renderer.setModel(nullptr);
    renderer.image({618, 500}, 1, 150, kMap);
    renderer.setModel(&pictureModel());
    EXPECT_EQ(differing(renderer.image({618, 500}, 1, 150, kMap), expected, 0), 0.0);
}

TEST(MapRenderer, TheModelBeforeKeepsItsLandAndNamesAndDrawsAsAFreshRenderer) {
    // Three models whose names and land differ: a model switched back to must letter its own,
    // not the other's kept over, and draw every pixel as a renderer that never saw another.
    const drift::Model* models[] = {&pictureModel(),
                                    drift::Catalogue::model(QStringLiteral("merdith2021")),
                                    drift::Catalogue::model(QStringLiteral("paleomap"))};
    for (const drift::Model* model : models)
        ASSERT_NE(model, nullptr);
    const QSize size(618, 500);
    struct Fresh {
        QImage image;
        QStringList names;
    };
    const auto fresh = [&](const drift::Model* model, double age, double ratio) {
        MapRenderer renderer;
        renderer.setModel(model);
        Fresh out{renderer.image(size, ratio, age, kMap), renderer.letteredNames()};
        EXPECT_FALSE(out.names.isEmpty());
        return out;
    };
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const Fresh expected[] = {fresh(models[0], 300, ratio), fresh(models[1], 300, ratio),
                                  fresh(models[2], 300, ratio)};
        EXPECT_NE(expected[0].names, expected[1].names);
        EXPECT_GT(differing(expected[1].image, expected[2].image, 0), 0.0);

        MapRenderer renderer;
        int builds = 0;
        // Which model is drawn next, and whether its land was kept (the model before).
        const std::pair<int, bool> steps[] = {{0, false}, {1, false}, {0, true}, {1, true},
                                              {2, false}, {1, true},  {0, false}};
        for (const auto& [index, kept] : steps) {
            SCOPED_TRACE(index);
            renderer.setModel(models[index]);
            const QImage drawn = renderer.image(size, ratio, 300, kMap);
            builds += kept ? 0 : 1;
            EXPECT_EQ(renderer.landBuilds(), builds);
            EXPECT_EQ(renderer.letteredNames(), expected[index].names);
            EXPECT_EQ(differing(drawn, expected[index].image, 0), 0.0);
        }
        // At another age the kept model's land and names are placed there afresh.
        renderer.setModel(models[2]);
        const Fresh later = fresh(models[2], 320, ratio);
        const QImage drawn = renderer.image(size, ratio, 320, kMap);
        EXPECT_EQ(renderer.letteredNames(), later.names);
        EXPECT_EQ(differing(drawn, later.image, 0), 0.0);
    }
}

TEST(MapRenderer, NamesApplyToTheirAges) {
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    struct Case {
        double age;
        QStringList shown, hidden;
    };
    const Case cases[] = {
        {0,
         {"NORTH AMERICA", "SOUTH AMERICA", "AFRICA", "ASIA", "INDIA", "AUSTRALIA", "ANTARCTICA"},
         {"PANGAEA", "LAURASIA", "GONDWANALAND", "TETHYS SEA"}},
        {65, {"AFRICA", "INDIA", "TETHYS SEA"}, {"PANGAEA", "LAURASIA"}},
        {135, {"LAURASIA", "GONDWANALAND", "TETHYS SEA"}, {"AFRICA", "PANGAEA"}},
        {200, {"LAURASIA", "GONDWANALAND", "TETHYS SEA"}, {"PANGAEA", "AFRICA"}},
        {225, {"PANGAEA", "TETHYS SEA"}, {"LAURASIA", "GONDWANALAND", "ASIA"}},
        {380, {}, {"PANGAEA", "TETHYS SEA", "AFRICA"}},
    };
    for (const Case& c : cases) {
        renderer.image({309, 250}, 1, c.age, kMap);
        const QStringList names = renderer.letteredNames();
        for (const QString& name : c.shown)
            EXPECT_TRUE(names.contains(name)) << name.toStdString() << " at " << c.age;
        for (const QString& name : c.hidden)
            EXPECT_FALSE(names.contains(name)) << name.toStdString() << " at " << c.age;
    }
}

TEST(MapRenderer, TheWholeWorldMapShowsWhatThePicturesFrameCutsOff) {
    // At 410 Ma about a centre of 60 degrees, Laurussia lies beyond the pictures' cut side; the
    // whole-world map letters it. At the default centre, New Zealand's land shows on it.
    MapRenderer renderer;
    renderer.setModel(&drift::Model::builtIn());
    const QSize size(1000, 500);
    renderer.image(size, 1, 410, {Viewpoint::Kind::Map, 60, 0, Viewpoint::Fit::Outline});
    EXPECT_FALSE(renderer.namesInView().contains(QStringLiteral("LAURUSSIA")));
    const Viewpoint world{Viewpoint::Kind::World, 60, 0, Viewpoint::Fit::Outline};
    renderer.image(size, 1, 410, world);
    EXPECT_TRUE(renderer.letteredNames().contains(QStringLiteral("LAURUSSIA")));

    // Inland Australia and New Zealand's North Island, about a centre of -30 degrees, where the
    // pictures' frame cuts off Australia, and about the default centre.
    const QRectF target(0, 0, size.width(), size.height());
    renderer.setLayers(MapRenderer::Coastlines); // no names over the land
    for (const double centre : {-30.0, 25.0}) {
        SCOPED_TRACE(centre);
        const Viewpoint whole{Viewpoint::Kind::World, centre, 0, Viewpoint::Fit::Outline};
        const QImage today = renderer.image(size, 1, 0, whole);
        const map::Viewport viewport(target, whole);
        for (const GeoPoint inland : {GeoPoint{134, -25}, GeoPoint{175.6, -39.2}}) {
            const QPointF at = *viewport.project(inland);
            EXPECT_EQ(today.pixel(at.toPoint()) & 0xffffff, colour::kLand) << inland.lon;
        }
    }
    EXPECT_FALSE(map::Viewport(target, {Viewpoint::Kind::Map, -30, 0}).project({134, -25}))
        << "the pictures' frame cuts it off";
}

TEST(MapRenderer, NamesAreInkedWhereTheirPlateIs) {
    // Pangaea's name sits on Africa's plate: lettered, the map gains dark ink near where the
    // plate carries its anchor; without names it has none there.
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    const QImage named = renderer.image({309, 250}, 1, 225, kMap);
    renderer.setLayers(MapRenderer::Graticule);
    const QImage plain = renderer.image({309, 250}, 1, 225, kMap);
    int inked = 0;
    for (int y = 0; y < named.height(); ++y)
        for (int x = 0; x < named.width(); ++x)
            inked += qGray(named.pixel(x, y)) < 90 && qGray(plain.pixel(x, y)) > 150;
    EXPECT_GT(inked, 40);
}

TEST(MapRenderer, NameWhosePlateIsNotPlacedIsNotLettered) {
    // A model that places Africa only back to 100 Ma.
    const std::vector<RotationRow> rows = {{701, 0, 90, 0, 0, 0}, {701, 100, 90, 0, 10, 0}};
    Feature africa;
    africa.plate = 701;
    africa.fromAge = 600;
    africa.polygons.push_back({{{{10, 0}, {30, 0}, {30, 20}, {10, 20}, {10, 0}}}});
    const Model model(RotationModel::fromRows(rows), {africa});

    MapRenderer renderer;
    renderer.setModel(&model);
    renderer.image({309, 250}, 1, 50, kMap);
    EXPECT_TRUE(renderer.letteredNames().contains("AFRICA"));
    renderer.image({309, 250}, 1, 110, kMap);
    EXPECT_FALSE(renderer.letteredNames().contains("AFRICA"))
        << "the name still applies at 110 Ma, but its plate is not placed";
}

TEST(MapRenderer, DrawsAtTwoDevicePixelsPerPixelAsSharplyAsAtTwiceTheSize) {
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    const QImage dense = renderer.image({309, 250}, 2, 0, kMap);
    ASSERT_EQ(dense.size(), QSize(618, 500));
    const QImage large = renderer.image({618, 500}, 1, 0, kMap);
    const QImage upscaled = renderer.image({309, 250}, 1, 0, kMap).scaled(618, 500);
    const double denseVsLarge = differing(dense, large);
    const double upscaledVsLarge = differing(upscaled, large);
    EXPECT_LT(denseVsLarge, 0.01);
    EXPECT_GT(upscaledVsLarge, 5 * denseVsLarge) << "a picture blown up is not as sharp";
}

TEST(MapRenderer, NoModelDrawsOnlyTheSurround) {
    MapRenderer renderer;
    const QImage image = renderer.image({200, 150}, 1, 0, kMap);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xffffff, colour::kSurround);
}

TEST(MapRenderer, LandLiesWhereTheProjectionPutsIt) {
    // Present-day points on land and at sea, in both views (on the map where they fall between
    // its cut edges).
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    renderer.setLayers(0);
    struct Case {
        GeoPoint at;
        bool land;
    };
    const Case cases[] = {
        {{20, 5}, true},      // Africa
        {{-30, 0}, false},    // the Atlantic
        {{100, 60}, true},    // Siberia
        {{-140, 0}, false},   // the Pacific
        {{-150, 64}, true},   // Alaska
        {{-100, 40}, true},   // North America
        {{-155, -20}, false}, // the South Pacific
        {{135, -25}, true},   // Australia
        {{0, -85}, true},     // Antarctica, near the pole
        {{0, 85}, false},     // the Arctic Ocean
    };
    const QRectF target(0, 0, 618, 500);
    const QImage map = renderer.image({618, 500}, 1, 0, kMap);
    const drift::qt::MapFrame frame = MapRenderer::mapFrameFor(target);
    int onMap = 0;
    for (const Case& c : cases) {
        const QPointF p = frame.project(c.at.lon - kMap.centreLon, c.at.lat);
        if (frame.contains(p)) {
            ++onMap;
            const QRgb pixel = map.pixel(int(p.x()), int(p.y())) & 0xffffff;
            EXPECT_EQ(pixel, c.land ? colour::kLand : colour::kSea)
                << "map at " << c.at.lon << ", " << c.at.lat;
        }

        const Viewpoint facing{Viewpoint::Kind::Globe, c.at.lon, c.at.lat};
        const QImage globe = renderer.image({300, 300}, 1, 0, facing);
        const QPointF middle = MapRenderer::globeFor(QRectF(0, 0, 300, 300), facing).middle();
        EXPECT_EQ(globe.pixel(int(middle.x()), int(middle.y())) & 0xffffff,
                  c.land ? colour::kLand : colour::kSea)
            << "globe facing " << c.at.lon << ", " << c.at.lat;
    }
    EXPECT_GE(onMap, 6);
}

TEST(MapRenderer, DrawsOnVectorDevicesToo) {
    // A painter with a rotation cannot take the kept layers: the routine draws every part as
    // vectors and the result still shows land and sea.
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    QImage image(500, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(250, 250);
        painter.rotate(90);
        painter.translate(-250, -250);
        renderer.paint(painter, QRectF(0, 0, 500, 500), 0, kMap);
    }
    EXPECT_EQ(renderer.staticBuilds(), 0);
    int land = 0, sea = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xffffff;
            land += c == colour::kLand;
            sea += c == colour::kSea;
        }
    EXPECT_GT(land, 10000);
    EXPECT_GT(sea, 3 * land / 2);
}

} // namespace
