// The viewport: the way between points of the Earth and points of the rectangle, both ways, for
// the map in either fit and for the globe, and its outline around what it shows.

#include "map/Viewport.h"

#include <gtest/gtest.h>

using map::Viewpoint;
using map::Viewport;

TEST(Viewport, UnprojectsWhatItProjectsAndShowsItWithinItsOutline) {
    const QRectF target(10, 20, 1630, 840);
    const Viewpoint views[] = {
        {Viewpoint::Kind::Map, 25, 0, Viewpoint::Fit::Picture},
        {Viewpoint::Kind::Map, -100, 0, Viewpoint::Fit::Outline},
        {Viewpoint::Kind::Globe, 40, 30, Viewpoint::Fit::Outline},
    };
    const drift::GeoPoint points[] = {{0, 0}, {-0.1, 51.5}, {151.2, -33.9}, {-70, -60}, {60, 75}};
    for (const Viewpoint& view : views) {
        SCOPED_TRACE(testing::Message() << int(view.kind) << " " << view.centreLon);
        const Viewport viewport(target, view);
        const QPainterPath outline = viewport.outline();
        int shown = 0;
        for (const drift::GeoPoint at : points) {
            const std::optional<QPointF> p = viewport.project(at);
            if (!p)
                continue;
            ++shown;
            EXPECT_TRUE(outline.contains(*p));
            const std::optional<drift::GeoPoint> back = viewport.unproject(*p);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->lat, at.lat, 1e-6);
            EXPECT_NEAR(back->lon, at.lon, 1e-6);
        }
        EXPECT_GE(shown, 3);
        EXPECT_FALSE(viewport.unproject(target.topLeft() + QPointF(1, 1)))
            << "a corner lies off the map and off the disc";
    }
    // Fitted by its outline, the map is larger than in the pictures' shape.
    EXPECT_GT(Viewport(target, views[1]).scale(), 1.2 * Viewport(target, views[0]).scale());
}
