// The events on the explorer's time bar: their marks, a click or a key going to one and saying
// what happened, and the View menu's today's coasts, latitudes and key reaching the map.
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/TimeBar.h"
#include "map/Events.h"

#include "../support/LoopWatchdog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace explorer;

namespace {

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ExplorerWindow>();
        window->resize(1000, 760);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    testsupport::LoopWatchdog watchdog;
    std::unique_ptr<ExplorerWindow> window;
};

} // namespace

TEST_F(Events, TheBarMarksTheEventsWithinTheSpanAndAClickOnAMarkGoesToItsAge) {
    TimeBar* bar = window->timeBar();
    // The default model reaches 410 Ma: the Devonian extinction is marked, Rodinia is not.
    std::vector<QString> keys;
    for (const map::Event* e : bar->events())
        keys.push_back(e->key);
    EXPECT_NE(std::find(keys.begin(), keys.end(), QStringLiteral("late-devonian")), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), QStringLiteral("rodinia-breakup")), keys.end());

    const map::Event* permian = map::eventNamed(QStringLiteral("end-permian"));
    ASSERT_NE(permian, nullptr);
    const QRect mark = bar->markRect(*permian);
    EXPECT_TRUE(bar->rect().contains(mark));
    EXPECT_EQ(bar->eventsAt(mark.center()).front(), permian);
    // Above the marks the bar is the bar: a click there asks for the age under it.
    EXPECT_TRUE(bar->eventsAt(QPoint(mark.center().x(), 4)).empty());

    QTest::mouseClick(bar, Qt::LeftButton, {}, mark.center());
    EXPECT_DOUBLE_EQ(window->age(), permian->age);
    const QString said = window->statusBar()->currentMessage();
    EXPECT_TRUE(said.contains(permian->english)) << said.toStdString();

    // The mark's tooltip says what happened.
    QHelpEvent help(QEvent::ToolTip, mark.center(), bar->mapToGlobal(mark.center()));
    QApplication::sendEvent(bar, &help);
    EXPECT_TRUE(QToolTip::text().contains(permian->english)) << QToolTip::text().toStdString();
    QToolTip::hideText();

    // A click on the bar away from the marks still goes to the age under it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->xOf(100), bar->height() / 2));
    EXPECT_DOUBLE_EQ(window->age(), 100);
}

TEST_F(Events, TheKeysGoFromEventToEventAndTheMenuListsThem) {
    window->playback().setAge(0);
    QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->age(), map::eventNamed(QStringLiteral("india-asia"))->age);
    QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->age(), map::eventNamed(QStringLiteral("end-cretaceous"))->age);
    QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->age(), map::eventNamed(QStringLiteral("chicxulub"))->age);
    QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->age(), map::eventNamed(QStringLiteral("end-cretaceous"))->age);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(
        map::eventNamed(QStringLiteral("end-cretaceous"))->english));
    // Past the oldest within the span the key does nothing.
    window->playback().setAge(410);
    QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->age(), 410);

    auto* menu = window->findChild<QMenu*>("eventsMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), qsizetype(map::eventsWithin(410).size()));
    // On the deepest model the list reaches Rodinia.
    ASSERT_TRUE(window->setModel(*drift::Catalogue::find(QStringLiteral("merdith2021"))));
    EXPECT_EQ(menu->actions().size(), qsizetype(map::events().size()));
    for (QAction* action : menu->actions())
        if (action->data().toString() == QLatin1String("sturtian"))
            action->trigger();
    EXPECT_DOUBLE_EQ(window->age(), map::eventNamed(QStringLiteral("sturtian"))->age);
    EXPECT_EQ(window->eventStops(), map::eventAges(1000));
}

TEST_F(Events, TheViewMenusSwitchesReachTheMap) {
    MapView* map = window->mapView();
    EXPECT_FALSE(map->overlays().todayCoasts);
    const QImage before = map->shownImage();
    QTest::keyClick(window.get(), Qt::Key_T);
    EXPECT_TRUE(window->todayCoastsAction()->isChecked());
    EXPECT_TRUE(map->overlays().todayCoasts);
    window->playback().setAge(200);
    const QImage ghost = map->shownImage();
    window->todayCoastsAction()->setChecked(false);
    EXPECT_NE(map->shownImage(), ghost);
    window->latitudesAction()->setChecked(true);
    window->legendAction()->setChecked(true);
    EXPECT_TRUE(map->overlays().latitudes);
    EXPECT_TRUE(map->overlays().legend);
    EXPECT_NE(map->shownImage(), before);
}
