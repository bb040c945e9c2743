// Pins dropped by clicking the map view at any age, and the map view's list of pins.

#include "explorer/MapView.h"
#include "map/PinLayer.h"

#include "LondonFixture.h"

#include "drift/model.h"
#include "places/pin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using drift::GeoPoint;
using explorer::MapView;
using map::MapRenderer;
using map::Viewpoint;

using namespace pinfixture;

namespace {

void click(QWidget& widget, QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

TEST(MapViewPins, AClickOnAnOldMapPinsThePlaceThatIsThereToday) {
    for (const Viewpoint& view : {kViews[0], kViews[1], kViews[2], kViews[3]}) {
        SCOPED_TRACE(testing::Message() << view.centreLon);
        MapView map;
        map.resize(618, 500);
        map.setModel(&model());
        if (view.kind == Viewpoint::Kind::Globe) {
            map.setProjection(MapView::Projection::Globe);
            map.setGlobeCentre(view.centreLon, view.centreLat);
        } else {
            map.setCentreLongitude(view.centreLon);
        }
        map.setAge(200);
        QSignalSpy changed(&map, &MapView::pinsChanged);
        const auto at = map::projectOnView(QRectF(map.rect()), map.viewpoint(), kLondon200);
        ASSERT_TRUE(at);
        click(map, *at);
        ASSERT_EQ(map.pins().size(), 1u);
        EXPECT_EQ(changed.count(), 1);
        const places::Pin& pin = map.pins()[0];
        EXPECT_EQ(pin.plate(), kLondonPlate);
        EXPECT_LT(arcDegrees(pin.presentDay(), kLondon), 0.5);
        EXPECT_FALSE(pin.label().isEmpty());
        EXPECT_FALSE(map.trackShown(0));
    }
}

TEST(MapViewPins, ADoubleClickDropsOnePin) {
    MapView map;
    map.resize(618, 500);
    map.setModel(&model());
    const QPointF at = *map::projectOnView(QRectF(map.rect()), map.viewpoint(), kLondon);
    click(map, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, map.mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &second);
    QMouseEvent release(QEvent::MouseButtonRelease, at, map.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &release);
    ASSERT_EQ(map.pins().size(), 1u);
    EXPECT_LT(arcDegrees(map.pins()[0].presentDay(), kLondon), 0.5);
}

TEST(MapViewPins, AClickAtSeaMakesNoPinButSaysWhy) {
    MapView map;
    map.resize(618, 500);
    map.setModel(&model());
    QSignalSpy said(&map, &MapView::message);
    const auto at = map::projectOnView(QRectF(map.rect()), map.viewpoint(), {-30, -30});
    ASSERT_TRUE(at);
    click(map, *at);
    EXPECT_TRUE(map.pins().empty());
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(said[0][0].toString(),
              QStringLiteral("This point is at sea: it does not belong to a plate"));
    // Outside the map altogether: nothing at all.
    click(map, {2, 2});
    EXPECT_TRUE(map.pins().empty());
    EXPECT_EQ(said.count(), 1);
}

TEST(MapViewPins, DraggingTheGlobeTurnsItAndDropsNoPin) {
    MapView map;
    map.resize(500, 500);
    map.setModel(&model());
    map.setProjection(MapView::Projection::Globe);
    map.setGlobeCentre(0, 50);
    const QPointF from = *map::projectOnView(QRectF(map.rect()), map.viewpoint(), kLondon);
    const QPointF to = from + QPointF(60, 10);
    QMouseEvent press(QEvent::MouseButtonPress, from, map.mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &press);
    QMouseEvent move(QEvent::MouseMove, to, map.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&map, &move);
    // Released where London now shows after the turn: still a drag, not a click.
    QMouseEvent release(QEvent::MouseButtonRelease, to, map.mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &release);
    EXPECT_NE(map.globeCentreLongitude(), 0);
    EXPECT_TRUE(map.pins().empty());
}

TEST(MapViewPins, PinsAreAddedRemovedAndTravelWithTheAge) {
    MapView map;
    map.resize(618, 500);
    map.setModel(&model());
    QSignalSpy changed(&map, &MapView::pinsChanged);
    map.addPin(london());
    map.addPin(places::Pin::at(model(), {13.4, 52.52}, QStringLiteral("Berlin")));
    map.setTrackShown(1, true);
    EXPECT_TRUE(map.trackShown(1));
    map.removePin(0);
    map.removePin(5);
    ASSERT_EQ(map.pins().size(), 1u);
    EXPECT_EQ(map.pins()[0].label(), QStringLiteral("Berlin"));
    EXPECT_TRUE(map.trackShown(0)) << "the track setting goes with its pin";
    EXPECT_EQ(changed.count(), 4);

    // The widget draws the pins over the renderer's map, at the age it shows.
    map.setPins({london()});
    map.setAge(200);
    const QImage shown = map.grab().toImage();
    const auto at = map::projectOnView(QRectF(map.rect()), map.viewpoint(), kLondon200);
    ASSERT_TRUE(at);
    const QColor c = shown.pixelColor(at->toPoint());
    EXPECT_GT(c.red(), 150);
    EXPECT_LT(c.green(), 90);
}

} // namespace

TEST(MapViewPins, AMapHoldsAtMostTheBoundOfPinsAndSaysWhyPastIt) {
    MapView map;
    map.resize(618, 500);
    map.setModel(&model());
    map.setAge(0);
    for (int i = 0; i < places::kMaxPins; ++i)
        ASSERT_TRUE(map.addPin(places::Pin::at(model(), kLondon, QStringLiteral("London"))));
    QSignalSpy said(&map, &MapView::message);
    QSignalSpy changed(&map, &MapView::pinsChanged);
    // Neither a place added nor a pin dropped by clicking: the map says why instead.
    EXPECT_FALSE(map.addPin(places::Pin::at(model(), kLondon, QStringLiteral("One more"))));
    const auto at = map::projectOnView(QRectF(map.rect()), map.viewpoint(), kLondon);
    ASSERT_TRUE(at);
    click(map, *at);
    EXPECT_EQ(map.pins().size(), std::size_t(places::kMaxPins));
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(said.count(), 2);
    for (const QList<QVariant>& message : said)
        EXPECT_TRUE(message.at(0).toString().contains(QString::number(places::kMaxPins)))
            << message.at(0).toString().toStdString();
    // One removed, one may be added again.
    map.removePin(0);
    EXPECT_TRUE(map.addPin(places::Pin::at(model(), kLondon, QStringLiteral("Again"))));
}
