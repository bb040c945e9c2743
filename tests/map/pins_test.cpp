// Pins over the live map: where they are drawn and their tracks.

#include "map/MapRenderer.h"
#include "map/PinLayer.h"

#include "LondonFixture.h"

#include "drift/model.h"
#include "drift/palette.h"
#include "places/pin.h"
#include "places/place.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

using drift::GeoPoint;
using map::MapRenderer;
using map::Viewpoint;

using namespace pinfixture;

namespace {

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

const QRectF kTarget(0, 0, 618, 500);

TEST(PinLayer, APinIsDrawnWhereTheMapPutsItsPlaceAtThatAge) {
    const places::Pin pin = london();
    // The map's own projection, straight: longitudes about the centre meridian.
    const drift::qt::MapFrame frame = MapRenderer::mapFrameFor(kTarget);
    const QPointF expected = frame.project(kLondon200.lon - 25, kLondon200.lat);
    const map::PinGeometry g =
        map::pinGeometry(kTarget, {Viewpoint::Kind::Map, 25, 0}, 200, model(), {&pin, 1});
    ASSERT_EQ(g.markers.size(), 1u);
    EXPECT_EQ(g.markers[0].name, QStringLiteral("London"));
    EXPECT_LT(distance(g.markers[0].at, expected), 0.5);
    EXPECT_TRUE(g.tracks.empty()) << "no track unless asked for";

    // Pangaea's land lies under the marker in the renderer's own picture, in every view: the
    // pins turn longitudes as the land does.
    MapRenderer renderer;
    renderer.setModel(&model());
    for (const Viewpoint& view : kViews) {
        SCOPED_TRACE(testing::Message() << "centre " << view.centreLon << " globe "
                                        << (view.kind == Viewpoint::Kind::Globe));
        const auto marker = map::pinGeometry(kTarget, view, 200, model(), {&pin, 1}).markers;
        ASSERT_EQ(marker.size(), 1u);
        const QImage map = renderer.image(kTarget.size().toSize(), 1, 200, view);
        // Land, to within a few levels: in one view the marker falls a pixel from a coast,
        // whose edge just reaches into the pixel.
        const QColor under = map.pixelColor(marker[0].at.toPoint());
        const QColor land = QColor::fromRgb(drift::colour::kLand);
        EXPECT_LE(std::abs(under.red() - land.red()) + std::abs(under.green() - land.green()) +
                      std::abs(under.blue() - land.blue()),
                  8)
            << qPrintable(under.name());
        // And the marker is drawn there, over the map.
        QImage pinned = map.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&pinned);
        map::drawPins(painter, kTarget, view, 200, model(), {&pin, 1});
        painter.end();
        const QColor c = pinned.pixelColor(marker[0].at.toPoint());
        EXPECT_GT(c.red(), 150);
        EXPECT_LT(c.green(), 90);
    }
}

