// The explorer's places panel: finding a place as one types, pinning it, its words at each age,
// its track and its removal, all from the keyboard.
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/ModelSource.h"
#include "explorer/PlacesPanel.h"

#include "places/pin.h"
#include "places/placeindex.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace explorer;

namespace {

class Places : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ExplorerWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        panel = window->placesPanel();
        ASSERT_NE(panel, nullptr);
    }
    // Types a search into the box and pins the first place found with Enter.
    void pinByTyping(const char* text) {
        panel->searchBox()->setFocus();
        panel->searchBox()->clear();
        QTest::keyClicks(panel->searchBox(), QString::fromUtf8(text));
        QTest::keyClick(panel->searchBox(), Qt::Key_Return);
    }
    const std::vector<places::Pin>& pins() const { return window->mapView()->pins(); }
    QString pinText(int row) const { return panel->pinList()->item(row)->text(); }

    std::unique_ptr<ExplorerWindow> window;
    PlacesPanel* panel = nullptr;
};

// A pin's words as the list shows them: never broken inside a coordinate.
QString listed(QString words) {
    return words.replace(QStringLiteral("\u00b0 "), QStringLiteral("\u00b0\u00a0"));
}

} // namespace

TEST_F(Places, CtrlFGoesToTheSearchBoxFromAnywhere) {
    EXPECT_NE(QApplication::focusWidget(), panel->searchBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), panel->searchBox());
    EXPECT_FALSE(panel->searchBox()->accessibleName().isEmpty());
    EXPECT_FALSE(panel->pinList()->accessibleName().isEmpty());
}

TEST_F(Places, ResultsFollowTheTypingAndEnterPinsThePlace) {
    panel->searchBox()->setFocus();
    QTest::keyClicks(panel->searchBox(), "ber");
    const int some = panel->results()->count();
    EXPECT_GT(some, 1);
    EXPECT_LE(some, PlacesPanel::kResults);
    QTest::keyClicks(panel->searchBox(), "lin");
    ASSERT_GE(panel->results()->count(), 1);
    EXPECT_LE(panel->results()->count(), some);
    EXPECT_TRUE(panel->results()->item(0)->text().startsWith("Berlin"));
    EXPECT_TRUE(pins().empty()) << "typing alone pins nothing";

    QTest::keyClick(panel->searchBox(), Qt::Key_Return);
    ASSERT_EQ(pins().size(), 1u);
    EXPECT_EQ(pins()[0].label(), "Berlin");
    ASSERT_EQ(panel->pinList()->count(), 1);
    EXPECT_EQ(pinText(0), listed(pins()[0].describe(builtInModel(), 0)));
    EXPECT_TRUE(pinText(0).startsWith(u"Berlin, present day: 53°\u00a0N, 13°\u00a0E"))
        << pinText(0).toStdString();

    // Down to the list, down to another place, Enter: that one is pinned.
    panel->searchBox()->clear();
    QTest::keyClicks(panel->searchBox(), "lon");
    QTest::keyClick(panel->searchBox(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), panel->results());
    QTest::keyClick(panel->results(), Qt::Key_Down);
    const QString chosen = panel->results()->currentItem()->text();
    QTest::keyClick(panel->results(), Qt::Key_Return);
    ASSERT_EQ(pins().size(), 2u);
    EXPECT_TRUE(chosen.startsWith(pins()[1].label())) << chosen.toStdString();
    EXPECT_EQ(panel->pinList()->currentRow(), 1) << "the new pin is selected";
}

TEST_F(Places, EditingKeysInTheSearchBoxStayThere) {
    panel->searchBox()->setFocus();
    QTest::keyClicks(panel->searchBox(), "sao paulo");
    EXPECT_EQ(panel->searchBox()->text(), "sao paulo") << "Space does not play";
    QTest::keyClick(panel->searchBox(), Qt::Key_Left);
    QTest::keyClick(panel->searchBox(), Qt::Key_Home);
    EXPECT_EQ(panel->searchBox()->cursorPosition(), 0);
    EXPECT_EQ(window->age(), 0);
    EXPECT_FALSE(window->playback().isPlaying());
    ASSERT_GE(panel->results()->count(), 1);
    EXPECT_TRUE(panel->results()->item(0)->text().startsWith(QString::fromUtf8("São Paulo")));
}

TEST_F(Places, DescriptionsFollowTheAgeInWholeMillionsOfYears) {
    pinByTyping("london");
    ASSERT_EQ(pins().size(), 1u);
    const drift::Model& model = builtInModel();
    window->playback().setAge(200);
    EXPECT_EQ(pinText(0), listed(pins()[0].describe(model, 200)));
    EXPECT_TRUE(pinText(0).startsWith("London, 200 million years ago: "))
        << pinText(0).toStdString();
    // Within the same whole million years the words stay; they are for the whole age.
    window->playback().setAge(200.3);
    EXPECT_EQ(pinText(0), listed(pins()[0].describe(model, 200)));
    window->playback().setAge(135);
    EXPECT_EQ(pinText(0), listed(pins()[0].describe(model, 135)));
    EXPECT_NE(pins()[0].describe(model, 135), pins()[0].describe(model, 200));
}

