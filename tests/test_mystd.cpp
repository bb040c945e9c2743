// The label controls: measuring, auto-size, layout, the relief passes, the
// link's clicks and accelerator, and the link under the main window's map.
// No program is ever started: every test that clicks a link replaces the
// shell call or the address opener.
#include "Mystd.h"
#include "Unit1.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"

#include "support/LoopWatchdog.h"
#include "support/MainWindow.h"
#include "support/OpenerHooks.h"
#include "support/StoredFormOverride.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// A label with its text routine open to the test and its paints counted.
template <class Base> class TProbe : public Base {
public:
    using Base::Base;
    int Paints = 0;
    void Paint() override {
        ++Paints;
        Base::Paint();
    }
    // The caption's extent as DoDrawText measures it, from the top-left corner.
    TRect Measure(std::uint16_t Flags = DT_EXPANDTABS, TRect Rect = {0, 0, 0, 0}) {
        HDC dc = GetDC(nullptr);
        this->Canvas()->SetHandle(dc);
        this->DoDrawText(Rect, std::uint16_t(Flags | DT_CALCRECT));
        this->Canvas()->SetHandle(nullptr);
        ReleaseDC(nullptr, dc);
        return Rect;
    }
};

// The extent of one line of text as Qt measures it with the label's font.
QSize Extent(const TFont& Font, const QString& Shown) {
    return QFontMetrics(Font.ToQFont()).boundingRect(QRect(), Qt::AlignLeft, Shown).size();
}

QRgb Rgb(TColor Color) {
    return ColorToQColor(Color).rgb();
}

// A white window that holds the labels under test; shown, so that repaints
// are real and pixels can be read back.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetColor(clWhite);
        Form->SetBounds(0, 0, 400 + TForm::FrameWidth, 300 + TForm::FrameHeight);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Peer()));
    }
    template <class T> T* Add(int Left, int Top) {
        auto* label = new T(Form.get());
        label->SetParent(Form.get());
        label->SetLeft(Left);
        label->SetTop(Top);
        return label;
    }
    // Big bold black text on a grey label, for pixel checks.
    template <class T> T* AddBold(const std::string& Caption, int Left = 40, int Top = 40) {
        T* label = Add<T>(Left, Top);
        label->Font()->SetName("Arial");
        label->Font()->SetHeight(-40);
        label->Font()->SetStyle(fsBold);
        label->Font()->SetColor(clBlack);
        label->SetColor(RGB(192, 192, 192));
        label->SetCaption(Caption);
        return label;
    }
    QImage Grab() {
        return Form->ClientPeer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    testsupport::LoopWatchdog Watchdog;
    std::unique_ptr<TForm> Form;
};

// The pixels of exactly one colour within an area.
struct TInk {
    QRect Bounds;
    int Count = 0;
};
TInk Ink(const QImage& Image, QRgb Color, QRect Area = {}) {
    if (Area.isNull())
        Area = Image.rect();
    TInk ink;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixel(x, y) == Color) {
                ink.Bounds |= QRect(x, y, 1, 1);
                ++ink.Count;
            }
    return ink;
}

