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
