// The plain core's frame (frame::Renderer, which the browser edition draws) against the desktop's
// frame with its lettering left out, for each model the program carries at three ages, on the
// three views. The land and its coast are the same code in both; the sea, the graticule and the
// outline the desktop paints with QPainter and the core with its own scan converter.

#include "map/MapRenderer.h"

#include "drift/palette.h"
#include "drift/qt/catalogue.h"
#include "frame/Renderer.h"
#include "frame/Stroke.h"
#include "frame/Style.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using map::MapRenderer;
using map::Viewpoint;

namespace {

constexpr int kWidth = 900, kHeight = 560;
// Most a channel of a pixel may differ by, drawn by QPainter on one side and by the core's scan
// converter on the other.
constexpr int kTolerance = 8;

struct Agreement {
    long pixels = 0, within = 0, same = 0;
    int largest = 0; // the largest difference of a channel
    // Pixels away from the outline's ink, and those of them that are the same to the bit.
    long apart = 0, identical = 0;
    double share() const { return double(within) / double(pixels); }
};

// The largest difference of a channel between two pixels.
int difference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest =
            std::max(largest, std::abs(int((a >> shift) & 0xffu) - int((b >> shift) & 0xffu)));
    return largest;
}

// The pixels within a few of the outline's ink: the outline and the surround are drawn by
// different code in the two.
std::vector<bool> nearOutline(const frame::Viewport& viewport) {
    const double width = frame::style::kOutlineWidth * viewport.scale() + 4;
    std::vector<raster::Point> points;
    std::vector<std::size_t> ends;
    frame::appendRings(frame::stroke(viewport.outline(), width, frame::Cap::Square), points, ends);
    std::vector<std::uint32_t> mask(std::size_t(kWidth) * kHeight, 0);
    raster::Scene scene;
    scene.reset(kWidth, kHeight);
    scene.fill({points, ends}, raster::FillRule::NonZero, raster::Paint::solid(0xffffffffu));
    raster::Rasterizer(1).draw(scene, {mask.data(), kWidth, kHeight, kWidth * 4, 0});
    std::vector<bool> out(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        out[i] = mask[i] != 0;
    return out;
}

Agreement compare(const drift::Model& model, double age, const Viewpoint& view, bool graticule,
                  bool todayCoasts = false) {
    MapRenderer desktop;
    desktop.setModel(&model);
    desktop.setLayers(MapRenderer::Coastlines | (graticule ? MapRenderer::Graticule : 0) |
                      (todayCoasts ? MapRenderer::TodayCoasts : 0));
    const QImage expected = desktop.image(QSize(kWidth, kHeight), 1, age, view);

    frame::Renderer core;
    core.setModel(&model);
    frame::Request request;
    request.width = kWidth;
    request.height = kHeight;
    request.ageMa = age;
    request.view = view;
    request.graticule = graticule;
    request.todayCoasts = todayCoasts;
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
    core.draw(request, pixels.data(), kWidth * 4);

    const std::vector<bool> outline = nearOutline(core.viewport());
    Agreement a;
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(expected.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = std::size_t(y) * kWidth + std::size_t(x);
            const std::uint32_t want = row[x], got = pixels[i];
            const int d = difference(want, got);
            ++a.pixels;
            a.within += d <= kTolerance;
            a.same += d == 0;
            a.largest = std::max(a.largest, d);
            if (!outline[i]) {
                ++a.apart;
                a.identical += want == got;
            }
        }
    }
    return a;
}

} // namespace

TEST(CoreFrame, AgreesWithTheDesktopsFrameUnderItsLettering) {
    const Viewpoint views[] = {
        {Viewpoint::Kind::Map, 25, 0, Viewpoint::Fit::Picture},
        {Viewpoint::Kind::World, -40, 0, Viewpoint::Fit::Outline},
        {Viewpoint::Kind::Globe, 20, 15, Viewpoint::Fit::Outline},
    };
    const char* const viewNames[] = {"map", "world", "globe"};
    double worst = 1;
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        const drift::Model& model = drift::Catalogue::model(info);
        for (const double age : {0.0, std::round(info.span / 3), info.span}) {
            for (std::size_t v = 0; v < std::size(views); ++v) {
                SCOPED_TRACE(testing::Message()
                             << qPrintable(info.id) << " at " << age << " Ma, " << viewNames[v]);
                // With the graticule: drawn by QPainter on the desktop, by the core's own strokes
                // here, on the sea and in the land's brush.
                const Agreement lined = compare(model, age, views[v], true);
                // Without it the sea and the land's brush are flat: everything but the outline
                // and the surround is the same code over the same colours, to the bit.
                const Agreement plain = compare(model, age, views[v], false);
                std::printf("%-12s %6.1f Ma %-5s  with the graticule: %.4f%% within %d levels, "
                            "%.2f%% identical, largest difference %d; without: %.4f%%, %.2f%%, "
                            "%d\n",
                            qPrintable(info.id), age, viewNames[v], 100 * lined.share(), kTolerance,
                            100.0 * double(lined.same) / double(lined.pixels), lined.largest,
                            100 * plain.share(), 100.0 * double(plain.same) / double(plain.pixels),
                            plain.largest);
                EXPECT_GE(lined.share(), 0.99);
                EXPECT_GE(plain.share(), 0.99);
                EXPECT_EQ(plain.identical, plain.apart);
                worst = std::min({worst, lined.share(), plain.share()});
                if (age == info.span) {
                    // Today's coasts as a ghost over the oldest age: the desktop's code too.
                    const Agreement ghost = compare(model, age, views[v], false, true);
                    EXPECT_EQ(ghost.identical, ghost.apart) << "with today's coasts";
                }
            }
        }
    }
    std::printf("worst agreement within %d levels: %.4f%%\n", kTolerance, 100 * worst);
}