QRect ToQRect(const TRect& R) {
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

// --- The big label ----------------------------------------------------------

using BigLabel = LabelTest;

struct CaptionCase {
    const char* Caption;
    bool ShowAccelChar;
    const char* Shown; // what one line of the caption measures as
};

TEST_F(BigLabel, MeasuresTheShownCaptionAndABlankForNothing) {
    const CaptionCase cases[] = {
        {"Laurasia", true, "Laurasia"},
        {"", true, " "},
        {"", false, " "},
        {"&", true, " "},
        {"&", false, "&"},
        {"&&", true, "&"},
        {"Pan&gaea", true, "Pangaea"},
        {"Pan&gaea", false, "Pan&gaea"},
    };
    auto* label = Add<TProbe<TkBigLabel>>(0, 0);
    for (int height : {-11, -16, -40}) {
        label->Font()->SetName(height == -11 ? "MS Sans Serif" : "Arial");
        label->Font()->SetHeight(height);
        for (const CaptionCase& c : cases) {
            SCOPED_TRACE(std::string("'") + c.Caption + "' at " + std::to_string(height));
            label->SetCaption(c.Caption);
            label->SetShowAccelChar(c.ShowAccelChar);
            const QSize shown = Extent(*label->Font(), QString::fromLatin1(c.Shown));
            EXPECT_EQ(label->Measure(), (TRect{0, 0, shown.width(), shown.height()}));
            EXPECT_EQ(label->Measure(DT_EXPANDTABS, {5, 7, 5, 7}),
                      (TRect{5, 7, 5 + shown.width(), 7 + shown.height()}));
        }
    }
}

TEST_F(BigLabel, AutoSizeGrowsRightOrLeftByAlignment) {
    for (TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
        auto* label = Add<TkBigLabel>(100, 10);
        label->Font()->SetName("Arial");
        label->Font()->SetHeight(-16);
        label->SetAlignment(alignment);
        label->SetCaption("Rift");
        const TRect before = label->BoundsRect();
        label->SetCaption("Rift valleys widen");
        const TRect after = label->BoundsRect();
        const QSize text = Extent(*label->Font(), "Rift valleys widen");
        EXPECT_EQ(after.Width(), text.width()) << alignment;
        EXPECT_EQ(after.Height(), text.height()) << alignment;
        if (alignment == taRightJustify) {
            EXPECT_EQ(after.Right, before.Right);
            EXPECT_LT(after.Left, before.Left);
        } else {
            EXPECT_EQ(after.Left, before.Left) << alignment;
        }
        delete label;
    }
}

// Words of four letters and a blank, cut to Length characters.
std::string Words(std::size_t Length) {
    std::string text;
    while (text.size() < Length)
        text += "plat ";
    text.resize(Length);
    return text;
}

// A new caption is measured at the label's current width.
TEST_F(BigLabel, CaptionsOver255CharactersAreMeasuredWithWordBreaks) {
    auto* label = Add<TkBigLabel>(0, 0);
    label->Font()->SetName("Arial");
    label->Font()->SetHeight(-12);
    const int lineHeight = Extent(*label->Font(), "plat").height();

    label->SetBounds(0, 0, 200, 20);
    label->SetCaption(Words(255));
    EXPECT_EQ(label->Height(), lineHeight);
    EXPECT_GT(label->Width(), 200);

    label->SetBounds(0, 0, 200, 20);
    label->SetCaption(Words(256));
    EXPECT_LE(label->Width(), 200);
    EXPECT_GT(label->Height(), 3 * lineHeight);

    // Painting still follows WordWrap: one line, running past the label.
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 200, 3 * lineHeight);
    Settle();
    const TInk ink = Ink(Grab(), Rgb(label->Font()->Color()), QRect(0, 0, 200, 3 * lineHeight));
    EXPECT_LT(ink.Bounds.bottom(), lineHeight);
}

TEST_F(BigLabel, ACaptionOf65536CharactersIsMeasuredAndDrawnWhole) {
    auto* label = Add<TkBigLabel>(0, 0);
    label->Font()->SetName("Arial");
    label->Font()->SetHeight(-12);
    label->Font()->SetColor(clBlack);
    const int lineHeight = Extent(*label->Font(), "plat").height();
    label->SetBounds(0, 0, 300, 60);
    label->SetCaption(Words(65536));
    EXPECT_GT(label->Height(), 100 * lineHeight);

    label->SetAutoSize(false);
    label->SetBounds(0, 0, 300, 60);
    Settle();
    EXPECT_GT(Ink(Grab(), qRgb(0, 0, 0), QRect(0, 0, 300, 60)).Count, 0);
}

// Answers measurements with a fixed height and records what is drawn.
class TLayoutProbe : public TkBigLabel {
public:
    using TkBigLabel::TkBigLabel;
    int MeasuredHeight = 0;
    std::vector<std::pair<TRect, std::uint16_t>> Calls;

protected:
    void DoDrawText(TRect& Rect, std::uint16_t Flags) override {
        Calls.push_back({Rect, Flags});
        if (Flags & DT_CALCRECT)
            Rect.Bottom = Rect.Top + MeasuredHeight;
    }
};

