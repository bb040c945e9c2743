// The age on the map: lettered large in a corner in the map's ink, placed in the frame's one
// labelling step before every name, so that no name covers it; and the lettering's size, which
// grows with the text scale asked for.

#include "ModelFixture.h"

#include "map/AgeCaption.h"
#include "map/MapRenderer.h"
#include "map/PinLayer.h"

#include "drift/palette.h"
#include "places/pin.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using map::Lettering;
using map::MapRenderer;
using map::Viewpoint;

namespace {

std::vector<QRectF> namesCovering(const MapRenderer& renderer, const QRectF& box) {
    std::vector<QRectF> out;
    for (const Lettering& l : renderer.lettering())
        if (!l.mark && l.box.intersects(box))
            out.push_back(l.box);
    return out;
}

int inkPixels(const QImage& image, const QRectF& box) {
    int count = 0;
    const QRect area = box.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == drift::colour::kInk;
    return count;
}

} // namespace

TEST(AgeCaption, SaysTheAgeAndItsPeriod) {
    EXPECT_EQ(map::AgeCaptionLayer::linesFor(200), (QStringList{"200 Ma", "Jurassic"}));
    EXPECT_EQ(map::AgeCaptionLayer::linesFor(225.4), (QStringList{"225 Ma", "Triassic"}));
    EXPECT_EQ(map::AgeCaptionLayer::linesFor(0.2), QStringList{"Present day"});
    // At an extinction that ends a period, the period that ends, not the one that begins.
    EXPECT_EQ(map::AgeCaptionLayer::linesFor(66), (QStringList{"66 Ma", "Cretaceous"}));
    EXPECT_EQ(map::AgeCaptionLayer::linesFor(65.9), (QStringList{"66 Ma", "Paleogene"}));
    EXPECT_EQ(map::AgeCaptionLayer::linesFor(201.4), (QStringList{"201 Ma", "Triassic"}));
}

TEST(AgeCaption, StandsInACornerAndNoNameCoversIt) {
    const drift::Model& model = pictureModel();
    // Pins near the corner, whose names would go there first.
    std::vector<places::Pin> pins;
    for (const drift::GeoPoint at : {drift::GeoPoint{-120, 60}, drift::GeoPoint{-100, 50},
                                     drift::GeoPoint{-75, 45}, drift::GeoPoint{10, 50}})
        pins.push_back(places::Pin::at(model, at, QStringLiteral("Pin %1").arg(at.lon)));
    int shadowed = 0; // frames where, without it, a name would lie where it goes
    for (const Viewpoint::Kind kind : {Viewpoint::Kind::World, Viewpoint::Kind::Globe})
        for (const QSize size : {QSize(900, 500), QSize(1600, 900)})
            for (const double textScale : {1.0, 2.5})
                for (const double age : {0.0, 65.0, 200.0, 300.0}) {
                    SCOPED_TRACE(testing::Message() << int(kind) << " " << size.width() << " x"
                                                    << textScale << " " << age);
                    const Viewpoint view{kind, -60, 30, Viewpoint::Fit::Outline};
                    MapRenderer renderer;
                    renderer.setModel(&model);
                    renderer.setTextScale(textScale);
                    renderer.pins().setPins(pins);
                    renderer.ageCaption().setShown(true, QStringLiteral("A short line"));
                    const QImage image = renderer.image(size, 1, age, view);
                    const std::optional<QRectF> box = renderer.ageCaption().box();
                    ASSERT_TRUE(box);
                    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(*box));
                    EXPECT_LE(box->width(), 0.5 * size.width());
                    EXPECT_LT(box->center().x(), size.width() / 2.0) << "on the left";
                    EXPECT_LT(box->center().y(), size.height() / 2.0) << "at the top";
                    EXPECT_TRUE(namesCovering(renderer, *box).empty());
                    EXPECT_GT(inkPixels(image, *box), 50) << "lettered in the map's ink";
                    // On the world map the names still have room; on the globe, type this
                    // large may leave none for them, as for any name with no room.
                    if (kind == Viewpoint::Kind::World) {
                        EXPECT_FALSE(renderer.letteredNames().isEmpty()) << "the names still go";
                    }

                    renderer.ageCaption().setShown(false);
                    renderer.forgetPlaces();
                    renderer.image(size, 1, age, view);
                    EXPECT_FALSE(renderer.ageCaption().box());
                    shadowed += !namesCovering(renderer, *box).empty();
                }
    // The test can fail: left to themselves, names go where the age stands.
    EXPECT_GT(shadowed, 0);
}

