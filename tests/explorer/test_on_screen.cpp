// Windows that open wholly on the screen: the main window keeps its designed place wherever that
// place is on the screen, and moves just enough where it is not.
#include "Unit1.h"
#include "explorer/OnScreen.h"

#include "../support/LoopWatchdog.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace explorer;

TEST(WholyOn, MovesAWindowJustEnoughToBeWhollyOnTheScreen) {
    // The main window's designed frame: 520 x 383 with its top-left corner at (634, 512).
    const QRect designed(634, 512, 520, 383);
    struct Case {
        QRect screen;
        QPoint to;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {634, 512}},    // room: where it was designed
        {{0, 0, 1280, 800}, {634, 417}},     // up just enough, not across
        {{0, 0, 1154, 895}, {634, 512}},     // exactly room
        {{0, 0, 1024, 768}, {504, 385}},     // up and left
        {{0, 32, 1280, 768}, {634, 417}},    // a panel at the top: its free area counts
        {{0, 0, 400, 300}, {0, 0}},          // larger than the screen: its top-left corner on it
        {{1920, 0, 1280, 800}, {1920, 417}}, // a second screen to the right
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholyOn(designed, c.screen), c.to)
            << c.screen.width() << "x" << c.screen.height() << "+" << c.screen.x();
}

// Shown on a screen too small for its designed place, the main window moves onto it, its stored
// place unchanged; nothing else of it changes.
TEST(MainWindowOnScreen, OpensWhollyOnASmallScreenItsStoredPlaceKept) {
    testsupport::LoopWatchdog watchdog;
    delete Form1;
    Form1 = nullptr;
    vcl::Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    QWidget* peer = Form1->Peer();
    const QRect screen = peer->screen()->availableGeometry();
    keepOnScreenWhenOpened(peer);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(peer));
    QTest::qWait(400);
    const QRect frame = peer->frameGeometry();
    if (screen.contains(QRect(634, 512, 520, 383)))
        EXPECT_EQ(frame.topLeft(), QPoint(634, 512));
    else
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(Form1->Left(), 634);
    EXPECT_EQ(Form1->Top(), 512);
    EXPECT_EQ(Form1->Width(), 520);
    EXPECT_EQ(Form1->Height(), 383);
    EXPECT_TRUE(Form1->ButtonPresent->Focused());
    delete Form1;
    Form1 = nullptr;
}