TEST_F(BigLabel, LayoutMovesTheTextByTheHeightLeftOver) {
    struct Case {
        TTextLayout Layout;
        int Measured;
        int Dy;
    };
    const Case cases[] = {
        {tlCenter, 17, 1}, {tlCenter, 23, -1}, {tlCenter, 14, 3}, {tlCenter, 26, -3},
        {tlBottom, 17, 3}, {tlBottom, 23, -3}, {tlTop, 23, 0},
    };
    for (const Case& c : cases) {
        auto* label = Add<TLayoutProbe>(0, 0);
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 50, 20);
        label->SetLayout(c.Layout);
        label->MeasuredHeight = c.Measured;
        label->Calls.clear();
        label->Repaint();
        ASSERT_FALSE(label->Calls.empty());
        const auto& [drawn, flags] = label->Calls.back();
        EXPECT_EQ(flags & DT_CALCRECT, 0u);
        EXPECT_EQ(drawn, (TRect{0, c.Dy, 50, 20 + c.Dy})) << c.Layout << " " << c.Measured;
        EXPECT_EQ(label->Calls.size(), c.Layout == tlTop ? 1u : 2u);
        delete label;
    }
}

TEST_F(BigLabel, PaintStyleComesFromWordWrapAndAlignment) {
    struct Case {
        bool WordWrap;
        TAlignment Alignment;
        std::uint16_t Style;
    };
    const Case cases[] = {
        {false, taLeftJustify, 0x0040}, {false, taRightJustify, 0x0042}, {false, taCenter, 0x0041},
        {true, taLeftJustify, 0x0050},  {true, taRightJustify, 0x0052},  {true, taCenter, 0x0051},
    };
    auto* label = Add<TLayoutProbe>(0, 0);
    label->SetAutoSize(false);
    for (const Case& c : cases) {
        label->SetWordWrap(c.WordWrap);
        label->SetAlignment(c.Alignment);
        label->Calls.clear();
        label->Repaint();
        ASSERT_EQ(label->Calls.size(), 1u);
        EXPECT_EQ(label->Calls[0].second, c.Style);
    }
}

TEST_F(BigLabel, BackgroundTransparencyAndTheDisabledColour) {
    auto* label = AddBold<TkBigLabel>("HI");
    const QRect area = ToQRect(label->BoundsRect());
    QImage image = Grab();
    EXPECT_GT(Ink(image, qRgb(192, 192, 192), area).Count, area.width() * area.height() / 2);
    EXPECT_GT(Ink(image, qRgb(0, 0, 0), area).Count, 0);

    label->SetTransparent(true);
    Settle();
    image = Grab();
    EXPECT_EQ(Ink(image, qRgb(192, 192, 192), area).Count, 0);
    EXPECT_GT(Ink(image, qRgb(255, 255, 255), area).Count, 0);

    label->SetTransparent(false);
    label->SetEnabled(false);
    Settle();
    image = Grab();
    EXPECT_EQ(Ink(image, qRgb(0, 0, 0), area).Count, 0);
    EXPECT_GT(Ink(image, Rgb(clGrayText), area).Count, 0);
    EXPECT_EQ(label->Font()->Color(), clBlack);

    label->SetEnabled(true);
    label->SetCaption("");
    Settle();
    const QRect empty = ToQRect(label->BoundsRect());
    EXPECT_GT(empty.width(), 0);
    image = Grab();
    EXPECT_EQ(Ink(image, qRgb(192, 192, 192), empty).Count, empty.width() * empty.height());
}

TEST_F(BigLabel, SettingAutoSizeOrWordWrapToItsValueDoesNothing) {
    auto* label = Add<TProbe<TkBigLabel>>(10, 10);
    label->SetCaption("Plate tectonics");
    label->SetBounds(10, 10, 300, 80); // not the caption's extent
    Settle();
    label->Paints = 0;
    label->SetAutoSize(true);
    label->SetWordWrap(false);
    Settle();
    EXPECT_EQ(label->BoundsRect(), (TRect{10, 10, 310, 90}));
    EXPECT_EQ(label->Paints, 0);

    label->SetWordWrap(true);
    Settle();
    EXPECT_NE(label->BoundsRect(), (TRect{10, 10, 310, 90}));
    EXPECT_GT(label->Paints, 0);

    // With AutoSize off a new caption is repainted but the bounds stay.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 300, 80);
    Settle();
    label->Paints = 0;
    label->SetCaption("Continental drift");
    Settle();
    EXPECT_EQ(label->BoundsRect(), (TRect{10, 10, 310, 90}));
    EXPECT_GT(label->Paints, 0);
}

// Records the mouse notices it hears from its controls.
class TNoticeForm : public TForm {
public:
    using TForm::TForm;
    std::vector<std::string>* Log = nullptr;
    void Dispatch(TMessage& Message) override {
        if (Log && Message.Msg == CM_MOUSEENTER)
            Log->push_back("window enter " + std::to_string(Message.LParam));
        if (Log && Message.Msg == CM_MOUSELEAVE)
            Log->push_back("window leave " + std::to_string(Message.LParam));
        TForm::Dispatch(Message);
    }
};

