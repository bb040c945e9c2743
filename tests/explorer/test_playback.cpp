// Playing the drift: the age moves by time x speed, continuously, and stops
// at either end.
#include "explorer/Playback.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace explorer;
using Direction = Playback::Direction;

TEST(Playback, AdvancesByElapsedTimeTimesSpeedAsARealNumber) {
    Playback playback;
    playback.setAge(300);
    EXPECT_EQ(playback.speed(), 20);
    QSignalSpy ages(&playback, &Playback::ageChanged);
    playback.advance(1.0);
    EXPECT_EQ(playback.age(), 300) << "a paused playback does not move";

    playback.play();
    playback.advance(0.016);
    EXPECT_DOUBLE_EQ(playback.age(), 300 - 0.32);
    playback.advance(0.5);
    EXPECT_DOUBLE_EQ(playback.age(), 300 - 0.32 - 10);
    playback.setSpeed(50);
    playback.advance(0.1);
    EXPECT_DOUBLE_EQ(playback.age(), 300 - 0.32 - 10 - 5);
    ASSERT_EQ(ages.count(), 3);
    EXPECT_DOUBLE_EQ(ages.at(0).at(0).toDouble(), 300 - 0.32);

    playback.setDirection(Direction::Backwards);
    playback.advance(0.2);
    EXPECT_DOUBLE_EQ(playback.age(), 300 - 0.32 - 10 - 5 + 10);
    EXPECT_TRUE(playback.isPlaying());
}

TEST(Playback, SpeedIsKeptWithinItsRange) {
    Playback playback;
    playback.setSpeed(1);
    EXPECT_EQ(playback.speed(), Playback::minimumSpeed);
    playback.setSpeed(500);
    EXPECT_EQ(playback.speed(), Playback::maximumSpeed);
}

TEST(Playback, StopsAtEitherEnd) {
    struct Case {
        Direction direction;
        double from, end;
    };
    for (const Case& c : {Case{Direction::Forwards, 3, 0}, Case{Direction::Backwards, 405, 410}}) {
        Playback playback;
        playback.setAge(c.from);
        playback.setDirection(c.direction);
        QSignalSpy playing(&playback, &Playback::playingChanged);
        playback.play();
        playback.advance(0.1);
        EXPECT_TRUE(playback.isPlaying());
        playback.advance(10);
        EXPECT_EQ(playback.age(), c.end);
        EXPECT_FALSE(playback.isPlaying());
        ASSERT_EQ(playing.count(), 2);
        EXPECT_FALSE(playing.at(1).at(0).toBool());
    }
}

TEST(Playback, PlayingFromTheEndItRunsTowardsStartsFromTheOtherEnd) {
    Playback playback;
    playback.setAge(0);
    playback.play();
    EXPECT_EQ(playback.age(), 410);
    playback.pause();

    playback.setDirection(Direction::Backwards);
    playback.play();
    EXPECT_EQ(playback.age(), 0);
    playback.pause();

    // Anywhere else, play goes on from where the age is.
    playback.setAge(123.5);
    playback.play();
    EXPECT_EQ(playback.age(), 123.5);
}

TEST(Playback, TheFrameTimerMovesTheAgeByTheClock) {
    Playback playback;
    playback.setAge(200);
    playback.setSpeed(50);
    QSignalSpy ages(&playback, &Playback::ageChanged);
    playback.play();
    QTest::qWait(120);
    playback.pause();
    ASSERT_GE(ages.count(), 2) << "one change a frame";
    // Each frame moves by a fraction of a Myr, not by whole steps.
    const double first = ages.at(0).at(0).toDouble();
    EXPECT_LT(first, 200);
    EXPECT_NE(first, std::round(first));
    EXPECT_LT(playback.age(), first);
    const double moved = 200 - playback.age();
    EXPECT_GT(moved, 50 * 0.05);
    EXPECT_LT(moved, 50 * 2.0);
}

