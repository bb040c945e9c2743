// Bounds a test's time in the event loop: if the loop it is in (exec, a
// modal box, QTest's waits) is still running after the given seconds, the
// test fails and every loop is told to return, so that one stuck test
// cannot hold up the rest.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace testsupport {

class LoopWatchdog {
public:
    explicit LoopWatchdog(int Seconds = 30) {
        FTimer.setSingleShot(true);
        FTimer.callOnTimeout([this, Seconds] {
            FFired = true;
            ADD_FAILURE() << "the event loop had not returned after " << Seconds << " s";
            QCoreApplication::exit(1);
        });
        FTimer.start(Seconds * 1000);
    }
    // Telling every loop to return leaves new loops returning at once until
    // the application's own loop has run; a short run of it sets that right.
    ~LoopWatchdog() {
        if (!FFired)
            return;
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    LoopWatchdog(const LoopWatchdog&) = delete;
    LoopWatchdog& operator=(const LoopWatchdog&) = delete;

    bool Fired() const { return FFired; }

private:
    QTimer FTimer;
    bool FFired = false;
};

} // namespace testsupport
