// What the map shows when asked: today's coastlines as a ghost over a past age, and the tropics
// and polar circles with the parallels' latitudes named.

#include "ModelFixture.h"

#include "map/LatitudesLayer.h"
#include "map/MapRenderer.h"
#include "map/TodayCoasts.h"
#include "map/Viewport.h"

#include "drift/palette.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using map::MapRenderer;
using map::Viewpoint;

namespace {

const Viewpoint kWorld{Viewpoint::Kind::World, 25, 0, Viewpoint::Fit::Outline};
const QSize kSize(720, 400);

// Whether a pixel within `reach` of (x, y) has exactly the colour `rgb`.
bool near(const QImage& image, int x, int y, int reach, QRgb rgb) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && (image.pixel(p) & 0xffffff) == (rgb & 0xffffff))
                return true;
        }
    return false;
}

} // namespace

TEST(TodayCoasts, AGhostOfTodaysCoastsLiesOnThePresentDayCoastAtAPastAge) {
    MapRenderer plain;
    plain.setModel(&pictureModel());
    plain.setLayers(MapRenderer::Coastlines);
    MapRenderer ghosted;
    ghosted.setModel(&pictureModel());
    ghosted.setLayers(MapRenderer::Coastlines | MapRenderer::TodayCoasts);
    const QImage past = plain.image(kSize, 1, 200, kWorld);
    const QImage ghost = ghosted.image(kSize, 1, 200, kWorld);
    const QImage today = plain.image(kSize, 1, 0, kWorld);

    // Every pixel the ghost changes clearly lies on today's coast: within a few pixels of the
    // ink of a coast on today's map.
    const auto onTodaysCoast = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (today.rect().contains(p) && qGray(today.pixel(p)) < 120)
                    return true;
            }
        return false;
    };
    const auto clearlyDiffers = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
               std::abs(qBlue(a) - qBlue(b)) > 24;
    };
    int changed = 0, offCoast = 0;
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x) {
            if (!clearlyDiffers(past.pixel(x, y), ghost.pixel(x, y)))
                continue;
            ++changed;
            offCoast += !onTodaysCoast(x, y);
        }
    EXPECT_GT(changed, 2000) << "the coasts of all of today's continents";
    EXPECT_LT(offCoast, changed / 100) << offCoast << " of " << changed << " off today's coast";

    // Today's coast is traced all round: where today's map has ink of a coast with sea beside
    // it, the ghost has drawn (a sample of points along it).
    int coast = 0, traced = 0;
    for (int y = 4; y < kSize.height() - 4; y += 3)
        for (int x = 4; x < kSize.width() - 4; x += 3) {
            if ((today.pixel(x, y) & 0xffffff) != drift::colour::kInk ||
                !near(today, x, y, 2, drift::colour::kSea) ||
                !near(today, x, y, 2, drift::colour::kLand))
                continue;
            ++coast;
            bool drawn = false;
            for (int dy = -2; dy <= 2 && !drawn; ++dy)
                for (int dx = -2; dx <= 2 && !drawn; ++dx)
                    drawn = past.pixel(x + dx, y + dy) != ghost.pixel(x + dx, y + dy);
            traced += drawn;
        }
    ASSERT_GT(coast, 200);
    EXPECT_GT(traced, coast * 8 / 10) << traced << " of " << coast;

    // The ghost is the same at every age and kept for the view: a new age does not make it again.
    const auto* layer = [&]() -> const map::TodayCoastsLayer* {
        for (const auto& l : ghosted.layerList())
            if (auto* t = dynamic_cast<const map::TodayCoastsLayer*>(l.get()))
                return t;
        return nullptr;
    }();
    ASSERT_NE(layer, nullptr);
    const int builds = layer->builds();
    ghosted.image(kSize, 1, 150, kWorld);
    EXPECT_EQ(layer->builds(), builds);
    // Off, nothing of it is drawn.
    ghosted.setLayers(MapRenderer::Coastlines);
    EXPECT_EQ(ghosted.image(kSize, 1, 200, kWorld), past);
}