TEST(Playback, ARangePlaysBetweenItsTwoAgesEitherWay) {
    struct Case {
        Direction direction;
        double start, end;
    };
    for (const Case& c :
         {Case{Direction::Forwards, 252, 66}, Case{Direction::Backwards, 66, 252}}) {
        Playback playback;
        playback.setDirection(c.direction);
        playback.setRange(66, 252); // either order
        ASSERT_TRUE(playback.range());
        EXPECT_EQ(playback.range()->older, 252);
        EXPECT_EQ(playback.range()->younger, 66);
        // Outside the range, play starts at its first age.
        playback.setAge(300);
        playback.play();
        EXPECT_EQ(playback.age(), c.start);
        playback.advance(100);
        EXPECT_EQ(playback.age(), c.end) << "not past the range";
        EXPECT_FALSE(playback.isPlaying());
        // Played again from its last age, it starts over.
        playback.play();
        EXPECT_EQ(playback.age(), c.start);
        // Inside the range, from where the age is.
        playback.pause();
        playback.setAge(100);
        playback.play();
        EXPECT_EQ(playback.age(), 100);
    }

    Playback playback;
    playback.setRange(500, 100);
    EXPECT_EQ(playback.range()->older, 410) << "within the model's span";
    playback.setRange(50, 50);
    EXPECT_FALSE(playback.range()) << "one age is no range";
    playback.setRange(0, std::nan(""));
    EXPECT_FALSE(playback.range());
    playback.setRange(300, 200);
    playback.setOldestAge(250);
    ASSERT_TRUE(playback.range());
    EXPECT_EQ(playback.range()->older, 250) << "a shorter span shortens the range";
    playback.clearRange();
    playback.setAge(0);
    playback.play();
    EXPECT_EQ(playback.age(), 250) << "the whole span again";
}

TEST(Playback, ALoopShowsTheLastAgeThenStartsAgainAndKeepsPlaying) {
    for (const Direction direction : {Direction::Forwards, Direction::Backwards}) {
        const bool forwards = direction == Direction::Forwards;
        Playback playback;
        playback.setDirection(direction);
        playback.setRange(225, 0);
        playback.setLoop(true);
        playback.setAge(forwards ? 5 : 220);
        playback.play();
        playback.advance(10);
        EXPECT_EQ(playback.age(), forwards ? 0 : 225) << "the last age is shown";
        EXPECT_TRUE(playback.isPlaying());
        playback.advance(0.016);
        EXPECT_EQ(playback.age(), forwards ? 225 : 0) << "then the first again";
        playback.advance(0.5);
        EXPECT_DOUBLE_EQ(playback.age(), forwards ? 215 : 10);
        EXPECT_TRUE(playback.isPlaying());
    }
}

TEST(Playback, PausesAtEachStopOnItsWayAndGoesOnFromIt) {
    Playback playback;
    playback.setStops({225, 0, 65, 200, 135, 65}); // any order, repeats ignored
    EXPECT_EQ(playback.stops(), (std::vector<double>{0, 65, 135, 200, 225}));
    QSignalSpy stopped(&playback, &Playback::stoppedAt);
    playback.setAge(230);
    playback.play();
    std::vector<double> seen;
    for (int frame = 0; frame < 1000 && playback.age() > 0; ++frame) {
        if (!playback.isPlaying()) {
            seen.push_back(playback.age());
            playback.play(); // goes on, not held at the stop
        }
        playback.advance(1.7); // 34 Myr a frame: steps over the stops
    }
    seen.push_back(playback.age());
    EXPECT_EQ(seen, (std::vector<double>{225, 200, 135, 65, 0}));
    EXPECT_EQ(stopped.count(), 5);
    EXPECT_FALSE(playback.isPlaying());

    // Backwards, from a stop: it goes on to the next one.
    playback.setDirection(Direction::Backwards);
    playback.setAge(65);
    playback.play();
    playback.advance(10);
    EXPECT_EQ(playback.age(), 135);
    EXPECT_FALSE(playback.isPlaying());

    // With no stops it plays through.
    playback.setStops({});
    playback.setAge(140);
    playback.play();
    playback.advance(100);
    EXPECT_EQ(playback.age(), 410);
}
