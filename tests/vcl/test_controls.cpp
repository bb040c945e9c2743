// The layer's controls at the edges: the mouse on a graphic control, bounds
// anywhere in the int range, and the timer's ticks.
#include "support/BmpBuilder.h"
#include "vcl/Exception.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;
using namespace testsupport;

namespace {

// A shown window, so that mouse events reach the controls as on a screen.
class ShownForm : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        // The frame is added to the outer size so that the client area comes out at 300 by 200.
        Form->SetBounds(0, 0, 300 + TForm::FrameWidth, 200 + TForm::FrameHeight);
        Form->Show();
        // Waits until the window is really on show. A failed assertion in SetUp makes the test
        // body be skipped.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Peer()));
    }
    // The form has no owner, so this pointer alone deletes it. The tests create their controls
    // with the form as owner and keep only plain pointers to them.
    std::unique_ptr<TForm> Form;
};

using GraphicControlMouse = ShownForm;

TEST_F(GraphicControlMouse, ADoubleClickClicksOnceAndPressesTwice) {
    auto* label = new TLabel(Form.get());
    label->SetParent(Form.get());
    label->SetBounds(10, 10, 80, 20);
    std::vector<std::string> log;
    label->OnClick = [&](TObject*) { log.push_back("click"); };
    label->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back("down");
    };
    label->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    // What the platform delivers for a double-click: press, release, the
    // second press as a double-click, release.
    const QPoint at(5, 5);
    QTest::mouseClick(label->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(label->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(label->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    // The click is reported between the press and the release. The second press and release of the
    // double-click add "down" and "up" but no second "click".
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up", "down", "up"}));

    // The next single click clicks again.
    log.clear();
    QTest::mouseClick(label->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

// --- Bounds anywhere in the int range ---------------------------------------

std::int64_t Sum(std::int64_t a, std::int64_t b) {
    // The parameters are 64 bits wide, so int arguments are widened before the addition and
    // INT_MAX + INT_MAX cannot overflow.
    return a + b;
}
// Clamps a wide sum to the int range, as the layer is expected to do: INT_MAX + 1 gives INT_MAX,
// INT_MIN - 1 gives INT_MIN, and a value in between is returned unchanged.
int Saturated(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

// Both ends of the range, their neighbours and the values around zero. Used as place and size
// together they make 49 combinations, including negative sizes.
const int Extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};

using ExtremeGeometry = ShownForm;

// Each control is placed at every pair of extreme values and drawn; under the
// sanitizers any wrapped sum stops the run.
TEST_F(ExtremeGeometry, ControlsTakeAnyBoundsAndDrawThemselves) {
    // The three labels take different paths: one with default settings, one that wraps and is
    // aligned right and centred, and one with a fixed size and its text at the bottom.
    auto* label = new TLabel(Form.get());
    label->SetCaption("Label");
    auto* right = new TLabel(Form.get());
    right->SetAlignment(taRightJustify);
    right->SetLayout(tlCenter);
    right->SetWordWrap(true);
    auto* bottom = new TLabel(Form.get());
    bottom->SetLayout(tlBottom);
    bottom->SetAutoSize(false);
    bottom->SetCaption("Bottom");
    auto* image = new TImage(Form.get());
    BmpSpec spec;
    // The products stay within a byte for the small default picture: at most 60 * 3 = 180 for red
    // and 80 * 2 = 160 for blue.
    spec.Pixel = [](int x, int y) { return Rgb{std::uint8_t(60 * x), 0, std::uint8_t(80 * y)}; };
    image->Picture()->ReadData(MakeBlock(MakeBmp(spec)));
    auto* panel = new TPanel(Form.get());
    panel->SetCaption("Panel");
    panel->SetBevelInner(bvLowered);
    auto* button = new TButton(Form.get());
    button->SetCaption("Button");
    // This list and the names below run in parallel, since one index reads both. A control added
    // to one needs its name at the same position in the other.
    const std::vector<TControl*> controls = {label, right, bottom, image, panel, button};
    const char* names[] = {"label", "right", "bottom", "image", "panel", "button"};
    for (TControl* c : controls)
        c->SetParent(Form.get());

    for (int place : Extremes) {
        for (int size : Extremes) {
            for (std::size_t i = 0; i < controls.size(); ++i) {
                TControl* c = controls[i];
                SCOPED_TRACE(std::string(names[i]) + " at " + std::to_string(place) + ", size " +
                             std::to_string(size));
                // The place and size are kept as given and only the far edges are clamped. With
                // place INT_MAX and size 1, Left stays INT_MAX and Right is INT_MAX too, not a
                // wrapped negative number.
                c->SetBounds(place, place, size, size);
                const TRect r = c->BoundsRect();
                EXPECT_EQ(r.Left, place);
                EXPECT_EQ(r.Right, Saturated(Sum(place, size)));
                EXPECT_EQ(r.Bottom, Saturated(Sum(place, size)));
            }
            // A caption change sizes the auto-size labels from where they
            // are; the right-aligned one keeps its right edge where it can.
            right->SetCaption(right->Caption() == "Right" ? "Right side" : "Right");
            EXPECT_GT(right->Width(), 0) << place << ", size " << size;
            // The right edge can be kept only if the new left edge still fits in an int. With
            // place INT_MIN and size 0 the edge lies at INT_MIN, so any positive width would put
            // the left edge below the range, and the check is skipped.
            if (Sum(Saturated(Sum(place, size)), -right->Width()) >= INT_MIN) {
                EXPECT_EQ(right->BoundsRect().Right, Saturated(Sum(place, size)))
                    << place << ", size " << size;
            }
            // Adding a character makes the caption new on every pass, so the label has to size
            // itself again. It grows from its left edge, which must stay where it was placed.
            label->SetCaption(label->Caption() + "!");
            EXPECT_EQ(label->Left(), place);
            // The window shows what of the controls lies in view.
            Form->Peer()->grab();
        }
    }
    for (TControl* c : controls)
        c->SetBounds(0, 0, 40, 30);
    // With every control back at the origin and 40 by 30 in size, the client area's minimum
    // shrinks to just that. Nothing may remain of the extreme bounds used before.
    EXPECT_EQ(Form->ClientPeer()->minimumSize(), QSize(40, 30));
    const QImage shown = Form->Peer()->grab().toImage();
    // The window keeps the size from SetUp, whatever bounds its controls were given.
    EXPECT_EQ(shown.size(), QSize(300, 200));
}

TEST(ExtremeGeometryForm, TheWindowTakesAnyBoundsAndItsClientAreaStopsAtTheRange) {
    TForm form(nullptr);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    for (int place : Extremes) {
        for (int size : Extremes) {
            SCOPED_TRACE(std::to_string(place) + ", size " + std::to_string(size));
            form.SetBounds(place, place, size, size);
            EXPECT_EQ(form.Width(), size);
            // The client size is the outer size less the frame, clamped at the low end: for a size
            // of INT_MIN it stays INT_MIN instead of wrapping to a large positive number.
            EXPECT_EQ(form.ClientWidth(), Saturated(Sum(size, -TForm::FrameWidth)));
            EXPECT_EQ(form.ClientHeight(), Saturated(Sum(size, -TForm::FrameHeight)));
            // A child far out makes the window's scrollable area as large as Qt allows.
            button->SetBounds(place, place, size, size);
            // Holds for a child at any place and of any size. A negative extent must not give a
            // negative minimum, and a huge one stops at the limit.
            EXPECT_GE(form.ClientPeer()->minimumWidth(), 0);
            EXPECT_LE(form.ClientPeer()->minimumWidth(), QtGeometryLimit);
            // The form reports the width it was given, even zero or a negative one, but its Qt
            // window stays at least one pixel wide.
            EXPECT_GE(form.Peer()->width(), 1);
        }
    }
}

TEST(ExtremeGeometryFont, EveryHeightGivesASizeAndAQtFont) {
    for (int height : Extremes) {
        TFont font;
        font.SetHeight(height);
        EXPECT_GE(font.Size(), 0) << height;
        const QFont q = font.ToQFont();
        // QFont accepts only pixel sizes above zero, so a height of 0 must still give at least 1.
        EXPECT_GE(q.pixelSize(), 1) << height;
        EXPECT_LE(q.pixelSize(), QtGeometryLimit) << height;
        // The next check multiplies in 64 bits, because the product of two extreme ints does not
        // fit in one. It allows zero, since a size of 0 has no sign to turn.
        font.SetSize(height);
        // A point size is a character height: the sign turns.
        EXPECT_LE(std::int64_t(font.Height()) * height, 0) << height;
    }
}

// --- Exceptions from handlers -----------------------------------------------

TEST(Guarded, AnExceptionFromAHandlerGoesToTheApplicationAndTheNextEventRuns) {
    std::vector<std::string> shown;
    // The handler refers to a local vector, so it is taken off again below before the vector goes
    // out of scope.
    Application->OnException = [&](const std::exception& e) { shown.push_back(e.what()); };
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(0, 0, 50, 20);
    int clicks = 0;
    label->OnClick = [&](TObject*) {
        // Counted before the throw, so that the two messages differ and show that both clicks
        // reached the handler.
        ++clicks;
        throw Exception("Click " + std::to_string(clicks) + " failed");
    };
    form.Show();
    QTest::mouseClick(label->Peer(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // This second click shows that the first exception did not stop the delivery of events.
    QTest::mouseClick(label->Peer(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    Application->OnException = nullptr;
    EXPECT_EQ(shown, (std::vector<std::string>{"Click 1 failed", "Click 2 failed"}));

    // With no application to show it, the message goes to standard error.
    const auto saved = ApplicationHandleException;
    // The hook is global, so it is put back before the result is checked and later tests find it
    // unchanged.
    ApplicationHandleException = nullptr;
    testing::internal::CaptureStderr();
    // Nothing here would catch the exception, so Guarded has to end it itself after printing the
    // message and a newline.
    Guarded([] { throw Exception("Nobody to show this"); });
    const std::string printed = testing::internal::GetCapturedStderr();
    ApplicationHandleException = saved;
    EXPECT_EQ(printed, "Nobody to show this\n");
}

// --- A form stored in the resources -----------------------------------------

class TResourceForm : public TForm {
public:
    // These pointers are set to null before the constructor's body runs. The form is loaded in
    // that body, so the initialisers cannot wipe out what loading stores.
    TImage* Picture = nullptr;
    TLabel* Prompt = nullptr;
    TButton* Go = nullptr;
    int Clicks = 0;
    void GoClick(TObject*) { ++Clicks; }

    explicit TResourceForm(TComponent* Owner) : TForm(Owner) {
        // Ties a name in the stored form to a member of this object. Fields and method are
        // published before InitInheritedComponent, which builds the form and needs to find them.
        PublishField("Picture", Picture);
        PublishField("Prompt", Prompt);
        PublishField("Go", Go);
        PublishMethod("GoClick", &TResourceForm::GoClick);
        InitInheritedComponent("TResourceForm");
    }
};

TEST(StoredForm, AFormIsBuiltFromItsStoredFormAndPicturesInTheResources) {
    TResourceForm form(nullptr);
    EXPECT_EQ(form.Name(), "ResourceForm");
    EXPECT_EQ(form.Caption(), "Resource form");
    EXPECT_EQ(form.ClientWidth(), 200);
    EXPECT_EQ(form.ClientHeight(), 120);
    ASSERT_NE(form.Picture, nullptr);
    EXPECT_EQ(form.Picture->Width(), 4); // sized to its picture
    EXPECT_EQ(form.Picture->Height(), 3);
    EXPECT_EQ(form.Picture->Picture()->Bitmap()->Pixel(1, 0), RGB(40, 100, 0));
    EXPECT_EQ(form.Picture->Picture()->Bitmap()->TransparentColor(), clWhite);
    ASSERT_NE(form.Prompt, nullptr);
    // The reference from one stored component to another must lead to the same object that the
    // published field holds.
    EXPECT_EQ(form.Prompt->FocusControl(), form.Go);
    EXPECT_EQ(form.Go->Parent(), &form);
    // The click reaches GoClick through the method published under that name, so a count of 1
    // shows that the stored event was connected.
    form.Go->Click();
    EXPECT_EQ(form.Clicks, 1);
}

// --- Tab order --------------------------------------------------------------

TEST(TabOrder, OneWalkGivesTheFocusChainAndTheFirstFocus) {
    TForm form(nullptr);
    auto button = [&](TWinControl* parent, const char* name, int order) {
        auto* b = new TButton(&form);
        b->SetName(name);
        // The parent comes first because a tab position counts among the children of one parent.
        // Position 0 puts a control in front of the siblings already there.
        b->SetParent(parent);
        b->SetTabOrder(order);
        return b;
    };
    auto* last = button(&form, "last", 0);
    auto* panel = new TPanel(&form);
    panel->SetName("panel");
    panel->SetParent(&form);
    auto* inner2 = button(panel, "inner2", 0);
    auto* inner1 = button(panel, "inner1", 0);
    // Moves the panel in front of "last". "first" then goes in front of both, so the form's
    // children end as first, panel, last, and the panel's as inner1, inner2, the reverse of their
    // creation.
    panel->SetTabOrder(0);
    auto* first = button(&form, "first", 0);
    first->SetVisible(false);

    std::vector<TWinControl*> order;
    // The walk lists a container just before its own children, and includes controls that cannot
    // take the focus, such as the hidden button.
    form.GetTabOrderList(order);
    std::vector<std::string> names;
    for (const TWinControl* c : order)
        names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"first", "panel", "inner1", "inner2", "last"}));
    (void)inner2;
    (void)last;

    // The hidden button and the panel, which takes no focus, are passed over.
    form.Show();
    // Keyboard focus belongs to the active window. Without this there might be no focus widget for
    // the key presses below.
    QApplication::setActiveWindow(form.Peer());
    EXPECT_TRUE(inner1->Focused());
    // Tab goes round the stops in the same order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(inner2->Focused());
    // This step leaves the panel: after its last button, the focus goes on to the panel's next
    // sibling.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(last->Focused());
}

// --- Scope guards -----------------------------------------------------------

TEST(ScopeGuards, TheCanvasIsLetGoHoweverTheScopeIsLeft) {
    TCanvas canvas;
    try {
        // Binds the canvas for as long as this object lives. The throw below unwinds the scope,
        // and the destructor must then release the handle.
        const TScreenContext screen(canvas);
        ASSERT_NE(screen.Handle(), nullptr);
        EXPECT_EQ(canvas.Handle(), screen.Handle());
        EXPECT_EQ(screen.Handle()->Painter, nullptr); // it measures only
        throw Exception("leaving");
    } catch (const Exception&) {
    }
    EXPECT_EQ(canvas.Handle(), nullptr);

    // A paint that throws leaves the control's canvas unbound too.
    class TThrowing : public TGraphicControl {
    public:
        using TGraphicControl::TGraphicControl;
        // Throws while the canvas is bound, the point at which a missing release would leave it
        // tied to a painter that is about to go away.
        void Paint() override { throw Exception("paint"); }
    } control(nullptr);
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    // PaintWith passes the exception on to its caller, but must have unbound the canvas by then.
    EXPECT_THROW(control.PaintWith(painter), Exception);
    EXPECT_EQ(control.Canvas()->Handle(), nullptr);
}

// --- The timer --------------------------------------------------------------

// Puts a recording start in place of the platform's for one test.
class TimerStarts : public ::testing::Test {
protected:
    void SetUp() override {
        FSaved = TTimer::StartPlatformTimer;
        // Replaces a static hook that every timer shares. It still calls the saved start, so
        // timers really run, and reads the type afterwards to see what that start chose.
        TTimer::StartPlatformTimer = [this](QTimer& Timer, unsigned Interval) {
            const bool started = FSaved(Timer, Interval);
            Types.push_back(Timer.timerType());
            return started;
        };
    }
    // Needed because the replacement holds a pointer to this fixture, which is destroyed after the
    // test.
    void TearDown() override { TTimer::StartPlatformTimer = FSaved; }
    std::vector<Qt::TimerType> Types;

private:
    std::function<bool(QTimer&, unsigned)> FSaved;
};

TEST_F(TimerStarts, EveryStartIsPrecise) {
    TTimer timer(nullptr);
    timer.SetInterval(3000);
    timer.SetOnTimer([](TObject*) {});
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    timer.SetInterval(20);
    // The three starts are one each for the handler being set, the timer being enabled again and
    // the interval being changed. Setting an interval with no handler, and disabling, add none.
    ASSERT_EQ(Types.size(), 3u);
    for (Qt::TimerType type : Types)
        EXPECT_EQ(type, Qt::PreciseTimer);
}

TEST(Timer, NoTickComesBeforeItsTime) {
    constexpr unsigned Interval = 60;
    TTimer timer(nullptr);
    // Kept off while it is set up, so that the clock can be started before the timer.
    timer.SetEnabled(false);
    timer.SetInterval(Interval);
    std::vector<qint64> ticks;
    QElapsedTimer clock;
    timer.SetOnTimer([&](TObject*) {
        ticks.push_back(clock.elapsed());
        // The timer stops itself at the third tick. Otherwise more ticks could arrive between two
        // polls and the wait for exactly three would miss its moment.
        if (ticks.size() == 3)
            timer.SetEnabled(false);
    });
    // Started before the timer, so that a measured time cannot come out shorter than the timer's
    // own wait.
    clock.start();
    timer.SetEnabled(true);
    // The 20 seconds only bound a failing run, since the wait ends as soon as the third tick is
    // in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() == 3; }, 20000));
    // The ticks may come no earlier than 60, 120 and 180 milliseconds. There is no upper bound, so
    // a slow machine does not fail the test.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i], qint64(Interval * (i + 1))) << "tick " << i + 1;
}

} // namespace
