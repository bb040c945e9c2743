// The main window: its stored layout, the era buttons, the slide show, the
// drawing of the maps and the keyboard.
#include "Unit1.h"
#include "vcl/FormReader.h"

#include "support/LoopWatchdog.h"
#include "support/MainWindow.h"
#include "support/StoredFormOverride.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <random>

using namespace vcl;

namespace {

// A fresh main window for each test, reached through Form1 as the program does.
class MainWindow : public testsupport::MainWindowTest {
protected:
    // The order matters: a position in this list is the era's number, as VisibleEra returns it,
    // and one less than the SlideNumber that shows the map.
    std::vector<TImage*> EraImages() const {
        return {Form1->ImagePresent, Form1->ImageCretaceous, Form1->ImageJurassic,
                Form1->ImageTriassic, Form1->ImagePermian};
    }
    // The era whose map is visible: -1 for none, -2 for more than one.
    int VisibleEra() const {
        // The first visible map stores its index, and a further one turns that into -2, which then
        // stays. With maps 1 and 3 visible, found goes from -1 to 1 to -2.
        int found = -1;
        const auto images = EraImages();
        for (int i = 0; i < 5; ++i)
            if (images[std::size_t(i)]->Visible())
                found = found == -1 ? i : -2;
        return found;
    }
    // Sends a real mouse press and release to the Qt widget, so the path from Qt's event to the
    // OnClick handler is tested too. Tests that call the button's own Click() skip that part.
    static void Click(TButton* b) { QTest::mouseClick(b->Peer(), Qt::LeftButton); }
};

} // namespace