TEST(BigLabelMouse, EnterAndLeaveReachTheWindowFirstThenTheEventsWithTheLabel) {
    std::vector<std::string> log;
    TNoticeForm form(nullptr);
    form.Log = &log;
    auto* label = new TkBigLabel(&form);
    label->SetParent(&form);
    label->SetCaption("Tethys");
    form.Show();
    const std::string self = std::to_string(reinterpret_cast<std::intptr_t>(label));
    auto record = [&](const char* what) {
        return [&log, label, what](TObject* Sender) {
            log.push_back(std::string(what) + (Sender == label ? " label" : " other"));
        };
    };

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label->Peer(), &enter);
    QApplication::sendEvent(label->Peer(), &leave);
    EXPECT_EQ(log, (std::vector<std::string>{"window enter " + self, "window leave " + self}));

    log.clear();
    label->OnMouseEnter = record("enter");
    label->OnMouseLeave = record("leave");
    QApplication::sendEvent(label->Peer(), &enter);
    QApplication::sendEvent(label->Peer(), &leave);
    EXPECT_EQ(log, (std::vector<std::string>{"window enter " + self, "enter label",
                                             "window leave " + self, "leave label"}));
}

// --- The embossed label -----------------------------------------------------

using EmbossedLabel = LabelTest;

struct PassCase {
    const char* Name;
    bool Use3D;
    bool UseDropShadow;
    bool Raised;
    int DropShadowSize;
    bool Enabled;
    // Where the exact highlight and shadow colours show, against the text.
    QPoint RedTopLeft;
    QPoint BlueTopLeft;
    QPoint BlueBottomRight;
    bool RedShows;
    bool BlueShows;
};

TEST_F(EmbossedLabel, PassesLieBeneathTheTextAtTheirOffsets) {
    const QPoint none;
    const PassCase cases[] = {
        {"raised", true, false, true, 2, true, {-1, -1}, none, {1, 1}, true, true},
        {"sunken", true, false, false, 2, true, none, none, none, true, true},
        {"drop shadow 5", true, true, true, 5, true, none, none, {5, 5}, false, true},
        {"drop shadow -3", true, true, false, -3, true, none, {-3, -3}, none, false, true},
        {"drop shadow 0", true, true, true, 0, true, none, none, none, false, false},
        {"Use3D off", false, false, true, 2, true, none, none, none, false, false},
        {"Use3D off, drop", false, true, true, 5, true, none, none, none, false, false},
        {"raised, disabled", true, false, true, 2, false, {-1, -1}, none, {1, 1}, true, true},
    };
    auto* plain = AddBold<TkBigLabel>("IH", 40, 40);
    plain->SetAutoSize(false);
    plain->SetBounds(40, 40, 140, 80);
    const QRect plainArea = ToQRect(plain->BoundsRect());
    const TInk text = Ink(Grab(), qRgb(0, 0, 0), plainArea);
    ASSERT_GT(text.Count, 0);
    const QPoint shift(0, 100); // the embossed label sits below the plain one

    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* label = AddBold<Tk3DLabel>("IH", 40, 140);
        label->SetAutoSize(false);
        label->SetBounds(40, 140, 140, 80);
        label->SetHighlightColor(clRed);
        label->SetShadowColor(clBlue);
        label->SetUse3D(c.Use3D);
        label->SetUseDropShadow(c.UseDropShadow);
        label->SetRaised(c.Raised);
        label->SetDropShadowSize(c.DropShadowSize);
        label->SetEnabled(c.Enabled);
        Settle();
        const QImage image = Grab();
        const QRect area = ToQRect(label->BoundsRect());
        const QRgb textColor = c.Enabled ? qRgb(0, 0, 0) : Rgb(clGrayText);
        const TInk top = Ink(image, textColor, area);
        // The text lies on top, untouched by the copies beneath it.
        EXPECT_EQ(top.Count, text.Count);
        EXPECT_EQ(top.Bounds, text.Bounds.translated(shift));
        if (!c.Enabled) {
            EXPECT_EQ(Ink(image, qRgb(0, 0, 0), area).Count, 0);
        }

        const TInk red = Ink(image, qRgb(255, 0, 0), area);
        const TInk blue = Ink(image, qRgb(0, 0, 255), area);
        const bool sunken = c.Use3D && !c.UseDropShadow && !c.Raised;
        EXPECT_EQ(red.Count > 0, c.RedShows);
        EXPECT_EQ(blue.Count > 0, c.BlueShows);
        const QRect t = top.Bounds;
        if (c.RedShows && !sunken) {
            EXPECT_EQ(red.Bounds.topLeft(), t.topLeft() + c.RedTopLeft);
        }
        if (sunken) {
            EXPECT_EQ(blue.Bounds.topLeft(), t.topLeft() + QPoint(-1, -1));
            EXPECT_EQ(red.Bounds.bottomRight(), t.bottomRight() + QPoint(1, 1));
        }
        if (c.BlueShows && c.BlueBottomRight != none) {
            EXPECT_EQ(blue.Bounds.bottomRight(), t.bottomRight() + c.BlueBottomRight);
        }
        if (c.BlueShows && c.BlueTopLeft != none) {
            EXPECT_EQ(blue.Bounds.topLeft(), t.topLeft() + c.BlueTopLeft);
        }
        delete label;
    }
}

