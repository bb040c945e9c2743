// The explorer's plate models: switching between them with the age and the pins kept, and a
// second model outlined over the first.
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/PlacesPanel.h"
#include "explorer/TimeBar.h"

#include "drift/qt/catalogue.h"
#include "map/CompareOutline.h"
#include "map/Viewport.h"
#include "places/place.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include <memory>

using namespace explorer;

namespace {

const drift::ModelInfo& info(const char* id) {
    const drift::ModelInfo* found = drift::Catalogue::find(QString::fromLatin1(id));
    if (!found)
        throw std::logic_error(id);
    return *found;
}

const places::Place& place(const char* name) {
    for (const places::Place& p : places::builtInPlaces())
        if (p.name == QLatin1String(name))
            return p;
    throw std::logic_error(name);
}

struct Models : ::testing::Test {
    std::unique_ptr<ExplorerWindow> window;
    void open(const char* id) {
        window = std::make_unique<ExplorerWindow>(info(id));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QString words() const { return window->findChild<QLabel*>("ageLabel")->text(); }
    QString status() const { return window->statusBar()->currentMessage(); }
    QAction* menuAction(const QString& id) const {
        return window->findChild<QAction*>(QStringLiteral("model_") + id);
    }
};

} // namespace

TEST_F(Models, SwitchingKeepsTheAgeWhereTheModelReachesItElseGoesToItsOldest) {
    open("merdith2021");
    auto* slider = window->findChild<QSlider*>("ageSlider");
    auto* bar = window->findChild<TimeBar*>("timeBar");
    EXPECT_EQ(slider->maximum(), 1000);
    EXPECT_EQ(bar->span(), 1000);
    window->playback().setAge(700);
    EXPECT_EQ(words(), "Cryogenian, 700 million years ago");

    struct Case {
        const char* id;
        double age;   // the age shown afterwards
        bool clamped; // said in the status bar
    };
    const Case cases[] = {
        {"paleomap", 700, false}, {"matthews2016", 410, true}, {"merdith2021", 410, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const drift::ModelInfo& next = info(c.id);
        // Chosen from the Model menu, as the user does.
        QAction* item = menuAction(next.id);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(&window->modelInfo(), &next);
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(window->age(), c.age);
        EXPECT_EQ(window->mapView()->age(), c.age);
        EXPECT_EQ(slider->maximum(), int(next.span));
        EXPECT_EQ(slider->value(), int(c.age));
        EXPECT_EQ(bar->span(), next.span);
        EXPECT_TRUE(window->windowTitle().contains(next.shortCitation));
        EXPECT_TRUE(window->findChild<QLabel*>("modelLabel")->text().contains(next.citation));
        EXPECT_EQ(status().contains("700"), c.clamped) << status().toStdString();
        EXPECT_EQ(window->mapView()->model(), &drift::Catalogue::model(next));
    }
    // Home goes to the oldest age of the model shown, and playing stops there.
    QTest::keyClick(window.get(), Qt::Key_Home);
    EXPECT_EQ(window->age(), 1000);
    EXPECT_EQ(words(), "Tonian, 1000 million years ago");
    window->playback().setAge(5000);
    EXPECT_EQ(window->age(), 1000);
}

TEST_F(Models, PinsAreMadeAgainOnTheNewModelsPlates) {
    open("matthews2016");
    const drift::Model& matthews = drift::Catalogue::model(info("matthews2016"));
    const drift::Model& merdith = drift::Catalogue::model(info("merdith2021"));
    MapView* map = window->mapView();

    // A place, a pin dropped on land of both models, and one on land that only the first has.
    const places::Place& london = place("London");
    map->addPin(places::Pin::at(matthews, london), london);
    const drift::GeoPoint inland{100, 60}; // central Siberia
    ASSERT_TRUE(merdith.plateAt(inland));
    map->addPin(places::Pin::at(matthews, inland, "Pin 1"));
    std::optional<drift::GeoPoint> onlyFirst;
    for (int lat = -60; lat <= 70 && !onlyFirst; ++lat)
        for (int lon = -180; lon < 180 && !onlyFirst; ++lon)
            if (matthews.plateAt({double(lon), double(lat)}) &&
                !merdith.plateAt({double(lon), double(lat)}))
                onlyFirst = drift::GeoPoint{double(lon), double(lat)};
    ASSERT_TRUE(onlyFirst) << "the two models' coastlines differ somewhere";
    map->addPin(places::Pin::at(matthews, *onlyFirst, "Pin 2"));
    ASSERT_TRUE(map->pins()[2].plate());

    ASSERT_TRUE(window->setModel(info("merdith2021")));
    window->playback().setAge(600); // beyond the first model
    ASSERT_EQ(map->pins().size(), 3u);
    // Each pin stands on the new model's plate under its present-day point.
    const places::Pin& city = map->pins()[0];
    EXPECT_EQ(city.label(), "London");
    EXPECT_EQ(city.plate(), places::Pin::at(merdith, london).plate());
    EXPECT_EQ(city.positionAt(merdith, 600).status, places::PinStatus::Placed);
    const places::Pin& dropped = map->pins()[1];
    EXPECT_EQ(dropped.presentDay().lon, inland.lon);
    EXPECT_EQ(dropped.presentDay().lat, inland.lat);
    EXPECT_EQ(dropped.plate(), merdith.plateAt(inland));
    const places::Pin& offLand = map->pins()[2];
    EXPECT_FALSE(offLand.plate());
    EXPECT_EQ(offLand.presentDay().lon, onlyFirst->lon);

    // The list says where each was on the new model, and why one has no position.
    QListWidget* list = window->placesPanel()->pinList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), city.describe(merdith, 600).replace("° ", "°\u00a0"));
    EXPECT_TRUE(list->item(0)->text().startsWith("London, 600 million years ago: "))
        << list->item(0)->text().toStdString();
    EXPECT_EQ(list->item(2)->text(), "Pin 2: at sea, on no plate");

