// The plate boundaries in the explorer: switched from the View menu for the default model only,
// drawn on the map and in the saved file alike, with the weak data said while they are shown,
// and the plate under the pointer named with its motion.
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/PlacesPanel.h"

#include "../support/LoopWatchdog.h"

#include "drift/qt/catalogue.h"
#include "map/Boundaries.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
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

// Pixels that differ between two pictures of the same size.
int differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

struct Boundaries : ::testing::Test {
    testsupport::LoopWatchdog watchdog;
    std::unique_ptr<ExplorerWindow> window;
    void open(const char* id) {
        window = std::make_unique<ExplorerWindow>(info(id));
        window->resize(1000, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QLabel* note() const { return window->findChild<QLabel*>("boundaryNote"); }
};

} // namespace

TEST_F(Boundaries, AreOffAtFirstAndTheKeyShowsThemWithTheWeakDataNote) {
    open("matthews2016");
    QAction* action = window->boundariesAction();
    ASSERT_TRUE(action);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_B));
    // In the View menu.
    auto* view = window->menuBar()->findChild<QMenu*>("viewMenu");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->actions().contains(action));
    EXPECT_FALSE(note()->isVisible());
    const QImage before = window->mapView()->shownImage();

    QTest::keyClick(window.get(), Qt::Key_B);
    QTest::qWait(50); // the note under the map takes its room
    EXPECT_TRUE(action->isChecked());
    ASSERT_TRUE(window->mapView()->boundaries());
    EXPECT_TRUE(note()->isVisible());
    EXPECT_TRUE(note()->text().contains("150 million years"));
    const QImage shown = window->mapView()->shownImage();
    EXPECT_GT(differing(before, shown), 2000) << "the boundaries and their legend are drawn";

    QTest::keyClick(window.get(), Qt::Key_B);
    QTest::qWait(50);
    EXPECT_FALSE(window->mapView()->boundaries());
    EXPECT_FALSE(note()->isVisible());
    EXPECT_EQ(differing(before, window->mapView()->shownImage()), 0);
}

TEST_F(Boundaries, AreNotOfferedForAModelWithoutThem) {
    open("matthews2016");
    window->boundariesAction()->setChecked(true);
    ASSERT_TRUE(window->mapView()->boundaries());
    for (const char* id : {"merdith2021", "paleomap"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(window->setModel(info(id)));
        QAction* action = window->boundariesAction();
        EXPECT_FALSE(action->isEnabled());
        EXPECT_TRUE(action->toolTip().contains("not available")) << action->toolTip().toStdString();
        EXPECT_FALSE(window->mapView()->boundaries());
        EXPECT_FALSE(note()->isVisible());
    }
    // Back on the default model, as they were left.
    ASSERT_TRUE(window->setModel(info("matthews2016")));
    EXPECT_TRUE(window->boundariesAction()->isEnabled());
    EXPECT_TRUE(window->mapView()->boundaries());
}

TEST_F(Boundaries, PointingAtTheMapNamesThePlateAndItsMotion) {
    open("matthews2016");
    window->boundariesAction()->setChecked(true);
    MapView* map = window->mapView();
    // The middle of the Pacific at the present day, where the world map shows it.
    window->playback().setAge(0);
    QPointF honolulu;
    bool found = false;
    for (int y = 0; y < map->height() && !found; y += 2)
        for (int x = 0; x < map->width() && !found; x += 2) {
            const auto at = map->pointAt(QPointF(x, y));
            if (at && std::abs(at->lat - 19) < 1.5 && std::abs(at->lon + 155) < 1.5) {
                honolulu = QPointF(x, y);
                found = true;
            }
        }
    ASSERT_TRUE(found);
    QTest::mouseMove(map, honolulu.toPoint());
    const QString said = window->statusBar()->currentMessage();
    EXPECT_TRUE(said.contains("Pacific plate (901)")) << said.toStdString();
    // Westwards, at several centimetres a year.
    EXPECT_TRUE(said.contains(
        QRegularExpression("moving ([4-9]|1[0-2])\\.\\d cm a year towards the (west|north-west)$")))
        << said.toStdString();
    EXPECT_EQ(map->plateMessageAt(honolulu), said);

    window->boundariesAction()->setChecked(false);
    EXPECT_TRUE(map->plateMessageAt(honolulu).isEmpty());
}

TEST_F(Boundaries, APinsEntrySaysItsPlateAndMotionWhileTheyAreShown) {
    open("matthews2016");
    PlacesPanel* panel = window->placesPanel();
    for (const char* place : {"Sydney", "New Delhi"}) {
        panel->searchBox()->setFocus();
        panel->searchBox()->clear();
        QTest::keyClicks(panel->searchBox(), QString::fromLatin1(place));
        QTest::keyClick(panel->searchBox(), Qt::Key_Return);
    }
    ASSERT_EQ(panel->pinList()->count(), 2);
    auto tip = [&](int row) { return panel->pinList()->item(row)->toolTip(); };
    window->playback().setAge(0);
    EXPECT_FALSE(tip(0).contains("plate")) << "not while the boundaries are off";
    EXPECT_TRUE(panel->plateOfPin(0).isEmpty());

    window->boundariesAction()->setChecked(true);
    EXPECT_TRUE(tip(0).contains(QRegularExpression(
        "^Australia plate \\(801\\), moving \\d+\\.\\d cm a year towards the (north|north-east)$")))
        << tip(0).toStdString();
    // India, racing north towards Asia at 60 Ma.
    window->playback().setAge(60);
    EXPECT_TRUE(
        tip(1).contains(QRegularExpression("\\(501\\), moving (1\\d|[2-9]\\d)\\.\\d cm a year "
                                           "towards the (north|north-east|north-west)$")))
        << tip(1).toStdString();
    EXPECT_EQ(tip(1), panel->plateOfPin(1));

    window->boundariesAction()->setChecked(false);
    EXPECT_FALSE(tip(1).contains("plate"));
}