TEST_F(EmbossedLabel, NothingIsDrawnOutsideTheLabel) {
    auto* label = AddBold<Tk3DLabel>("IH", 60, 60);
    label->SetShadowColor(clBlue);
    label->SetUseDropShadow(true);
    label->SetDropShadowSize(30);
    const TRect before = label->BoundsRect();
    label->SetDropShadowSize(-30);
    EXPECT_EQ(label->BoundsRect(), before); // the relief never resizes the label
    label->SetUseDropShadow(false);
    label->SetHighlightColor(clRed);
    for (int size : {30, -30}) {
        label->SetUseDropShadow(true);
        label->SetDropShadowSize(size);
        Settle();
        const QImage image = Grab();
        const QRect inside = ToQRect(label->BoundsRect());
        EXPECT_GT(Ink(image, qRgb(0, 0, 255), inside).Count, 0) << size;
        EXPECT_EQ(Ink(image, qRgb(255, 255, 255)).Count,
                  image.width() * image.height() - inside.width() * inside.height())
            << size;
    }
}

TEST_F(EmbossedLabel, AShadowOffsetAtTheEndsOfTheIntRangeLeavesTheTextAlone) {
    auto* plain = AddBold<TProbe<TkBigLabel>>("IH", 40, 40);
    const TInk text = Ink(Grab(), qRgb(0, 0, 0), ToQRect(plain->BoundsRect()));
    ASSERT_GT(text.Count, 0);
    auto* label = AddBold<TProbe<Tk3DLabel>>("IH", 40, 140);
    label->SetShadowColor(clBlue);
    label->SetUseDropShadow(true);
    for (int size : {INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1}) {
        label->SetDropShadowSize(size);
        EXPECT_EQ(label->Measure(), plain->Measure()) << size;
        Settle();
        const QImage image = Grab();
        const QRect area = ToQRect(label->BoundsRect());
        // The shadow lies far off; the text is drawn where it always is.
        EXPECT_EQ(Ink(image, qRgb(0, 0, 255)).Count, 0) << size;
        const TInk top = Ink(image, qRgb(0, 0, 0), area);
        EXPECT_EQ(top.Count, text.Count) << size;
        EXPECT_EQ(top.Bounds, text.Bounds.translated(0, 100)) << size;
    }
}

TEST_F(EmbossedLabel, MeasuresThePlainTextWhateverTheRelief) {
    auto* plain = Add<TProbe<TkBigLabel>>(0, 0);
    auto* relief = Add<TProbe<Tk3DLabel>>(0, 50);
    for (auto* l : std::initializer_list<TkBigLabel*>{plain, relief}) {
        l->Font()->SetName("Arial");
        l->Font()->SetHeight(-20);
    }
    for (const char* caption : {"", "&", "Pan&gaea", "Laurasia"}) {
        plain->SetCaption(caption);
        relief->SetCaption(caption);
        for (int setting = 0; setting < 4; ++setting) {
            relief->SetUseDropShadow(setting >= 2);
            relief->SetRaised(setting % 2 == 0);
            relief->SetDropShadowSize(7);
            EXPECT_EQ(relief->Measure(), plain->Measure()) << caption << " " << setting;
            EXPECT_EQ(relief->Width(), plain->Width());
            EXPECT_EQ(relief->Height(), plain->Height());
        }
    }
}