    // Back on the first model, the pin on its land has its plate again.
    ASSERT_TRUE(window->setModel(info("matthews2016")));
    EXPECT_EQ(map->pins()[2].plate(), matthews.plateAt(*onlyFirst));
    EXPECT_EQ(window->age(), 410);
}

TEST_F(Models, ASecondModelIsOutlinedOverTheFirstWithALegend) {
    open("merdith2021");
    window->playback().setAge(700);
    MapView* map = window->mapView();
    map->resize(618, 500);
    const QImage plain = map->grab().toImage();

    auto* item = window->findChild<QAction*>("compare_paleomap");
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(window->compareInfo(), &info("paleomap"));
    EXPECT_EQ(map->compareModel(), &drift::Catalogue::model(info("paleomap")));
    EXPECT_TRUE(
        window->findChild<QLabel*>("modelLabel")->text().contains(info("paleomap").citation));
    const QImage compared = map->grab().toImage();
    ASSERT_EQ(plain.size(), compared.size());

    // The outline is dark ink where the plain map had none, on land and sea alike; the legend
    // sits in the bottom-left corner.
    int darkened = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (qGray(compared.pixel(x, y)) < 90 && qGray(plain.pixel(x, y)) > 150)
                ++darkened;
    EXPECT_GT(darkened, 500);
    int legendInk = 0;
    for (int y = plain.height() - 60; y < plain.height(); ++y)
        for (int x = 0; x < 150; ++x)
            legendInk += compared.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(legendInk, 200);

    // Switching the first model keeps the comparison; choosing nothing ends it.
    ASSERT_TRUE(window->setModel(info("matthews2016")));
    EXPECT_EQ(map->compareModel(), &drift::Catalogue::model(info("paleomap")));
    window->findChild<QAction*>("compare_none")->trigger();
    EXPECT_EQ(map->compareModel(), nullptr);
    EXPECT_FALSE(window->findChild<QLabel*>("modelLabel")->text().contains("Scotese"));
}

// A model is never outlined over itself: the Compare menu does not offer the model shown, and
// switching to the model outlined ends the comparison, so that the legend never names one
// model twice.
TEST_F(Models, AModelIsNeverComparedWithItself) {
    open("merdith2021");
    MapView* map = window->mapView();
    const auto compareAction = [&](const char* id) {
        return window->findChild<QAction*>(QStringLiteral("compare_") + QLatin1String(id));
    };
    EXPECT_FALSE(compareAction("merdith2021")->isEnabled());
    EXPECT_TRUE(compareAction("paleomap")->isEnabled());
    EXPECT_FALSE(window->setCompareModel(&info("merdith2021")));
    EXPECT_EQ(window->compareInfo(), nullptr);
    EXPECT_EQ(map->compareModel(), nullptr);

    compareAction("paleomap")->trigger();
    ASSERT_EQ(window->compareInfo(), &info("paleomap"));
    ASSERT_TRUE(window->setModel(info("paleomap")));
    EXPECT_EQ(window->compareInfo(), nullptr);
    EXPECT_EQ(map->compareModel(), nullptr);
    EXPECT_FALSE(window->findChild<QLabel*>("modelLabel")->text().contains("Outlined"));
    EXPECT_TRUE(status().contains("no longer outlined")) << status().toStdString();
    EXPECT_TRUE(compareAction("none")->isChecked());
    EXPECT_FALSE(compareAction("paleomap")->isEnabled());
    EXPECT_TRUE(compareAction("merdith2021")->isEnabled());
}

// In a 1000 x 700 window, as at any size, the legend has a strip of its own under the map and
// covers none of the Earth drawn.
TEST_F(Models, TheLegendLeavesTheMapInAThousandBySevenHundredWindow) {
    open("merdith2021");
    window->resize(1000, 700);
    window->playback().setAge(700);
    MapView* map = window->mapView();
    ASSERT_TRUE(window->setCompareModel(&info("paleomap")));
    QApplication::processEvents();
    const QRectF whole(map->rect());
    const double strip = map::CompareOutline::legendHeight(whole);
    EXPECT_EQ(map->mapRect(), whole.adjusted(0, 0, 0, -strip));
    const map::Viewport viewport(map->mapRect(), map->viewpoint());
    EXPECT_LE(viewport.outline().boundingRect().bottom(), whole.bottom() - strip + 0.5);
    // The legend is lettered in that strip, at the left.
    const QImage compared = map->grab().toImage();
    int legendInk = 0;
    for (int y = int(whole.bottom() - strip) + 1; y < compared.height(); ++y)
        for (int x = 0; x < 150; ++x)
            legendInk += qGray(compared.pixel(x, y)) < 128;
    EXPECT_GT(legendInk, 100);
    // A click on the map finds the same point of the Earth as the map drawn there shows.
    const QPointF middle = map->mapRect().center();
    const auto point = map->pointAt(middle);
    ASSERT_TRUE(point.has_value());
    const auto shown = viewport.project(*point);
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(shown->x(), middle.x(), 0.5);
    EXPECT_NEAR(shown->y(), middle.y(), 0.5);
}