TEST(TodayCoasts, DrawnAsVectorsItFollowsTheSameCoast) {
    // A picture recorded as vectors (as a large export is) shows the ghost where the raster
    // drawing does.
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    const auto vectors = [&](int layers) {
        renderer.setLayers(layers);
        QPicture recording;
        {
            QPainter painter(&recording);
            renderer.paint(painter, QRectF(QPointF(0, 0), QSizeF(kSize)), 200, kWorld);
        }
        QImage image(kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        recording.play(&painter);
        return image;
    };
    const QImage plain = vectors(MapRenderer::Coastlines);
    const QImage ghost = vectors(MapRenderer::Coastlines | MapRenderer::TodayCoasts);
    renderer.setLayers(MapRenderer::Coastlines);
    const QImage rasterPlain = renderer.image(kSize, 1, 200, kWorld);
    renderer.setLayers(MapRenderer::Coastlines | MapRenderer::TodayCoasts);
    const QImage raster = renderer.image(kSize, 1, 200, kWorld);
    const auto clearlyDiffers = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
               std::abs(qBlue(a) - qBlue(b)) > 24;
    };
    int drawn = 0, near = 0;
    for (int y = 3; y < kSize.height() - 3; ++y)
        for (int x = 3; x < kSize.width() - 3; ++x) {
            if (!clearlyDiffers(ghost.pixel(x, y), plain.pixel(x, y)))
                continue;
            ++drawn;
            bool close = false;
            for (int dy = -3; dy <= 3 && !close; ++dy)
                for (int dx = -3; dx <= 3 && !close; ++dx)
                    close = clearlyDiffers(raster.pixel(x + dx, y + dy),
                                           rasterPlain.pixel(x + dx, y + dy));
            near += close;
        }
    ASSERT_GT(drawn, 2000);
    EXPECT_GT(near, drawn * 95 / 100) << near << " of " << drawn;
}

TEST(Latitudes, TheTropicsAndPolarCirclesLieAtTodaysLatitudesAndAreNamedWithoutOverlap) {
    for (const Viewpoint& view :
         {kWorld, Viewpoint{Viewpoint::Kind::Globe, 20, 30, Viewpoint::Fit::Outline},
          Viewpoint{Viewpoint::Kind::Map, 25, 0}}) {
        SCOPED_TRACE(int(view.kind));
        MapRenderer renderer;
        renderer.setModel(&pictureModel());
        renderer.setLayers(MapRenderer::AllLayers | MapRenderer::Latitudes);
        renderer.image(kSize, 1, 100, view);
        const map::LatitudesLayer* layer = nullptr;
        for (const auto& l : renderer.layerList())
            if (auto* found = dynamic_cast<const map::LatitudesLayer*>(l.get()))
                layer = found;
        ASSERT_NE(layer, nullptr);
        const map::Viewport viewport(QRectF(QPointF(0, 0), QSizeF(kSize)), view);
        ASSERT_EQ(layer->circles().size(), 4u);
        for (const auto& circle : layer->circles()) {
            if (circle.pieces.empty()) {
                // The globe faces 30° N: the Antarctic Circle lies wholly on its far side.
                EXPECT_TRUE(view.kind == Viewpoint::Kind::Globe && circle.latitude < -60)
                    << circle.latitude;
                continue;
            }
            int points = 0;
            for (const QPolygonF& piece : circle.pieces)
                for (const QPointF& p : piece) {
                    const auto at = viewport.unproject(p);
                    if (!at)
                        continue; // a point on the very edge
                    EXPECT_NEAR(at->lat, circle.latitude, 0.05);
                    ++points;
                }
            EXPECT_GT(points, 10) << circle.latitude;
        }
        const double expected[] = {66.56, 23.44, -23.44, -66.56};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(layer->circles()[i].latitude, expected[i]);

        // Named by the one labelling step: nothing overlaps, and the tropics are named.
        std::vector<QRectF> boxes;
        QStringList texts;
        for (const map::Lettering& l : renderer.lettering()) {
            if (!l.mark)
                boxes.push_back(l.box);
            texts << l.text;
        }
        EXPECT_FALSE(map::anyOverlap(boxes));
        EXPECT_TRUE(texts.contains(QStringLiteral("Tropic of Cancer")) ||
                    texts.contains(QStringLiteral("Tropic of Capricorn")))
            << texts.join(QStringLiteral(", ")).toStdString();
        if (view.kind != Viewpoint::Kind::Globe) {
            EXPECT_TRUE(texts.contains(QStringLiteral("30° N")))
                << texts.join(QStringLiteral(", ")).toStdString();
        }
    }
}

TEST(Latitudes, OffByDefault) {
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    const QImage plain = renderer.image(kSize, 1, 100, kWorld);
    for (const map::Lettering& l : renderer.lettering())
        EXPECT_FALSE(l.text.contains(QStringLiteral("Tropic"))) << l.text.toStdString();
    renderer.setLayers(MapRenderer::AllLayers | MapRenderer::Latitudes);
    EXPECT_NE(renderer.image(kSize, 1, 100, kWorld), plain);
}