TEST_F(EmbossedLabel, AmpersandsShownLiterallyInEveryPassWhenAccelCharsAreOff) {
    auto* literal = AddBold<Tk3DLabel>("", 20, 20);
    literal->SetShowAccelChar(false);
    literal->SetCaption("A&B");
    auto* doubled = AddBold<Tk3DLabel>("A&&B", 20, 120);
    for (Tk3DLabel* l : {literal, doubled}) {
        l->SetHighlightColor(clRed);
        l->SetShadowColor(clBlue);
    }
    Settle();
    const QImage image = Grab();
    ASSERT_EQ(literal->BoundsRect().Width(), doubled->BoundsRect().Width());
    EXPECT_EQ(image.copy(ToQRect(literal->BoundsRect())),
              image.copy(ToQRect(doubled->BoundsRect())));
}

TEST_F(EmbossedLabel, EverySetterRepaintsAtOnceEvenWithTheSameValue) {
    auto* label = Add<TProbe<Tk3DLabel>>(10, 10);
    label->SetCaption("Relief");
    Settle();
    const std::vector<std::function<void()>> setters = {
        [&] { label->SetHighlightColor(label->HighlightColor()); },
        [&] { label->SetShadowColor(label->ShadowColor()); },
        [&] { label->SetRaised(label->Raised()); },
        [&] { label->SetDropShadowSize(label->DropShadowSize()); },
        [&] { label->SetUseDropShadow(label->UseDropShadow()); },
        [&] { label->SetUse3D(label->Use3D()); },
    };
    for (std::size_t i = 0; i < setters.size(); ++i) {
        const TRect bounds = label->BoundsRect();
        label->Paints = 0;
        setters[i]();
        EXPECT_EQ(label->Paints, 1) << i; // before the setter returned
        EXPECT_EQ(label->BoundsRect(), bounds);
    }
}

// --- The link label ---------------------------------------------------------

struct ShellCall {
    HWND Owner;
    bool NoOperation;
    std::string File;
    bool NoParameters;
    bool NoDirectory;
    int Show;
};

// Replaces the shell call with one that records and answers Answer.
class LinkLabel : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        ShellExecuteHandler = [this](HWND o, const char* op, const char* f, const char* p,
                                     const char* d, int s) -> std::intptr_t {
            Log.push_back("shell");
            Calls.push_back({o, op == nullptr, f ? f : "", p == nullptr, d == nullptr, s});
            return Answer;
        };
    }
    std::intptr_t Answer = 42;
    std::vector<ShellCall> Calls;
    std::vector<std::string> Log;

private:
    testsupport::OpenerHooks FHooks;
};

TEST_F(LinkLabel, ANewLinkIsGreenUnderlinedArialWithAHandAndNoRelief) {
    auto* link = new TkcURLLabel(Form.get());
    EXPECT_EQ(link->Font()->Color(), clGreen);
    EXPECT_EQ(link->Font()->Height(), -16);
    EXPECT_EQ(link->Font()->Name(), "Arial");
    EXPECT_EQ(link->Font()->Style(), TFontStyles(fsUnderline));
    EXPECT_EQ(link->Cursor(), crHandPoint);
    EXPECT_EQ(link->Peer()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(link->Use3D());
    EXPECT_TRUE(link->LastClickOK());
    EXPECT_FALSE(link->URL().empty());
    EXPECT_FALSE(link->ParentFont());

    link->SetParent(Form.get());
    link->SetCaption("USGS");
    link->SetColor(clYellow);
    Settle();
    const QImage image = Grab();
    const QRect area = ToQRect(link->BoundsRect());
    EXPECT_EQ(area.height(), Extent(*link->Font(), "USGS").height());
    // The underline is a solid run of the font's colour under the glyphs.
    EXPECT_GE(Ink(image, Rgb(clGreen), area).Bounds.width(), area.width() - 2);
    // Green over yellow blends without blue; a relief copy would bring some.
    int bluish = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            bluish += qBlue(image.pixel(x, y)) > 0;
    EXPECT_EQ(bluish, 0);
}

TEST_F(LinkLabel, AClickOpensTheAddressAndRecordsWhetherThatWorked) {
    auto* link = Add<TkcURLLabel>(20, 20);
    link->SetCaption("Open");
    link->SetURL("http://example.org/plates");
    for (const auto& [answer, ok] : {std::pair{0, false}, {32, false}, {33, true}, {42, true}}) {
        Answer = answer;
        Calls.clear();
        QTest::mouseClick(link->Peer(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        ASSERT_EQ(Calls.size(), 1u) << answer;
        EXPECT_EQ(link->LastClickOK(), ok) << answer;
    }
    const ShellCall& call = Calls.back();
    EXPECT_EQ(call.Owner, Application->Handle());
    EXPECT_TRUE(call.NoOperation);
    EXPECT_EQ(call.File, "http://example.org/plates");
    EXPECT_TRUE(call.NoParameters);
    EXPECT_TRUE(call.NoDirectory);
    EXPECT_EQ(call.Show, SW_SHOW);
}

TEST_F(LinkLabel, ADoubleClickOpensTheAddressOnce) {
    auto* link = Add<TkcURLLabel>(20, 20);
    link->SetCaption("Open");
    link->SetURL("http://example.org/plates");
    // Press, release, the second press as a double-click, release.
    const QPoint at(3, 3);
    QTest::mouseClick(link->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(link->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(link->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].File, "http://example.org/plates");
    QTest::mouseClick(link->Peer(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Calls.size(), 2u);
}

TEST_F(LinkLabel, OnClickRunsFirstAndMayChangeTheAddress) {
    auto* link = Add<TkcURLLabel>(20, 20);
    link->SetCaption("Open");
    link->OnClick = [&](TObject* Sender) {
        Log.push_back(Sender == link ? "click" : "click from another");
        link->SetURL("http://example.org/changed");
    };
    link->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"click", "shell"}));
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].File, "http://example.org/changed");
}

