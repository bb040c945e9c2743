// A second model outlined over the map: where its line falls, and its legend.
#include "map/CompareOutline.h"

#include "ModelFixture.h"
#include "drift/palette.h"
#include "drift/qt/catalogue.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <string>

using map::CompareOutline;
using map::MapRenderer;
using map::Viewpoint;

namespace {

// Near a colour: the land's and the sea's edges are blended with their neighbours.
bool near(QRgb pixel, QRgb colour) {
    return std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour)) +
               std::abs(qBlue(pixel) - qBlue(colour)) <
           40;
}
bool isLand(QRgb pixel) {
    return near(pixel, drift::colour::kLand);
}
bool isSea(QRgb pixel) {
    return near(pixel, drift::colour::kSea);
}

// Whether land and sea both lie within `reach` pixels of (x, y) in `image`.
bool nearCoast(const QImage& image, int x, int y, int reach) {
    bool land = false, sea = false;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (!image.rect().contains(p))
                continue;
            land |= isLand(image.pixel(p));
            sea |= isSea(image.pixel(p));
        }
    return land && sea;
}

} // namespace

// The model outlined over its own map: every pixel the outline inks lies on a coast of the map,
// in both projections, so a compared model's line is drawn where the map would draw its land.
TEST(CompareOutline, TracesTheLandWhereTheRendererDrawsIt) {
    const Viewpoint views[] = {{Viewpoint::Kind::Map, 25, 0}, {Viewpoint::Kind::Globe, 40, 20}};
    for (const Viewpoint& view : views) {
        SCOPED_TRACE(int(view.kind));
        MapRenderer renderer;
        renderer.setModel(&pictureModel());
        renderer.setLayers(0);
        const QImage plain = renderer.image({618, 500}, 1, 200, view);
        QImage outlined = plain.copy();
        CompareOutline outline;
        outline.setModel(&pictureModel());
        {
            QPainter painter(&outlined);
            outline.paint(painter, QRectF(0, 0, 618, 500), 200, view);
        }
        int inked = 0, offCoast = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (qGray(outlined.pixel(x, y)) > 100 || qGray(plain.pixel(x, y)) <= 100)
                    continue;
                ++inked;
                offCoast += !nearCoast(plain, x, y, 3);
            }
        EXPECT_GT(inked, 1000);
        // A few short lines fall inside the land, where neighbouring terranes leave a sliver
        // between them; a line drawn in another projection or fit would miss the coasts nearly
        // everywhere.
        EXPECT_LT(offCoast, inked / 5) << offCoast << " of " << inked;
    }
}

// Another model outlined over a map: the outline of its land as one, with no line where its
// terranes abut or overlap. Every pixel the outline changes lies within two pixels of that
// model's sea or coast in its own map of the same view (stroking the outline of the rings'
// union in vectors left short lines inside the land, wherever thinning the rings left a sliver
// between two that touch).
TEST(CompareOutline, RunsAlongTheComparedCoastsAlone) {
    struct Case {
        const char *model, *compared;
        double age;
        Viewpoint view;
    };
    const Case cases[] = {
        {"matthews2016", "merdith2021", 150, {Viewpoint::Kind::World, 20, 0}},
        {"paleomap", "matthews2016", 300, {Viewpoint::Kind::Globe, 20, 0}},
        {"merdith2021", "paleomap", 300, {Viewpoint::Kind::Map, 20, 0}},
    };
    constexpr int kReach = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " outlined by " + c.compared);
        const drift::Model* model = drift::Catalogue::model(QString::fromLatin1(c.model));
        const drift::Model* compared = drift::Catalogue::model(QString::fromLatin1(c.compared));
        ASSERT_TRUE(model && compared);
        MapRenderer renderer;
        renderer.setLayers(0);
        renderer.setModel(compared);
        const QImage own = renderer.image({800, 450}, 1, c.age, c.view);
        renderer.setModel(model);
        const QImage plain = renderer.image({800, 450}, 1, c.age, c.view);
        QImage outlined = plain.copy();
        CompareOutline outline;
        outline.setModel(compared);
        {
            QPainter painter(&outlined);
            outline.paint(painter, QRectF(0, 0, 800, 450), c.age, c.view);
        }
        // The compared model's sea or coast in its own map: bluer than red, the coast's dark ink,
        // or the grey surround beyond the map's edge, where a land cut by the edge ends.
        const auto sea = [&](int x, int y) {
            const QRgb p = own.pixel(x, y);
            return qBlue(p) > qRed(p) || std::max({qRed(p), qGreen(p), qBlue(p)}) < 128 ||
                   (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
        };
        int ink = 0, inland = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (outlined.pixel(x, y) == plain.pixel(x, y))
                    continue;
                ++ink;
                bool near = false;
                for (int dy = -kReach; dy <= kReach && !near; ++dy)
                    for (int dx = -kReach; dx <= kReach && !near; ++dx)
                        near = !own.rect().contains(x + dx, y + dy) || sea(x + dx, y + dy);
                inland += !near;
            }
        EXPECT_GT(ink, 1000);
        EXPECT_LE(inland, ink / 200) << inland << " of " << ink << " pixels inland";
    }
}

TEST(CompareOutline, NoModelDrawsNothingAndTheLegendStaysInItsCorner) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage blank = image.copy();
    QPainter painter(&image);
    CompareOutline none;
    none.paint(painter, QRectF(0, 0, 400, 300), 100, {});
    EXPECT_EQ(image, blank);

    CompareOutline::paintLegend(painter, QRectF(0, 0, 400, 300), "Merdith et al. (2021)",
                                "Scotese (2016)");
    painter.end();
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != blank.pixel(x, y))
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_LT(inked.right(), 250);
    EXPECT_GT(inked.top(), 200);
    // The land swatch is filled in the map's land colour.
    bool land = false;
    for (int y = inked.top(); y <= inked.bottom(); ++y)
        for (int x = inked.left(); x <= inked.right(); ++x)
            land |= isLand(image.pixel(x, y));
    EXPECT_TRUE(land);
}

// Placed on a view, the legend takes the corner that covers least of the Earth, and never one
// over what is to be kept clear, such as a file's captions, while another corner is free.
TEST(CompareOutline, TheLegendKeepsClearOfTheCaptionsAndOfTheEarth) {
    QImage image(618, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    const QString own = QStringLiteral("Merdith et al. (2021)");
    const QString compared = QStringLiteral("Scotese (2016)");
    for (const Viewpoint::Kind kind : {Viewpoint::Kind::Map, Viewpoint::Kind::Globe}) {
        SCOPED_TRACE(kind == Viewpoint::Kind::Map ? "map" : "globe");
        const map::Viewport viewport(QRectF(image.rect()), Viewpoint{kind, 25, 0});
        const QRectF free = CompareOutline::legendBox(painter, viewport, own, compared);
        ASSERT_FALSE(free.isEmpty());
        EXPECT_TRUE(QRectF(image.rect()).contains(free));
        if (kind == Viewpoint::Kind::Map) {
            EXPECT_FALSE(viewport.outline().intersects(free));
        }
        // A caption across the bottom of the picture sends it to a top corner.
        const QRectF caption[] = {QRectF(20, 440, 578, 50)};
        const QRectF moved = CompareOutline::legendBox(painter, viewport, own, compared, caption);
        EXPECT_FALSE(moved.intersects(caption[0]));
        EXPECT_LT(moved.bottom(), 250);
    }
}
