// The main window for a test: a fresh one before, reached through Form1 as
// the program does, and destroyed after, with the slide show's state and
// the application's error hook as a new program has them. Its time in the
// event loop is bounded.
#pragma once

#include "Unit1.h"
#include "support/LoopWatchdog.h"

#include <gtest/gtest.h>

namespace testsupport {

// The state the program starts with: no window, no slide show.
inline void ResetMainWindowState() {
    delete Form1;
    Form1 = nullptr;
    SlideShowOn = false;
    SlideNumber = 0;
    if (vcl::Application)
        vcl::Application->OnException = nullptr;
}

// For tests that make the window themselves (through StartUp): the state is
// reset before and after.
class MainWindowState {
public:
    MainWindowState() { ResetMainWindowState(); }
    ~MainWindowState() { ResetMainWindowState(); }
    MainWindowState(const MainWindowState&) = delete;
    MainWindowState& operator=(const MainWindowState&) = delete;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMainWindowState();
        vcl::Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override { ResetMainWindowState(); }

    LoopWatchdog Watchdog;
};

} // namespace testsupport