TEST_F(MainWindow, StoredFormGivesTheLayout) {
    EXPECT_EQ(Form1->Caption(), " Pangeo");
    EXPECT_EQ(Form1->Peer()->windowTitle(), " Pangeo");
    // The rectangle holds left, top, right and bottom, so the stored width of 520 and height of
    // 383 are added to the position: the right edge is 1154 and the bottom edge 895.
    EXPECT_EQ(Form1->BoundsRect(), (TRect{634, 512, 634 + 520, 512 + 383}));
    EXPECT_EQ(Form1->Color(), TColor(0x00E0E0E0));
    EXPECT_EQ(Form1->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form1->Font()->Height(), -11);
    EXPECT_EQ(Form1->Font()->Color(), clWindowText);
    EXPECT_EQ(Form1->PixelsPerInch(), 96);
    EXPECT_EQ(Form1->TextHeight(), 13);
    EXPECT_FALSE(Form1->OldCreateOrder());
    // The client area holds the controls' extent.
    EXPECT_GE(Form1->ClientWidth(), 489);
    // 489 and 329 are the right and bottom edges of Panel1, the control that reaches furthest; the
    // maps end at 349 and 290.
    EXPECT_GE(Form1->ClientHeight(), 329);

    struct Row {
        TControl* control;
        const char* name;
        TWinControl* parent;
        TRect bounds;
    };
    TWinControl* form = Form1;
    TWinControl* panel = Form1->Panel1;
    // The rows stand in creation order, because the loop below compares them with the form's
    // component list by index. Bounds are relative to the parent: ButtonPresent at 16, 24 inside
    // Panel1 lies at 392, 48 from the form's corner, leaving any panel border aside.
    const Row rows[] = {
        {Form1->ImagePermian, "ImagePermian", form, {40, 40, 349, 290}},
        {Form1->ImageTriassic, "ImageTriassic", form, {40, 40, 349, 290}},
        {Form1->ImageJurassic, "ImageJurassic", form, {40, 40, 349, 290}},
        {Form1->ImageCretaceous, "ImageCretaceous", form, {40, 40, 349, 290}},
        {Form1->ImagePresent, "ImagePresent", form, {40, 40, 349, 290}},
        {Form1->ImageDraw, "ImageDraw", form, {40, 40, 349, 290}},
        {Form1->Panel1, "Panel1", form, {376, 24, 489, 329}},
        {Form1->ButtonPresent, "ButtonPresent", panel, {16, 24, 91, 49}},
        {Form1->ButtonCretaceous, "ButtonCretaceous", panel, {16, 64, 91, 89}},
        {Form1->ButtonJurassic, "ButtonJurassic", panel, {16, 104, 91, 129}},
        {Form1->ButtonTriassic, "ButtonTriassic", panel, {16, 144, 91, 169}},
        {Form1->ButtonPermian, "ButtonPermian", panel, {16, 184, 91, 209}},
        {Form1->ButtonSlideShow, "ButtonSlideShow", panel, {16, 264, 91, 289}},
    };
    // Creation order: the link label (when present) comes first, the timer last.
    std::vector<TComponent*> order;
    for (int i = 0; i < Form1->ComponentCount(); ++i)
        if (Form1->Components(i)->Name() != "kcURLLabel1")
            order.push_back(Form1->Components(i));
    // One more than the rows, for the timer, which is a component but not a control and so has no
    // row. The check has to stop the test on failure, since the loop indexes order by row.
    ASSERT_EQ(order.size(), std::size(rows) + 1);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        ASSERT_NE(r.control, nullptr) << r.name;
        EXPECT_EQ(order[i], r.control) << r.name;
        EXPECT_EQ(r.control->Name(), r.name);
        EXPECT_EQ(r.control->Parent(), r.parent) << r.name;
        EXPECT_EQ(r.control->BoundsRect(), r.bounds) << r.name;
    }
    EXPECT_EQ(order.back(), Form1->Timer1);

    for (TImage* image : EraImages()) {
        // At one device pixel per pixel the double-size pictures are not loaded.
        EXPECT_EQ(image->Picture()->Bitmap()->HighResolution(), nullptr);
        // The stored bounds and the picture size must agree: 349 - 40 is 309 wide and 290 - 40 is
        // 250 high.
        EXPECT_TRUE(image->AutoSize());
        EXPECT_TRUE(image->Transparent());
        EXPECT_FALSE(image->Visible());
        EXPECT_EQ(image->Picture()->Width(), 309);
        EXPECT_EQ(image->Picture()->Height(), 250);
    }
    EXPECT_FALSE(Form1->ImageDraw->Visible());

    // A TColor keeps blue in the high byte and red in the low one, so this is blue F5, green ED,
    // red BA. The panel's font has the same colour as the panel itself.
    EXPECT_EQ(Form1->Panel1->Color(), TColor(0x00F5EDBA));
    EXPECT_EQ(Form1->Panel1->Font()->Color(), TColor(0x00F5EDBA));
    EXPECT_FALSE(Form1->Panel1->ParentFont());
    EXPECT_EQ(Form1->Panel1->Caption(), "");
    EXPECT_EQ(Form1->ButtonPresent->Font()->Color(), clBlack);
    EXPECT_FALSE(Form1->ButtonPresent->ParentFont());
    // With ParentFont set, the button takes its font from Panel1, hence the panel's font colour on
    // the next line. ButtonPresent has a font of its own and stays black.
    EXPECT_TRUE(Form1->ButtonCretaceous->ParentFont());
    EXPECT_EQ(Form1->ButtonCretaceous->Font()->Color(), TColor(0x00F5EDBA));

    const char* captions[] = {"Present",  "Cretaceous", "Jurassic",
                              "Triassic", "Permian",    "Slide Show"};
    TButton* buttons[] = {Form1->ButtonPresent,  Form1->ButtonCretaceous, Form1->ButtonJurassic,
                          Form1->ButtonTriassic, Form1->ButtonPermian,    Form1->ButtonSlideShow};
    // The array index doubles as the expected tab order. Each caption is checked twice, in the
    // control and in the Qt button behind it, so a caption that never reached the widget would
    // fail here.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(buttons[i]->Caption(), captions[i]);
        EXPECT_EQ(buttons[i]->TabOrder(), i);
        EXPECT_EQ(static_cast<QPushButton*>(buttons[i]->Peer())->text(), captions[i]);
    }
    EXPECT_EQ(Form1->Panel1->TabOrder(), 0);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 3000u);
}

TEST_F(MainWindow, EraButtonsShowTheirMapAndTouchNothingElse) {
    EXPECT_EQ(VisibleEra(), -1);
    TButton* buttons[] = {Form1->ButtonPresent, Form1->ButtonCretaceous, Form1->ButtonJurassic,
                          Form1->ButtonTriassic, Form1->ButtonPermian};
    for (int pass = 0; pass < 2; ++pass) // the second pass presses already-shown maps too
        for (int i : {2, 0, 4, 4, 1, 3}) {
            // The list has 4 twice running, so one press falls on a map that is already visible
            // and must leave it visible.
            Click(buttons[i]);
            EXPECT_EQ(VisibleEra(), i);
            EXPECT_FALSE(Form1->ImageDraw->Visible());
            EXPECT_FALSE(SlideShowOn);
            EXPECT_EQ(SlideNumber, 0);
            EXPECT_FALSE(Form1->Timer1->Enabled());
        }
}