TEST_F(Places, TheTrackCheckFollowsTheSelectedPin) {
    pinByTyping("london");
    pinByTyping("berlin");
    ASSERT_EQ(pins().size(), 2u);
    MapView* map = window->mapView();
    panel->pinList()->setCurrentRow(0);
    EXPECT_FALSE(panel->trackBox()->isChecked());
    panel->trackBox()->setChecked(true);
    EXPECT_TRUE(map->trackShown(0));
    EXPECT_FALSE(map->trackShown(1));
    panel->pinList()->setCurrentRow(1);
    EXPECT_FALSE(panel->trackBox()->isChecked());
    panel->pinList()->setCurrentRow(0);
    EXPECT_TRUE(panel->trackBox()->isChecked());
}

TEST_F(Places, DeleteAndTheContextMenuRemoveTheSelectedPin) {
    pinByTyping("london");
    pinByTyping("berlin");
    pinByTyping("tokyo");
    ASSERT_EQ(pins().size(), 3u);
    panel->pinList()->setFocus();
    panel->pinList()->setCurrentRow(1);
    QTest::keyClick(panel->pinList(), Qt::Key_Delete);
    ASSERT_EQ(pins().size(), 2u);
    EXPECT_EQ(pins()[0].label(), "London");
    EXPECT_EQ(pins()[1].label(), "Tokyo");
    EXPECT_EQ(panel->pinList()->count(), 2);
    ASSERT_GE(panel->pinList()->currentRow(), 0) << "another pin is selected, ready for Delete";

    panel->pinList()->setCurrentRow(0);
    EXPECT_EQ(panel->removeAction()->text(), "&Remove pin");
    panel->removeAction()->trigger();
    ASSERT_EQ(pins().size(), 1u);
    EXPECT_EQ(pins()[0].label(), "Tokyo");
    EXPECT_EQ(pinText(0), listed(pins()[0].describe(builtInModel(), 0)));
}

TEST_F(Places, APinDroppedOnTheMapIsListed) {
    MapView* map = window->mapView();
    window->playback().setAge(200);
    map->addPin(places::Pin::at(builtInModel(), {-0.13, 51.51}, "London"));
    ASSERT_EQ(panel->pinList()->count(), 1);
    EXPECT_EQ(pinText(0), listed(map->pins()[0].describe(builtInModel(), 200)));
}

TEST_F(Places, APlaceOnNoPlateIsListedByName) {
    // Nassau's island is smaller than the coastlines' smallest land.
    pinByTyping("nassau");
    ASSERT_EQ(pins().size(), 1u);
    ASSERT_FALSE(pins()[0].plate());
    EXPECT_EQ(pinText(0), "Nassau: at sea, on no plate");
}

TEST_F(Places, NothingFoundSaysSoAndOffersTheClosestNames) {
    panel->searchBox()->setFocus();
    QTest::keyClicks(panel->searchBox(), "Lodnon");
    EXPECT_TRUE(panel->searchNote()->isVisibleTo(panel));
    EXPECT_TRUE(panel->searchNote()->text().contains(u"Lodnon"));
    ASSERT_GE(panel->results()->count(), 1);
    EXPECT_TRUE(panel->results()->item(0)->text().startsWith("London"))
        << panel->results()->item(0)->text().toStdString();
    // Enter pins the closest name.
    QTest::keyClick(panel->searchBox(), Qt::Key_Return);
    ASSERT_EQ(pins().size(), 1u);
    EXPECT_EQ(pins()[0].label(), "London");
    // A match hides the note; so does a blank box.
    panel->searchBox()->clear();
    QTest::keyClicks(panel->searchBox(), "st petersburg");
    EXPECT_FALSE(panel->searchNote()->isVisibleTo(panel));
    ASSERT_GE(panel->results()->count(), 1);
    EXPECT_TRUE(panel->results()->item(0)->text().startsWith("Saint Petersburg"));
    // A name far longer than any place is not taken whole.
    panel->searchBox()->setText(QString(30000, u'a'));
    EXPECT_EQ(panel->searchBox()->text().size(), places::kMaxNameLength);
}

TEST_F(Places, DeleteRemovesTheSelectedPinWhereverTheFocusIsButInTextBoxes) {
    pinByTyping("Paris");
    pinByTyping("Lima");
    ASSERT_EQ(pins().size(), 2u);
    // In the search box Delete edits the text.
    panel->searchBox()->setText("Lima");
    panel->searchBox()->setCursorPosition(0);
    QTest::keyClick(panel->searchBox(), Qt::Key_Delete);
    EXPECT_EQ(panel->searchBox()->text(), "ima");
    EXPECT_EQ(pins().size(), 2u);
    // Elsewhere it removes the selected pin.
    window->mapView()->setFocus();
    QTest::keyClick(window->mapView(), Qt::Key_Delete);
    ASSERT_EQ(pins().size(), 1u);
    EXPECT_EQ(pins()[0].label(), "Paris");
}

