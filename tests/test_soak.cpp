// A long run: a million slide-show ticks and era clicks in a seeded random
// order, with the window's invariant checked after every one.
#include "Unit1.h"

#include "support/MainWindow.h"

#include <gtest/gtest.h>

#include <random>

using namespace vcl;

using Soak = testsupport::MainWindowTest;

TEST_F(Soak, AMillionTicksAndClicksKeepOneMapAndNeverTheBlank) {
    TImage* images[] = {Form1->ImagePresent, Form1->ImageCretaceous, Form1->ImageJurassic,
                        Form1->ImageTriassic, Form1->ImagePermian};
    TButton* buttons[] = {Form1->ButtonPresent,  Form1->ButtonCretaceous, Form1->ButtonJurassic,
                          Form1->ButtonTriassic, Form1->ButtonPermian,    Form1->ButtonSlideShow};
    // The fixed seed gives the same sequence on each run, so the step number in a failure message
    // leads back to the same state.
    std::mt19937 random(20261216);
    bool pressed = false;
    int lastShownBySlideShow = 0;
    for (int step = 0; step < 1000000; ++step) {
        // Picks 0 to 5 index the six buttons; 6 and 7 are ticks, which come even while the slide
        // show is off.
        const unsigned pick = random() % 8;
        if (pick >= 6) {
            Form1->Timer1Timer(Form1->Timer1);
            lastShownBySlideShow = SlideNumber;
            pressed = true;
        } else {
            buttons[pick]->Click();
            pressed = true;
            // SlideShowOn is read after the click, so true means this click started the show,
            // which puts the number at 1. A stopping click leaves it alone.
            if (pick == 5 && SlideShowOn)
                lastShownBySlideShow = 1;
        }
        int visible = 0;
        for (TImage* image : images)
            visible += image->Visible();
        ASSERT_EQ(visible, pressed ? 1 : 0) << "step " << step;
        ASSERT_FALSE(Form1->ImageDraw->Visible()) << "step " << step;
        ASSERT_EQ(Form1->Timer1->Enabled(), SlideShowOn) << "step " << step;
        ASSERT_EQ(SlideNumber, lastShownBySlideShow) << "step " << step;
        // Only a tick ties the visible map to SlideNumber; era buttons change the map alone.
        if (pick >= 6) {
            ASSERT_TRUE(images[SlideNumber - 1]->Visible()) << "step " << step;
        }
    }
}
