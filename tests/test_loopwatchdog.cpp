// The watchdog that bounds a test's time in the event loop: a loop nothing
// else would end fails the test and returns, and loops run as usual after.
#include "support/LoopWatchdog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

namespace {

// Whether a fresh event loop runs and delivers a timer.
bool ALoopStillRuns() {
    QEventLoop loop;
    bool ticked = false;
    QTimer::singleShot(0, &loop, [&] {
        ticked = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, [&] { loop.quit(); });
    loop.exec();
    return ticked;
}

} // namespace

TEST(LoopWatchdog, AStuckLoopFailsTheTestAndReturns) {
    bool fired = false;
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::LoopWatchdog watchdog(1);
            QEventLoop stuck;
            stuck.exec();
            fired = watchdog.Fired();
        },
        "had not returned after 1 s");
    EXPECT_TRUE(fired);
    EXPECT_TRUE(ALoopStillRuns());
}

TEST(LoopWatchdog, ALoopThatReturnsInTimeIsLeftAlone) {
    testsupport::LoopWatchdog watchdog(1);
    EXPECT_TRUE(ALoopStillRuns());
    EXPECT_FALSE(watchdog.Fired());
}