TEST_F(MainWindow, SlideShowStepsThroughTheErasAndStops) {
    Click(Form1->ButtonPermian);
    Click(Form1->ButtonSlideShow);
    EXPECT_TRUE(SlideShowOn);
    EXPECT_EQ(SlideNumber, 1);
    EXPECT_EQ(VisibleEra(), erPresent);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_TRUE(Form1->Timer1->Running());

    // Starting has already shown number 1, so the first tick gives 2. After 5 the number wraps to
    // 1, never to 0, and the eleven ticks pass that wrap twice before ending at 2.
    const int expected[] = {2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
    for (int n : expected) {
        // Calls the handler the timer holds, so a step needs no wait for the 3000 ms interval, and
        // the stored link from OnTimer to the form's method is tested as well.
        Form1->Timer1->OnTimer()(Form1->Timer1);
        EXPECT_EQ(SlideNumber, n);
        // SlideNumber counts from 1 and the eras from 0, hence n - 1.
        EXPECT_EQ(VisibleEra(), n - 1);
    }

    // An era button shows its map but the slide show goes on from its own place.
    Click(Form1->ButtonPermian);
    EXPECT_EQ(VisibleEra(), erPermian);
    // The number is still 2, Cretaceous, although Permian is on view. The next tick therefore goes
    // to 3, Jurassic, and not on from Permian.
    EXPECT_EQ(SlideNumber, 2);
    Form1->Timer1->OnTimer()(Form1->Timer1);
    EXPECT_EQ(VisibleEra(), erJurassic);

    Click(Form1->ButtonSlideShow);
    EXPECT_FALSE(SlideShowOn);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form1->Timer1->Running());
    // Stopping keeps both the number and the map. Only the next start resets them, which is why
    // the number goes from 3 back to 1 below instead of on to 4.
    EXPECT_EQ(SlideNumber, 3);
    EXPECT_EQ(VisibleEra(), erJurassic);

    Click(Form1->ButtonTriassic);
    EXPECT_EQ(SlideNumber, 3);
    Click(Form1->ButtonSlideShow);
    EXPECT_EQ(SlideNumber, 1);
    EXPECT_EQ(VisibleEra(), erPresent);
}

TEST_F(MainWindow, TwoQuickClicksLeavePresentAndNumberOne) {
    Click(Form1->ButtonTriassic);
    Click(Form1->ButtonSlideShow);
    // This second click comes well inside the 3000 ms interval, so no tick falls between start and
    // stop. The first click alone has replaced Triassic with Present and set the number to 1.
    Click(Form1->ButtonSlideShow);
    EXPECT_FALSE(SlideShowOn);
    EXPECT_EQ(SlideNumber, 1);
    EXPECT_EQ(VisibleEra(), erPresent);
    EXPECT_FALSE(Form1->Timer1->Running());
}

TEST_F(MainWindow, TheTimerDrivesTheSlideShow) {
    // A short interval stands in for the stored 3000 ms; the real timer ticks.
    Form1->Timer1->SetInterval(5);
    Click(Form1->ButtonSlideShow);
    // The wait runs the event loop, without which the timer could not fire. From 1 it takes two
    // ticks to reach 3; the 5000 ms are only a limit for a timer that does not work.
    EXPECT_TRUE(QTest::qWaitFor([] { return SlideNumber == 3; }, 5000));
    Click(Form1->ButtonSlideShow);
    // Read after the stopping click, because ticks may still arrive until then. The 30 ms that
    // follow leave room for about six ticks of 5 ms, so a timer left running would show.
    const int stoppedAt = SlideNumber;
    QTest::qWait(30);
    EXPECT_EQ(SlideNumber, stoppedAt);
}