TEST(PinLayer, PinsNotPlacedOrOnTheFarSideAreNotDrawn) {
    const places::Pin pin = london();
    const places::PinTrack track = pin.track(model());
    ASSERT_FALSE(track.points.empty());
    const double tooOld = track.points.front().age + 1;
    ASSERT_NE(pin.positionAt(model(), tooOld).status, places::PinStatus::Placed);
    const places::Pin atSea = places::Pin::at(model(), {-150, 0}, QStringLiteral("Pacific"));
    ASSERT_FALSE(atSea.plate());
    struct Case {
        const char* what;
        Viewpoint view;
        double age;
        const places::Pin* pin;
    } cases[] = {
        {"older than its plate's place in the model", {Viewpoint::Kind::Map, 25, 0}, tooOld, &pin},
        {"on the far side of the globe", {Viewpoint::Kind::Globe, -160, -20}, 0, &pin},
        {"at sea", {Viewpoint::Kind::Map, 25, 0}, 0, &atSea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(map::pinGeometry(kTarget, c.view, c.age, model(), {c.pin, 1}).markers.empty());
    }
}

TEST(PinLayer, TracksMarkTheEras) {
    const places::Pin pin = london();
    map::PinOptions options;
    options.tracks = {true};
    const Viewpoint view{Viewpoint::Kind::Map, 25, 0};
    const map::PinGeometry g = map::pinGeometry(kTarget, view, 100, model(), {&pin, 1}, options);
    ASSERT_EQ(g.tracks.size(), 1u);
    const auto& track = g.tracks[0];
    // The eras, and the track's oldest end.
    const double oldest = pin.track(model()).points.front().age;
    ASSERT_GT(oldest, 225);
    const double eras[] = {0, 65, 135, 200, 225, oldest};
    ASSERT_EQ(track.eras.size(), std::size(eras));
    for (std::size_t i = 0; i < std::size(eras); ++i) {
        EXPECT_EQ(track.eras[i].age, eras[i]);
        const places::PinPosition then = pin.positionAt(model(), eras[i]);
        ASSERT_EQ(then.status, places::PinStatus::Placed);
        const auto expected = map::projectOnView(kTarget, view, then.at);
        ASSERT_TRUE(expected);
        EXPECT_LT(distance(track.eras[i].at, *expected), 1e-9);
    }
    ASSERT_EQ(track.pieces.size(), 1u);
    // From the oldest position to today's, through every million years.
    EXPECT_EQ(track.pieces[0].size(), qsizetype(pin.track(model()).points.size()));
    const auto today = map::projectOnView(kTarget, view, kLondon);
    EXPECT_LT(distance(track.pieces[0].back(), *today), 1e-9);
}

TEST(PinLayer, TracksBreakWhereTheyRunOffTheMapsEdge) {
    // Svalbard moves across many degrees of longitude near the pole, where the map's arched
    // edge is in view on both sides.
    const places::Pin pin = places::Pin::at(model(), {15.6, 78.2}, QStringLiteral("Svalbard"));
    ASSERT_TRUE(pin.plate());
    const places::PinTrack whole = pin.track(model());
    ASSERT_GT(whole.points.size(), 60u);
    map::PinOptions options;
    options.allTracks = true;
    // The map's edge through where the pin was 30 million years ago.
    const GeoPoint then = whole.points[whole.points.size() - 31].at;
    ASSERT_GT(then.lat, 60);
    const Viewpoint seam{Viewpoint::Kind::Map, then.lon + 180, 0};
    for (const Viewpoint& view : {kViews[0], seam}) {
        SCOPED_TRACE(view.centreLon);
        const auto g = map::pinGeometry(kTarget, view, 0, model(), {&pin, 1}, options);
        ASSERT_EQ(g.tracks.size(), 1u);
        const auto& pieces = g.tracks[0].pieces;
        double longest = 0;
        for (const QPolygonF& piece : pieces)
            for (qsizetype i = 1; i < piece.size(); ++i)
                longest = std::max(longest, distance(piece[i - 1], piece[i]));
        EXPECT_LT(longest, 0.05 * kTarget.width()) << "no step jumps across the map";
        if (view == seam)
            EXPECT_GE(pieces.size(), 2u);
        else
            EXPECT_EQ(pieces.size(), 1u);
    }
}

TEST(PinLayer, TheSameInputDrawsTheSamePicture) {
    const places::Pin pins[] = {london(),
                                places::Pin::at(model(), {13.4, 52.52}, QStringLiteral("Berlin"))};
    map::PinOptions options;
    options.tracks = {false, true};
    const auto draw = [&] {
        QImage image(618, 500, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        map::drawPins(painter, kTarget, {Viewpoint::Kind::Map, 25, 0}, 150, model(), pins, options);
        return image;
    };
    const QImage first = draw();
    EXPECT_EQ(first, draw());
    QImage blank(first.size(), first.format());
    blank.fill(Qt::white);
    EXPECT_NE(first, blank);
}

TEST(PinLayer, TheRenderersPinsAreDrawnWhereItsFrameLaysTheLand) {
    // A rectangle off the pixel grid: the frame goes onto whole pixels, and the pins go where
    // its own viewport lays the land, as drawPins draws them over that frame. The map's names
    // are left out, so that the pins' lettering has the map to itself as drawPins gives it.
    const QRectF target(0.5, 10.25, 600.5, 470.75);
    const places::Pin pins[] = {london(),
                                places::Pin::at(model(), {13.4, 52.52}, QStringLiteral("Berlin"))};
    map::PinOptions options;
    options.tracks = {true, false};
    for (const Viewpoint& view : kViews) {
        SCOPED_TRACE(int(view.kind) * 1000 + int(view.centreLon));
        const auto picture = [&](bool byLayer) {
            QImage image(618, 500, QImage::Format_RGB32);
            image.fill(Qt::white);
            MapRenderer renderer;
            renderer.setModel(&model());
            renderer.setLayers(MapRenderer::Graticule | MapRenderer::Coastlines);
            if (byLayer)
                renderer.pins().setPins({std::begin(pins), std::end(pins)}, options);
            QPainter painter(&image);
            renderer.paint(painter, target, 150, view);
            if (!byLayer)
                map::drawPins(painter, QRectF(target.toAlignedRect()), view, 150, model(), pins,
                              options);
            return image;
        };
        EXPECT_EQ(picture(true), picture(false));
    }
}

TEST(PinLayer, PointsUnderTheMapAreFoundBackInEveryView) {
    const GeoPoint points[] = {{0, 0}, {13, 38.6}, {-120, -45}, {150, 70}, {-60, 10}};
    for (const Viewpoint& view : kViews)
        for (const GeoPoint p : points) {
            SCOPED_TRACE(testing::Message() << view.centreLon << " " << p.lon << "," << p.lat);
            const auto at = map::projectOnView(kTarget, view, p);
            if (!at)
                continue;
            const auto back = map::unprojectOnView(kTarget, view, *at);
            ASSERT_TRUE(back);
            EXPECT_LT(arcDegrees(*back, p), 1e-5);
        }
    // Off the map: beside the cut edges, above the poles, outside the disc.
    EXPECT_FALSE(map::unprojectOnView(kTarget, kViews[0], {3, 250}));
    EXPECT_FALSE(map::unprojectOnView(kTarget, kViews[0], {309, 1}));
    EXPECT_FALSE(map::unprojectOnView(kTarget, kViews[3], {2, 2}));
}

TEST(PinLayer, TheWholeWorldMapDrawsEveryPinThePicturesMapCutsOff) {
    // Far-east pins the pictures' frame cuts off at some centres, and London and Moscow on
    // Laurussia at 410 Ma, which the frame loses about a centre of 60 degrees.
    struct Place {
        const char* name;
        GeoPoint at;
    };
    const Place east[] = {
        {"Sydney", {151.22, -33.87}}, {"Tokyo", {139.74, 35.65}}, {"Wellington", {174.78, -41.29}}};
    const Place laurussia[] = {{"London", {-0.13, 51.51}}, {"Moscow", {37.62, 55.76}}};
    struct Case {
        std::span<const Place> places;
        double age, centre;
        bool cutOff; // by the pictures' frame
    } cases[] = {{east, 0, -30, true}, {east, 0, 25, false}, {laurussia, 410, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << " Ma, centre " << c.centre);
        std::vector<places::Pin> pins;
        // As the explorer pins them: a town on the coast goes with the nearest land.
        for (const Place& place : c.places)
            pins.push_back(places::Pin::at(
                model(),
                places::Place{QString::fromLatin1(place.name), {}, place.at.lat, place.at.lon}));
        for (const places::Pin& pin : pins)
            ASSERT_TRUE(pin.plate()) << pin.label().toStdString();
        const map::PinGeometry pictures =
            map::pinGeometry(kTarget, {Viewpoint::Kind::Map, c.centre, 0}, c.age, model(), pins);
        if (c.cutOff) {
            EXPECT_LT(pictures.markers.size(), pins.size()) << "the pictures' frame cuts one off";
        }
        EXPECT_EQ(pictures.markers.size() + pictures.outOfView.size(), pins.size())
            << "a pin cut off is said to be out of view";
        const Viewpoint world{Viewpoint::Kind::World, c.centre, 0, Viewpoint::Fit::Outline};
        const map::PinGeometry whole = map::pinGeometry(kTarget, world, c.age, model(), pins);
        ASSERT_EQ(whole.markers.size(), pins.size());
        EXPECT_TRUE(whole.outOfView.empty());
        // Each on its land in the renderer's own picture (on its coast, for a port), and
        // lettered with its name over it.
        MapRenderer renderer;
        renderer.setModel(&model());
        renderer.setLayers(MapRenderer::Coastlines);
        const QImage land = renderer.image(kTarget.size().toSize(), 1, c.age, world);
        for (const auto& marker : whole.markers) {
            int landNear = 0;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    landNear += (land.pixel(marker.at.toPoint() + QPoint(dx, dy)) & 0xffffff) ==
                                drift::colour::kLand;
            EXPECT_GT(landNear, 0) << marker.name.toStdString();
        }
        renderer.setLayers(MapRenderer::AllLayers);
        renderer.pins().setPins(pins);
        renderer.image(kTarget.size().toSize(), 1, c.age, world);
        QStringList lettered;
        for (const map::Lettering& l : renderer.lettering())
            lettered.push_back(l.text);
        for (const Place& place : c.places)
            EXPECT_TRUE(lettered.contains(QString::fromLatin1(place.name))) << place.name;
    }
}

} // namespace