TEST_F(LinkLabel, AnEmptyAddressOpensNothingAndKeepsTheLastOutcome) {
    auto* link = Add<TkcURLLabel>(20, 20);
    link->SetCaption("Open");
    Answer = 0;
    link->Click();
    ASSERT_FALSE(link->LastClickOK());
    link->SetURL("");
    int clicks = 0;
    link->OnClick = [&](TObject*) { ++clicks; };
    Answer = 42;
    link->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Calls.size(), 1u);
    EXPECT_FALSE(link->LastClickOK());
}

TEST_F(LinkLabel, LastClickOKIsAStatusThatAssignmentDoesNotChange) {
    auto* link = Add<TkcURLLabel>(20, 20);
    link->SetLastClickOK(false);
    EXPECT_TRUE(link->LastClickOK());
    Answer = 5;
    link->Click();
    link->SetLastClickOK(true);
    EXPECT_FALSE(link->LastClickOK());
}

TEST_F(LinkLabel, TheAcceleratorOpensTheAddressOnAnEnabledLabel) {
    auto* link = Add<TkcURLLabel>(20, 20);
    link->SetCaption("Open &USGS");
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        Calls.clear();
        QTest::keyClick(Form->Peer(), Qt::Key_U, mods);
        EXPECT_EQ(Calls.size(), 1u);
    }
    for (const auto& [answer, ok] : {std::pair{0, false}, {32, false}, {33, true}}) {
        Answer = answer;
        EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'u'), 1);
        EXPECT_EQ(link->LastClickOK(), ok) << answer;
    }
    Calls.clear();
    link->SetShowAccelChar(false);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'U'), 1);
    EXPECT_EQ(Calls.size(), 1u);

    link->SetEnabled(false);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'u'), 0);
    EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(LinkLabel, CaptionsWithoutAMarkedCharacterHaveNoAccelerator) {
    auto* link = Add<TkcURLLabel>(20, 20);
    for (const char* caption : {"USGS Plate Tectonics", "&&USGS", "USGS&"}) {
        link->SetCaption(caption);
        for (unsigned ch : {'u', 'U', '&', 's'})
            EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, ch), 0) << caption << " " << ch;
    }
    EXPECT_TRUE(Calls.empty());
}

class TLinkForm : public TForm {
public:
    TkcURLLabel* Link = nullptr;
    TButton* Button = nullptr;
    TLinkForm(TComponent* Owner, const std::string& linkProperties) : TForm(Owner) {
        PublishField("Link", Link);
        PublishField("Button", Button);
        testsupport::StoredFormOverride stored("TLinkForm", "object LinkForm: TLinkForm\n"
                                                            "  object Link: TkcURLLabel\n" +
                                                                linkProperties +
                                                                "  end\n"
                                                                "  object Button: TButton\n"
                                                                "    Top = 100\n"
                                                                "  end\n"
                                                                "end\n");
        InitInheritedComponent("TLinkForm");
    }
};

