// The explorer's pins as one model: what each change tells, the bound, and a place pinned once.

#include "explorer/PinModel.h"

#include "LondonFixture.h"

#include "drift/model.h"
#include "places/pin.h"
#include "places/place.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using explorer::PinModel;

using namespace pinfixture;

namespace {

places::Place london() {
    return {QStringLiteral("London"), QStringLiteral("United Kingdom"), kLondon.lat, kLondon.lon};
}

places::Place paris() {
    return {QStringLiteral("Paris"), QStringLiteral("France"), 48.86, 2.35};
}

int argument(const QSignalSpy& spy, int call = 0) {
    return spy.at(call).at(0).toInt();
}

TEST(PinModel, EachChangeSaysWhichPinAndLeavesTheRestAsTheyWere) {
    PinModel pins;
    QSignalSpy added(&pins, &PinModel::added);
    QSignalSpy removed(&pins, &PinModel::removed);
    QSignalSpy renamed(&pins, &PinModel::renamed);
    QSignalSpy track(&pins, &PinModel::trackChanged);
    QSignalSpy changed(&pins, &PinModel::changed);

    EXPECT_EQ(pins.add(places::Pin::at(model(), london()), london()).index, 0);
    EXPECT_EQ(pins.add(places::Pin::at(model(), kLondon, QStringLiteral("Dropped"))).index, 1);
    EXPECT_EQ(pins.add(places::Pin::at(model(), paris()), paris()).index, 2);
    ASSERT_EQ(added.count(), 3);
    EXPECT_EQ(argument(added, 2), 2);
    EXPECT_EQ(changed.count(), 3);

    pins.setTrackShown(2, true);
    pins.setTrackShown(2, true); // no change, nothing said
    ASSERT_EQ(track.count(), 1);
    EXPECT_EQ(argument(track), 2);

    // A name of its own: the place it stands for and its track stay.
    const places::Pin before = pins.pin(2);
    pins.rename(2, QStringLiteral("Lutetia"));
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(argument(renamed), 2);
    EXPECT_EQ(pins.pin(2).label(), QStringLiteral("Lutetia"));
    EXPECT_EQ(pins.pin(2).plate(), before.plate());
    EXPECT_EQ(pins.pin(2).presentDay().lat, before.presentDay().lat);
    EXPECT_TRUE(pins.trackShown(2));
    EXPECT_EQ(pins.indexOf(paris()), 2);

    // Removing one moves the later ones up with their places and tracks.
    pins.remove(0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(argument(removed), 0);
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins.pin(0).label(), QStringLiteral("Dropped"));
    EXPECT_FALSE(pins.place(0));
    EXPECT_EQ(pins.indexOf(paris()), 1);
    EXPECT_EQ(pins.indexOf(london()), -1);
    EXPECT_TRUE(pins.trackShown(1));
    EXPECT_FALSE(pins.trackShown(0));
    EXPECT_EQ(pins.tracks(), (std::vector<bool>{false, true}));
    EXPECT_EQ(changed.count(), 6);

    // Out of range: nothing changes and nothing is said.
    pins.remove(2);
    pins.remove(-1);
    pins.rename(5, QStringLiteral("Nowhere"));
    pins.setTrackShown(-1, true);
    EXPECT_EQ(pins.size(), 2);
    EXPECT_EQ(changed.count(), 6);
}

TEST(PinModel, HoldsAtMostTheBoundAndSaysSoPastIt) {
    PinModel pins;
    for (int i = 0; i < places::kMaxPins; ++i)
        ASSERT_EQ(pins.add(places::Pin::at(model(), kLondon)).outcome, PinModel::Outcome::Added);
    QSignalSpy full(&pins, &PinModel::full);
    QSignalSpy changed(&pins, &PinModel::changed);
    // Past the bound neither a dropped pin nor a new place goes in.
    EXPECT_EQ(pins.add(places::Pin::at(model(), kLondon)).outcome, PinModel::Outcome::Full);
    const PinModel::AddResult refused = pins.add(places::Pin::at(model(), paris()), paris());
    EXPECT_EQ(refused.outcome, PinModel::Outcome::Full);
    EXPECT_EQ(refused.index, -1);
    EXPECT_EQ(pins.size(), places::kMaxPins);
    EXPECT_EQ(full.count(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(pins.indexOf(paris()), -1);

    pins.remove(0);
    EXPECT_EQ(pins.add(places::Pin::at(model(), paris()), paris()).index, places::kMaxPins - 1);
    EXPECT_EQ(full.count(), 2);
}

TEST(PinModel, APlaceIsPinnedOnce) {
    PinModel pins;
    pins.add(places::Pin::at(model(), london()), london());
    pins.add(places::Pin::at(model(), paris()), paris());
    pins.rename(0, QStringLiteral("Londinium"));
    QSignalSpy changed(&pins, &PinModel::changed);

    // Asked again, even renamed: its pin is answered, and nothing added.
    const PinModel::AddResult again = pins.add(places::Pin::at(model(), london()), london());
    EXPECT_EQ(again.outcome, PinModel::Outcome::PinnedAlready);
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(pins.size(), 2);
    EXPECT_EQ(changed.count(), 0);

    // Not the same place: another of the same name elsewhere, or a pin dropped on it.
    places::Pin dropped = places::Pin::at(model(), kLondon, QStringLiteral("Pin 1"));
    EXPECT_EQ(pins.add(dropped).outcome, PinModel::Outcome::Added);
    places::Place ontario = london();
    ontario.country = QStringLiteral("Canada");
    ontario.lat = 42.98;
    ontario.lon = -81.25;
    EXPECT_EQ(pins.add(places::Pin::at(model(), ontario), ontario).outcome,
              PinModel::Outcome::Added);
    EXPECT_EQ(pins.size(), 4);

    // Removed, the place may be pinned again.
    pins.remove(0);
    EXPECT_EQ(pins.add(places::Pin::at(model(), london()), london()).outcome,
              PinModel::Outcome::Added);
}

TEST(PinModel, MadeAgainOnAModelThePinsKeepTheirNamesPlacesAndTracks) {
    PinModel pins;
    pins.add(places::Pin::at(model(), london()), london());
    pins.add(places::Pin::at(model(), kLondon, QStringLiteral("Pin 1")));
    pins.rename(0, QStringLiteral("Home"));
    pins.setTrackShown(1, true);
    QSignalSpy remade(&pins, &PinModel::remade);
    QSignalSpy reset(&pins, &PinModel::reset);
    pins.remakeOn(model());
    EXPECT_EQ(remade.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins.indexOf(london()), 0);
    EXPECT_EQ(pins.pin(0).label(), QStringLiteral("Home")) << "a place's pin keeps its new name";
    EXPECT_EQ(pins.pin(1).label(), QStringLiteral("Pin 1"));
    EXPECT_EQ(pins.pin(1).plate(), kLondonPlate);
    EXPECT_EQ(pins.tracks(), (std::vector<bool>{false, true}));

    // All at once: no places, no tracks.
    pins.setPins({places::Pin::at(model(), kLondon)});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(pins.size(), 1);
    EXPECT_FALSE(pins.place(0));
    EXPECT_FALSE(pins.trackShown(0));
}

} // namespace