// Counts the platform timer's starts, and can refuse them.
class TimerStarts {
public:
    // Puts a counting function in place of the static StartPlatformTimer, so it covers every
    // TTimer while this object lives. The function holds a pointer to this object, and the
    // destructor must put the old one back before that pointer goes stale.
    explicit TimerStarts(bool fail = false) : saved(TTimer::StartPlatformTimer) {
        TTimer::StartPlatformTimer = [this, fail](QTimer& timer, unsigned interval) {
            ++starts;
            // A refusal returns false without touching the timer. Otherwise the call goes on to
            // the saved function and the timer really starts.
            return fail ? false : saved(timer, interval);
        };
    }
    ~TimerStarts() { TTimer::StartPlatformTimer = saved; }
    int starts = 0;

private:
    // Filled before the constructor's body replaces the hook, so it holds the earlier function and
    // forwarding to it cannot call itself.
    std::function<bool(QTimer&, unsigned)> saved;
};

TEST_F(MainWindow, EnablingAnEnabledTimerKeepsItsInterval) {
    TimerStarts counter;
    Form1->Timer1->SetEnabled(true);
    EXPECT_EQ(counter.starts, 1);
    Form1->Timer1->SetEnabled(true);
    // Still 1: a second start would begin the interval anew, and repeated enabling could then put
    // off the tick for ever.
    EXPECT_EQ(counter.starts, 1);
    Form1->Timer1->SetEnabled(false);
    Form1->Timer1->SetEnabled(false);
    EXPECT_FALSE(Form1->Timer1->Running());
    Form1->Timer1->SetEnabled(true);
    // Disabling does not go through the hook, and doing it twice is allowed; only this new
    // enabling adds a start.
    EXPECT_EQ(counter.starts, 2);
}

TEST_F(MainWindow, ATimerThatCannotStartIsReportedAndTheShowRecovers) {
    std::vector<std::string> errors;
    // The handler refers to the local list, so it is taken off again at the end of the test,
    // before the list is gone.
    Application->OnException = [&](const std::exception& e) { errors.push_back(e.what()); };
    {
        // The inner block limits the refusal to one click. Its end restores the real start
        // function, which the later clicks need.
        TimerStarts refusing(true);
        Click(Form1->ButtonSlideShow);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Not enough timers available");
    // The refusal comes after the show has set its state: it counts as on, with number 1 and
    // Present visible, but no timer runs. That is why the next click stops the show and only the
    // one after it starts the timer.
    EXPECT_TRUE(SlideShowOn);
    EXPECT_EQ(SlideNumber, 1);
    EXPECT_EQ(VisibleEra(), erPresent);
    EXPECT_FALSE(Form1->Timer1->Running());

    Click(Form1->ButtonSlideShow); // stops: harmless
    EXPECT_FALSE(SlideShowOn);
    Click(Form1->ButtonSlideShow); // starts again in the normal way
    EXPECT_TRUE(SlideShowOn);
    EXPECT_TRUE(Form1->Timer1->Running());
    EXPECT_EQ(errors.size(), 1u);
    Application->OnException = nullptr;
}

TEST_F(MainWindow, RandomClicksKeepAtMostOneMap) {
    std::mt19937 random(12345);
    TButton* buttons[] = {Form1->ButtonPresent,  Form1->ButtonCretaceous, Form1->ButtonJurassic,
                          Form1->ButtonTriassic, Form1->ButtonPermian,    Form1->ButtonSlideShow};
    bool anyPressed = false;
    for (int step = 0; step < 2000; ++step) {
        // Picks 0 to 5 press a button and 6 is a tick, given only while the show is on. Such a
        // tick needs no change to anyPressed, since the show can only be on after a press.
        const int pick = int(random() % 7);
        if (pick == 6) {
            if (SlideShowOn)
                Form1->Timer1Timer(Form1->Timer1);
        } else {
            buttons[pick]->Click();
            anyPressed = true;
        }
        ASSERT_EQ(SlideShowOn, Form1->Timer1->Enabled());
        ASSERT_FALSE(Form1->ImageDraw->Visible());
        // VisibleEra is negative both for no map and for several, so after the first press this
        // demands exactly one visible map.
        ASSERT_EQ(VisibleEra() >= 0, anyPressed);
        if (SlideShowOn) {
            ASSERT_GE(SlideNumber, 1);
            ASSERT_LE(SlideNumber, 5);
        }
    }
}

TEST_F(MainWindow, MapsAreDrawnWithTheirWhiteLeftOut) {
    Form1->Show();
    const TBitmap* bitmaps[] = {
        Form1->ImagePresent->Picture()->Bitmap(), Form1->ImageCretaceous->Picture()->Bitmap(),
        Form1->ImageJurassic->Picture()->Bitmap(), Form1->ImageTriassic->Picture()->Bitmap(),
        Form1->ImagePermian->Picture()->Bitmap()};
    TButton* buttons[] = {Form1->ButtonPresent, Form1->ButtonCretaceous, Form1->ButtonJurassic,
                          Form1->ButtonTriassic, Form1->ButtonPermian};
    const QColor grey(224, 224, 224);
    for (int era = 0; era < 5; ++era) {
        buttons[era]->Click();
        // Renders the window into an image, with the controls drawn over the form's background.
        // Reading it by the controls' coordinates relies on one device pixel per pixel.
        const QImage shot = Form1->Peer()->grab().toImage();
        int white = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 309; ++x) {
                const TColor c = bitmaps[era]->Pixel(x, y);
                // White is the transparent colour, so where the bitmap is white the form's own
                // colour must show through: E0 in each channel, which is 224. Any other pixel must
                // come out unchanged.
                const QColor want = c == clWhite ? grey : ColorToQColor(c);
                white += c == clWhite;
                ASSERT_EQ(shot.pixelColor(40 + x, 40 + y), want) << era << ": " << x << "," << y;
            }
        // The two counts keep the comparison from being empty: each map must have some white to
        // leave out and some other colour to draw.
        EXPECT_GT(white, 0);
        EXPECT_LT(white, 309 * 250);
        // Around the map, the window's grey.
        EXPECT_EQ(shot.pixelColor(39, 39), grey);
        // The right and bottom edges lie outside the rectangle: the last map pixel is at 348, 289,
        // so 349, 290 is the first one past the corner, as 39, 39 is the last one before it.
        EXPECT_EQ(shot.pixelColor(349, 290), grey);
    }
    // The blank picture is all transparent colour: drawn, it would show nothing.
    const TBitmap* blank = Form1->ImageDraw->Picture()->Bitmap();
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 309; ++x)
            ASSERT_EQ(blank->Pixel(x, y), clWhite);
    Form1->Hide();
}