TEST_F(Places, APinCanBeRenamedAndKeepsItsTrack) {
    pinByTyping("Paris");
    pinByTyping("Lima");
    panel->pinList()->setCurrentRow(0);
    panel->trackBox()->setChecked(true);
    panel->renameSelected("  Home  ");
    ASSERT_EQ(pins().size(), 2u);
    EXPECT_EQ(pins()[0].label(), "Home");
    EXPECT_TRUE(pinText(0).startsWith("Home, present day")) << pinText(0).toStdString();
    EXPECT_TRUE(window->mapView()->trackShown(0));
    EXPECT_EQ(pins()[1].label(), "Lima");
    EXPECT_EQ(panel->pinList()->currentRow(), 0);
    // A blank name changes nothing.
    panel->renameSelected("   ");
    EXPECT_EQ(pins()[0].label(), "Home");
    EXPECT_FALSE(panel->renameAction()->text().isEmpty());
}

TEST_F(Places, APinOutOfViewIsListedAsSuch) {
    // Sydney and London are both on the whole-world map at any centre; turned to face the
    // Pacific, the globe hides London, which stays listed and says it is out of view.
    pinByTyping("Sydney");
    pinByTyping("London");
    ASSERT_EQ(pins().size(), 2u);
    MapView* map = window->mapView();
    for (const double centre : {-30.0, 25.0, 170.0}) {
        map->setCentreLongitude(centre);
        EXPECT_FALSE(pinText(0).contains(QStringLiteral("out of view"))) << centre;
        EXPECT_FALSE(pinText(1).contains(QStringLiteral("out of view"))) << centre;
    }
    map->setProjection(MapView::Projection::Globe);
    map->setGlobeCentre(170, -20);
    EXPECT_FALSE(pinText(0).contains(QStringLiteral("out of view")));
    EXPECT_TRUE(pinText(1).startsWith(QStringLiteral("London")));
    EXPECT_TRUE(pinText(1).contains(QStringLiteral("out of view"))) << pinText(1).toStdString();
    // Turned back, it is in view again.
    map->setGlobeCentre(0, 40);
    EXPECT_FALSE(pinText(1).contains(QStringLiteral("out of view")));
}

// A place is pinned once: searched again, or chosen again from the results, its pin is selected
// and the status bar says so, whatever the pin has been renamed to.
TEST_F(Places, APlacePinnedAlreadyIsSelectedNotPinnedAgain) {
    QSignalSpy said(panel, &PlacesPanel::message);
    pinByTyping("Sydney");
    pinByTyping("London");
    ASSERT_EQ(pins().size(), 2u);
    ASSERT_EQ(panel->pinList()->currentRow(), 1);
    pinByTyping("Sydney");
    EXPECT_EQ(pins().size(), 2u);
    EXPECT_EQ(panel->pinList()->currentRow(), 0);
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(said.at(0).at(0).toString(), "Sydney is pinned already: its pin is selected.");

    panel->renameSelected(QStringLiteral("Our school"));
    panel->pinList()->setCurrentRow(1);
    panel->searchBox()->setText(QStringLiteral("Sydney"));
    ASSERT_TRUE(panel->pinResult(0));
    EXPECT_EQ(pins().size(), 2u);
    EXPECT_EQ(panel->pinList()->currentRow(), 0);
    EXPECT_EQ(said.count(), 2);
}

// The panel can be closed and comes back with Ctrl+F; floated, it leaves the window's controls
// in view: beside the window where the screen has room, else over the map's side only.
TEST_F(Places, ThePanelClosesAndFloatsClearOfTheControls) {
    EXPECT_TRUE(panel->features() & QDockWidget::DockWidgetClosable);
    QSignalSpy said(panel, &PlacesPanel::message);
    panel->close();
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(said.count(), 1);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                    Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), panel->searchBox());

    const QRect screen = window->screen()->availableGeometry();
    // A window of the screen's height less a title bar: beside it where the screen has room,
    // else over the map's side (the test screen may be narrower than the window can be).
    for (const QSize size : {QSize(500, screen.height() - 100), QSize(screen.width(), 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        panel->setFloating(false);
        window->resize(size);
        window->move(screen.topLeft());
        QApplication::processEvents();
        panel->setFloating(true);
        QTest::qWait(20);
        const QRect floated = panel->frameGeometry();
        const QRect controls(window->findChild<QWidget*>("ageSlider")->mapToGlobal(QPoint()),
                             window->mapToGlobal(window->rect().bottomRight()));
        EXPECT_FALSE(floated.intersects(controls))
            << floated.x() << "," << floated.y() << " " << floated.width() << "x"
            << floated.height() << " controls " << controls.x() << "," << controls.y() << " "
            << controls.width() << "x" << controls.height() << " window "
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        EXPECT_TRUE(screen.contains(floated)) << floated.x() << "," << floated.y() << " "
                                              << floated.width() << "x" << floated.height();
    }
}