TEST(AgeCaption, TheLetteringGrowsWithTheTextScale) {
    const drift::Model& model = pictureModel();
    const Viewpoint view{Viewpoint::Kind::World, 25, 0, Viewpoint::Fit::Outline};
    const std::vector<places::Pin> pins = {
        places::Pin::at(model, {-0.13, 51.51}, QStringLiteral("London"))};
    const auto heights = [&](double textScale) {
        MapRenderer renderer;
        renderer.setModel(&model);
        renderer.setTextScale(textScale);
        renderer.pins().setPins(pins);
        renderer.image({1600, 900}, 1, 0, view);
        double name = 0, pin = 0;
        for (const Lettering& l : renderer.lettering()) {
            if (l.mark)
                continue;
            if (l.text == QLatin1String("London"))
                pin = l.box.height();
            else
                name = std::max(name, l.box.height());
        }
        return std::pair(name, pin);
    };
    const auto [name1, pin1] = heights(1);
    const auto [name2, pin2] = heights(2);
    ASSERT_GT(name1, 0);
    ASSERT_GT(pin1, 0);
    EXPECT_NEAR(name2 / name1, 1.5, 0.25) << "the map's names half as much more";
    EXPECT_NEAR(pin2 / pin1, 2, 0.35);
}

// A long line under the age (an event's, in full screen) is broken to the caption's width rather
// than shrinking the age above it.
TEST(AgeCaption, ALongLineIsBrokenAndTheAgeKeepsItsSize) {
    const drift::Model& model = pictureModel();
    const QSize size(1200, 700);
    const Viewpoint view{Viewpoint::Kind::World, 25, 0, Viewpoint::Fit::Outline};
    // The height of the age's line: the first run of rows with ink in the caption's box.
    const auto ageHeight = [](const QImage& image, const QRectF& box) {
        const QRect area = box.toAlignedRect().intersected(image.rect());
        int first = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            bool ink = false;
            for (int x = area.left(); x <= area.right() && !ink; ++x)
                ink = (image.pixel(x, y) & 0xFFFFFF) == drift::colour::kInk;
            if (ink && first < 0)
                first = y;
            if (!ink && first >= 0)
                return y - first;
        }
        return -1;
    };
    const QString longLine = QStringLiteral(
        "End-Permian mass extinction, the greatest of all: Siberian volcanoes heat the Earth, "
        "and about 90% of the species of the sea die.");
    QImage images[2];
    std::optional<QRectF> boxes[2];
    for (int i = 0; i < 2; ++i) {
        MapRenderer renderer;
        renderer.setModel(&model);
        renderer.ageCaption().setShown(true, i == 0 ? QStringLiteral("A line") : longLine);
        images[i] = renderer.image(size, 1, 252, view);
        boxes[i] = renderer.ageCaption().box();
        ASSERT_TRUE(boxes[i]);
        EXPECT_LE(boxes[i]->width(), 0.5 * size.width());
    }
    EXPECT_GT(boxes[1]->height(), boxes[0]->height()) << "the long line takes more than one row";
    const int shortAge = ageHeight(images[0], *boxes[0]);
    EXPECT_GT(shortAge, 20);
    EXPECT_NEAR(ageHeight(images[1], *boxes[1]), shortAge, 1);
}

// The lettering and its picture are kept from frame to frame: whatever came before, each frame
// draws what a fresh renderer draws for the same age, line, size and pixel ratio.
TEST(AgeCaption, TheKeptLetteringFollowsTheAgeTheLineAndTheSize) {
    const drift::Model& model = pictureModel();
    const Viewpoint view{Viewpoint::Kind::World, 25, 0, Viewpoint::Fit::Outline};
    struct Case {
        double ageMa;
        const char* line;
        QSize size;
        double ratio;
    };
    const Case cases[] = {
        {200, "", {900, 600}, 1},       {200.3, "", {900, 600}, 1}, // the same lines, kept
        {120, "", {900, 600}, 1},       {120, "A line", {900, 600}, 1},
        {120, "A line", {700, 500}, 1}, {120, "A line", {700, 500}, 2},
        {200, "", {900, 600}, 1},
    };
    MapRenderer warm;
    warm.setModel(&model);
    for (const Case& c : cases) {
        warm.ageCaption().setShown(true, QString::fromUtf8(c.line));
        const QImage drawn = warm.image(c.size, c.ratio, c.ageMa, view);
        MapRenderer fresh;
        fresh.setModel(&model);
        fresh.ageCaption().setShown(true, QString::fromUtf8(c.line));
        const QImage expected = fresh.image(c.size, c.ratio, c.ageMa, view);
        ASSERT_TRUE(warm.ageCaption().box());
        EXPECT_GT(inkPixels(drawn, *warm.ageCaption().box()), 0) << c.ageMa;
        EXPECT_TRUE(drawn == expected) << c.ageMa << " Ma, \"" << c.line << "\", " << c.size.width()
                                       << " x " << c.size.height() << " at " << c.ratio;
    }
}