TEST_F(MainWindow, KeyboardFocusStartsOnPresentAndTabCycles) {
    Form1->Show();
    QApplication::setActiveWindow(Form1->Peer());
    // Qt reports a focus widget only for the active window. Without this wait focusWidget() could
    // be null and the key clicks would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Peer()));
    TButton* order[] = {Form1->ButtonPresent,  Form1->ButtonCretaceous, Form1->ButtonJurassic,
                        Form1->ButtonTriassic, Form1->ButtonPermian,    Form1->ButtonSlideShow,
                        Form1->ButtonPresent};
    EXPECT_TRUE(Form1->ButtonPresent->Focused());
    // Present stands at both ends of the list, so the seventh entry checks that Tab wraps round
    // from Slide Show. It also leaves the focus on Present for the key presses that follow.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        if (i > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]->Peer()) << order[i]->Name();
    }
    // Enter and Space click the focused button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(VisibleEra(), erPresent);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(VisibleEra(), erCretaceous);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Key_Enter is the key on the numeric pad and Key_Return, used above, the main one; Qt tells
    // them apart, so both are tried.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(VisibleEra(), erJurassic);
    Form1->Hide();
}

TEST_F(MainWindow, ShrinkingTheWindowBringsScrollBarsNotMovedControls) {
    Form1->Show();
    auto* area = qobject_cast<QAbstractScrollArea*>(Form1->Peer());
    ASSERT_NE(area, nullptr);
    // Layout and scroll bar changes may wait in the event queue, so it is emptied before the bars
    // are looked at, here and after the resize.
    QApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // Smaller than the controls' extent of 489 by 329 in both directions, so both bars are needed.
    Form1->Peer()->resize(200, 150);
    QApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(Form1->Panel1->Peer()->pos(), QPoint(376, 24));
    // The size follows from the stored bounds: 489 - 376 is 113 and 329 - 24 is 305. Shrinking the
    // window must neither move nor squeeze the panel.
    EXPECT_EQ(Form1->Panel1->Peer()->size(), QSize(113, 305));
    Form1->Hide();
}

