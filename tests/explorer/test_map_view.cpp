// The map view widget: what it paints, how it is turned, what it tells assistive technology.

#include "ModelFixture.h"

#include "explorer/MapView.h"

#include "drift/palette.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using explorer::MapView;

namespace {

QImage grabbed(MapView& view) {
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool sendKey(MapView& view, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&view, &press);
    return press.isAccepted();
}

void drag(MapView& view, QPoint from, QPoint to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, view.mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, view.mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
}

TEST(MapView, WithoutAModelPaintsOnlyTheBackground) {
    MapView view;
    view.resize(400, 300);
    const QImage image = grabbed(view);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            ASSERT_EQ(image.pixel(x, y) & 0xffffff, drift::colour::kSurround);
}

TEST(MapView, PaintsTheMapOfItsAgeFillingTheWidget) {
    MapView view;
    view.resize(618, 500);
    view.setModel(&pictureModel());
    const QImage present = grabbed(view);
    // The whole widget is the drawing routine's picture of the view.
    map::MapRenderer fresh;
    fresh.setModel(&pictureModel());
    EXPECT_EQ(present, fresh.image({618, 500}, present.devicePixelRatio(), 0, view.viewpoint()));
    view.setAge(225);
    EXPECT_EQ(view.age(), 225);
    EXPECT_NE(grabbed(view), present);
    view.setAge(500);
    EXPECT_EQ(view.age(), 410) << "ages beyond the model are held at its oldest";
    view.setAge(-3);
    EXPECT_EQ(view.age(), 0);
}

// The map or the globe fills the view, whatever its shape, up to a small margin, and the frame
// shown is the drawing routine's picture of that size and view pixel for pixel (a still frame is
// what a file of that size holds), also at an age between whole millions of years.
TEST(MapView, TheEarthFillsTheViewAtEverySize) {
    struct Case {
        QSize size;
        MapView::Projection projection;
    };
    const Case cases[] = {
        {{611, 478}, MapView::Projection::Map},    {{1630, 840}, MapView::Projection::Map},
        {{2300, 1250}, MapView::Projection::Map},  {{500, 900}, MapView::Projection::Map},
        {{1630, 840}, MapView::Projection::Globe}, {{500, 900}, MapView::Projection::Globe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size.width() << "x" << c.size.height()
                     << (c.projection == MapView::Projection::Map ? " map" : " globe"));
        MapView view;
        view.resize(c.size);
        view.setModel(&pictureModel());
        view.setProjection(c.projection);
        view.setAge(183.4);
        const QImage image = grabbed(view);
        QRect earth;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xffffff) != drift::colour::kSurround)
                    earth |= QRect(x, y, 1, 1);
        const double across = double(earth.width()) / c.size.width();
        const double down = double(earth.height()) / c.size.height();
        EXPECT_GT(std::max(across, down), 0.98);
        EXPECT_LE(std::max(across, down), 1.0);
        EXPECT_NEAR(earth.center().x(), c.size.width() / 2.0, 2);
        EXPECT_NEAR(earth.center().y(), c.size.height() / 2.0, 2);

        map::MapRenderer fresh;
        fresh.setModel(&pictureModel());
        EXPECT_EQ(image, fresh.image(c.size, image.devicePixelRatio(), 183.4, view.viewpoint()));
    }
}

TEST(MapView, DraggingTheGlobeTurnsIt) {
    MapView view;
    view.resize(400, 400);
    view.setModel(&pictureModel());
    view.setProjection(MapView::Projection::Globe);
    view.setGlobeCentre(20, 0);
    double reportedLon = 0, reportedLat = 0;
    QObject::connect(&view, &MapView::globeCentreChanged, [&](double lon, double lat) {
        reportedLon = lon;
        reportedLat = lat;
    });
    const QImage before = grabbed(view);
    // Dragging right and down brings the west and the north into view.
    drag(view, {200, 200}, {260, 240});
    EXPECT_LT(view.globeCentreLongitude(), 20);
    EXPECT_GT(view.globeCentreLatitude(), 0);
    EXPECT_EQ(reportedLon, view.globeCentreLongitude());
    EXPECT_EQ(reportedLat, view.globeCentreLatitude());
    EXPECT_NE(grabbed(view), before);

    // The map view is not turned by dragging.
    view.setProjection(MapView::Projection::Map);
    const double centre = view.centreLongitude();
    drag(view, {200, 200}, {260, 240});
    EXPECT_EQ(view.centreLongitude(), centre);
}

TEST(MapView, ShiftArrowsTurnTheViewAndPlainArrowsAreLeftToTheWindow) {
    MapView view;
    view.resize(400, 400);
    view.setModel(&pictureModel());
    view.setProjection(MapView::Projection::Globe);
    view.setGlobeCentre(0, 0);
    EXPECT_TRUE(sendKey(view, Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_TRUE(sendKey(view, Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_GT(view.globeCentreLongitude(), 0);
    EXPECT_GT(view.globeCentreLatitude(), 0);
    for (int i = 0; i < 20; ++i)
        sendKey(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(view.globeCentreLatitude(), 90) << "no further than the pole";

    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        const double lon = view.globeCentreLongitude();
        EXPECT_FALSE(sendKey(view, key, Qt::NoModifier));
        EXPECT_EQ(view.globeCentreLongitude(), lon);
    }

    view.setProjection(MapView::Projection::Map);
    view.setCentreLongitude(25);
    EXPECT_TRUE(sendKey(view, Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_EQ(view.centreLongitude(), 15);
    EXPECT_FALSE(sendKey(view, Qt::Key_Left, Qt::NoModifier));
    EXPECT_EQ(view.centreLongitude(), 15);
}

TEST(MapView, TellsAssistiveTechnologyWhatItShows) {
    MapView view;
    EXPECT_EQ(view.accessibleName(), "Map");
    const QString present = view.accessibleDescription();
    EXPECT_TRUE(present.contains("present day")) << present.toStdString();
    view.setAge(225);
    EXPECT_TRUE(view.accessibleDescription().contains("225 million years ago"));
    view.setAge(66.5);
    EXPECT_TRUE(view.accessibleDescription().contains("66.5 million years ago"));
    view.setProjection(MapView::Projection::Globe);
    view.setGlobeCentre(-60, -30);
    const QString globe = view.accessibleDescription();
    EXPECT_TRUE(globe.startsWith("Globe")) << globe.toStdString();
    EXPECT_TRUE(globe.contains("30° S") && globe.contains("60° W")) << globe.toStdString();
}

} // namespace