TEST_F(LinkLabel, StoredSettingsUse3DLastClickOKAndAFocusControl) {
    TLinkForm stored(nullptr, "    Caption = '&Link'\n"
                              "    Use3D = True\n"
                              "    LastClickOK = False\n"
                              "    URL = 'http://example.org/'\n"
                              "    FocusControl = Button\n");
    EXPECT_TRUE(stored.Link->Use3D());
    EXPECT_TRUE(stored.Link->LastClickOK());
    EXPECT_EQ(stored.Link->URL(), "http://example.org/");

    // The accelerator both opens the address and moves the focus.
    stored.Show();
    QApplication::setActiveWindow(stored.Peer());
    EXPECT_EQ(stored.Perform(CM_DIALOGCHAR, 'l'), 1);
    EXPECT_EQ(Calls.size(), 1u);
    EXPECT_TRUE(stored.Button->Focused());

    TLinkForm plain(nullptr, "    Caption = 'Link'\n");
    EXPECT_FALSE(plain.Link->Use3D());
    EXPECT_EQ(plain.Link->URL(), TkcURLLabel::DefaultURL);
}

TEST_F(LinkLabel, TheAddressAndTheCaptionAreSeparate) {
    auto* link = Add<TProbe<TkcURLLabel>>(20, 20);
    link->SetCaption("Open");
    Settle();
    link->Paints = 0;
    const TRect bounds = link->BoundsRect();
    link->SetURL("http://example.org/a-much-longer-address-than-the-caption");
    Settle();
    EXPECT_EQ(link->Paints, 0);
    EXPECT_EQ(link->BoundsRect(), bounds);
    link->SetCaption("Open the page");
    EXPECT_EQ(link->URL(), "http://example.org/a-much-longer-address-than-the-caption");
}

// --- The link under the main window's map -----------------------------------

// The address opener records what it is handed and answers OpenerAnswer.
class MainWindowLink : public testsupport::MainWindowTest, protected testsupport::OpenerHooks {};

TEST_F(MainWindowLink, TheLinkIsTheFirstChildUnderTheMapSizedToItsCaption) {
    TkcURLLabel* link = Form1->kcURLLabel1;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(Form1->Controls(0), link);
    EXPECT_EQ(link->Parent(), Form1);
    EXPECT_EQ(link->Caption(), "USGS Plate Tectonics");
    EXPECT_EQ(link->Font()->Name(), "Arial");
    EXPECT_EQ(link->Font()->Height(), -16);
    EXPECT_EQ(link->Font()->Color(), clBlack);
    EXPECT_EQ(link->Font()->Style(), TFontStyles(0));
    EXPECT_FALSE(link->ParentFont());
    EXPECT_EQ(link->Color(), Form1->Color());
    EXPECT_FALSE(link->Transparent());
    EXPECT_FALSE(link->Use3D());
    EXPECT_EQ(link->Cursor(), crHandPoint);
    EXPECT_TRUE(link->AutoSize());

    const QSize text = Extent(*link->Font(), "USGS Plate Tectonics");
    EXPECT_EQ(link->BoundsRect(), (TRect{120, 304, 120 + text.width(), 304 + text.height()}));
}

TEST_F(MainWindowLink, ItShowsBlackTextOnTheWindowsGrey) {
    Form1->Show();
    const TRect r = Form1->kcURLLabel1->BoundsRect();
    const QImage image =
        Form1->ClientPeer()->grab(ToQRect(r)).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(Ink(image, qRgb(0xE0, 0xE0, 0xE0)).Count, image.width() * image.height() / 2);
    EXPECT_GT(Ink(image, qRgb(0, 0, 0)).Count, 0);
}

TEST_F(MainWindowLink, ClickingItHandsTheUSGSPageToTheOpener) {
    TkcURLLabel* link = Form1->kcURLLabel1;
    QTest::mouseClick(link->Peer(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], QUrl("http://pubs.usgs.gov/publications/text/historical.html"));
    EXPECT_EQ(Opened[0].scheme(), "http");
    EXPECT_EQ(Opened[0].path(), "/publications/text/historical.html");
    EXPECT_TRUE(link->LastClickOK());

    OpenerAnswer = false;
    QTest::mouseClick(link->Peer(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Opened.size(), 2u);
    EXPECT_FALSE(link->LastClickOK());
}

} // namespace