// Start-up with a damaged stored form: the error box says what and where, and
// the program ends with 0, no window and nothing of the window left.
TEST(StartUp, ABadStoredFormIsReportedAndNoWindowShown) {
    testsupport::MainWindowState state;
    testsupport::LoopWatchdog watchdog;
    const std::string good = StoredFormText("TForm1");
    // A bitmap whose colour planes field is 2.
    const std::string badPlanes = "{0754426974"
                                  "6D6170"
                                  "3A000000"
                                  "424D3A000000000000003600000028000000"
                                  "010000000100000002001800000000000400000000000000000000000000"
                                  "000000000000FFFFFF00}";
    // One damaged form: the first occurrence of from in the good text is replaced by to, and
    // message must be part of what the error box says.
    struct Case {
        std::string from, to, message;
    };
    const Case cases[] = {
        {"@'pictures/permian.pic'", badPlanes,
         "Error reading ImagePermian.Picture.Data: Bitmap image is not valid"},
        {"object Panel1: TPanel", "object Panel1: TPanl", "Class TPanl not found"},
        {"Interval = 3000", "Intervall = 3000",
         "Error reading Timer1.Intervall: Property "
         "Intervall does not exist"},
        {"OnTimer = Timer1Timer", "OnTimer = Timer2Timer",
         "Error reading Timer1.OnTimer: Method Timer2Timer not found"},
        {"Caption = 'Slide Show'", "Caption = 'Slide Show", "unterminated string"},
        {"Caption = 'Slide Show'", "Caption = 42",
         "Error reading ButtonSlideShow.Caption: "
         "Invalid property value"},
    };
    const int before = Application->ComponentCount();
    for (const Case& c : cases) {
        std::string form = good;
        const auto at = form.find(c.from);
        // Makes sure the case really damages the form. If the stored text changed and from was no
        // longer found, the case would otherwise test nothing.
        ASSERT_NE(at, std::string::npos) << c.from;
        form.replace(at, c.from.size(), c.to);
        testsupport::StoredFormOverride stored("TForm1", form);

        QString shown;
        // Queued before StartUp, which does not return while the error box is open. The box's own
        // event loop runs this function, which copies the text and closes the box. If no box is
        // up, shown stays empty and the message check fails.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        const int code = StartUp();
        stored.Clear();

        EXPECT_EQ(code, 0);
        EXPECT_TRUE(shown.contains(QString::fromStdString(c.message))) << shown.toStdString();
        EXPECT_EQ(Form1, nullptr);
        // The form was partly built when reading failed. An unchanged count shows that it no
        // longer belongs to Application, so nothing piles up from case to case.
        EXPECT_EQ(Application->ComponentCount(), before);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
}

// A full run: the window opens, the slide show runs, closing ends the loop at once.
TEST(StartUp, ClosingTheWindowMidSlideShowEndsWithZero) {
    testsupport::MainWindowState state;
    testsupport::LoopWatchdog watchdog;
    bool sawWindow = false;
    bool runningAtClose = false;
    // Has to be queued before StartUp, which blocks until the window closes. It runs from the
    // program's event loop, when Form1 has been created.
    QTimer::singleShot(0, [&] {
        sawWindow = Form1 && Form1->Showing();
        Form1->ButtonSlideShow->Click();
        Form1->Timer1->SetInterval(1);
        // Once the slide show has ticked, close the window from inside a tick.
        Form1->Timer1->SetOnTimer([&](TObject* Sender) {
            // The form's own handler still runs first, so the show really advances before the
            // window closes. Running is read before Close, to prove that the timer was live at
            // that moment.
            Form1->Timer1Timer(Sender);
            runningAtClose = Form1->Timer1->Running();
            Form1->Close();
        });
    });
    const int code = StartUp();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sawWindow);
    ASSERT_NE(Form1, nullptr);
    EXPECT_FALSE(Form1->Showing());
    EXPECT_TRUE(runningAtClose);
    // Starting gives 1 and a single tick makes it 2. A further tick after Close would have made it
    // 3, so the loop ended at once.
    EXPECT_EQ(SlideNumber, 2);
    // The program then destroys the window with the application object; with
    // it goes the timer, and no tick comes afterwards.
    delete Form1;
    // Deleting leaves the global pointer dangling, and clearing it keeps later code from using the
    // dead form.
    Form1 = nullptr;
    const int numberAtClose = SlideNumber;
    // Room for many ticks at the 1 ms interval, so a timer that outlived the form would have its
    // chance to fire.
    QTest::qWait(20);
    EXPECT_EQ(SlideNumber, numberAtClose);
}
