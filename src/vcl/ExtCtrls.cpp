/*
 * Gives forms a bevelled panel, a picture control and a timer on top of Qt. Painting arrives from
 * Qt: the panel's own widget calls back into PaintPanel, while the image draws its bitmap through
 * the canvas it inherits. The timer wraps a QTimer, and its setters funnel into UpdateTimer, the
 * one place that stops it or starts it again. Calls made here from Qt events run inside Guarded,
 * so an exception from a handler does not unwind through Qt. Each class also offers a table that
 * maps stored property names to its setters, which is how a form being loaded fills it in.
 */
#include "ExtCtrls.h"

#include "Exception.h"
#include "FormReader.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace vcl {

namespace {

// The panel owns this widget through AttachPeer, so FPanel is only a pointer back and is never
// deleted here. The painter is created outside the guarded call, so it is still ended properly
// when PaintPanel throws.
class TPanelPeer final : public QWidget {
public:
    explicit TPanelPeer(TPanel* Panel) : FPanel(Panel) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Guarded([&] { FPanel->PaintPanel(painter); });
    }

private:
    TPanel* FPanel;
};

// Draws up to width one-pixel frames, each inside the last, and shrinks r by what it used so the
// caller can go on drawing within it. A lowered bevel is a raised one with its two colours
// swapped. With bvNone r stays as it was, so an absent bevel takes no room.
void DrawBevel(QPainter& p, QRect& r, TPanelBevel bevel, int width) {
    if (bevel == bvNone)
        return;
    const QColor light = ColorToQColor(bevel == bvRaised ? clBtnHighlight : clBtnShadow);
    const QColor dark = ColorToQColor(bevel == bvRaised ? clBtnShadow : clBtnHighlight);
    // The size test ends the loop once a side is down to one pixel or less, however large the
    // width. The dark edges come last and so own the top right and bottom left corners.
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        p.fillRect(r.left(), r.top(), r.width(), 1, light);
        p.fillRect(r.left(), r.top(), 1, r.height(), light);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, dark);
        p.fillRect(r.right(), r.top(), 1, r.height(), dark);
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

// --- TPanel -----------------------------------------------------------------

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    // The control takes ownership of the widget, so this new has no matching delete here.
    AttachPeer(new TPanelPeer(this));
    SetTabStop(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TPanelBevel Value) {
    FBevelOuter = Value;
    Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel Value) {
    FBevelInner = Value;
    Invalidate();
}

// A width of 0 or less makes DrawBevel's loop run no times, so neither bevel shows.
void TPanel::SetBevelWidth(int Value) {
    FBevelWidth = Value;
    Invalidate();
}

// The order matters: the background would cover anything drawn before it, and each bevel narrows r
// for the next step. A panel of 185 by 41 with both bevels at width 1 centres its caption in 181
// by 37.
void TPanel::PaintPanel(QPainter& Painter) {
    QRect r = QtRect(ClientRect());
    Painter.fillRect(r, ColorToQColor(Color()));
    DrawBevel(Painter, r, FBevelOuter, FBevelWidth);
    DrawBevel(Painter, r, FBevelInner, FBevelWidth);
    if (!Caption().empty()) {
        Painter.setFont(Font()->ToQFont());
        Painter.setPen(ColorToQColor(Font()->Color()));
        Painter.drawText(r, Qt::AlignCenter, QString::fromStdString(Caption()));
    }
}

const TComponentProperties& TPanel::Properties() const {
    using R = TPropertyReader;
    // Static, so the lambdas in the table can call it without capturing anything.
    static const auto bevel = [](R& r) {
        return TPanelBevel(
            r.ReadEnum({{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}}));
    };
    // Built on the first call and shared by all panels, so entries must work on the instance
    // passed to them and keep nothing of their own.
    static const auto table = TComponentProperties::Of<TPanel>(
        &TWinControl::Properties(),
        {
            {"BevelOuter", [](TPanel& p, R& r) { p.SetBevelOuter(bevel(r)); }},
            {"BevelInner", [](TPanel& p, R& r) { p.SetBevelInner(bevel(r)); }},
            {"BevelWidth", [](TPanel& p, R& r) { p.SetBevelWidth(r.ReadInteger()); }},
        });
    return table;
}

// --- TImage -----------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    FPicture.OnChange = [this] { PictureChanged(); };
    SetAccessibleRole(arGraphic);
    SetBounds(0, 0, 105, 105);
}

// With AutoSize on, the control takes the picture's size and keeps its position: a 32 by 16
// picture at (10, 20) gives the bounds (10, 20, 32, 16). A picture without width or height leaves
// the bounds alone, so clearing it does not collapse the control. The redraw is asked for in
// either case, as new content may have the old size.
void TImage::PictureChanged() {
    if (FAutoSize && FPicture.Width() > 0 && FPicture.Height() > 0)
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

// Turning it on fits the control to the present picture at once; turning it off keeps the size it
// has.
void TImage::SetAutoSize(bool Value) {
    FAutoSize = Value;
    PictureChanged();
}

void TImage::SetTransparent(bool Value) {
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

void TImage::Paint() {
    const TBitmap* bitmap = FPicture.Bitmap();
    // PaintWith binds the canvas around this call; without a painter behind it, or without a
    // bitmap, nothing is drawn.
    HDC dc = Canvas()->Handle();
    if (!bitmap || bitmap->Empty() || !dc || !dc->Painter)
        return;
    bitmap->Draw(*dc->Painter, 0, 0, FTransparent);
}

const TComponentProperties& TImage::Properties() const {
    using R = TPropertyReader;
    static const auto table = TComponentProperties::Of<TImage>(
        &TGraphicControl::Properties(),
        {
            {"AutoSize", [](TImage& i, R& r) { i.SetAutoSize(r.ReadBoolean()); }},
            {"Transparent", [](TImage& i, R& r) { i.SetTransparent(r.ReadBoolean()); }},
            {"Picture.Data",
             [](TImage& i, R& r) {
                 // The double-size version is read only where a screen can show
                 // it; on screens of one device pixel per pixel it would cost
                 // start-up time and memory for nothing.
                 const bool sharpScreen =
                     QGuiApplication::instance() && qGuiApp->devicePixelRatio() >= 2.0;
                 // An empty span stands for no double-size version. A ratio of 1.5 still counts as
                 // an ordinary screen, and so does a run without an application object.
                 i.FPicture.ReadData(r.ReadBinary(), sharpScreen ? r.ReadHighResolutionBinary()
                                                                 : std::span<const std::uint8_t>{});
             }},
        });
    return table;
}

// --- TTimer -----------------------------------------------------------------

std::function<bool(QTimer&, unsigned)> TTimer::StartPlatformTimer = [](QTimer& timer,
                                                                       unsigned interval) {
    // QTimer takes a signed int, so larger intervals are capped: 4294967295 becomes 2147483647
    // instead of turning negative.
    timer.start(static_cast<int>(std::min<unsigned>(interval, INT32_MAX)));
    return timer.isActive();
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(std::make_unique<QTimer>()) {
    // Qt's default timer may fire up to 5% early or late; each tick is due at
    // the interval, the first one included.
    FTimer->setTimerType(Qt::PreciseTimer);
    // The timer is its own context object, so the connection ends with it and the captured this is
    // not used afterwards. Nothing starts here: the timer is enabled by default but has no handler
    // yet.
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(),
                     [this] { Guarded([this] { Timer(); }); });
}

// Defined here because the header only declares QTimer, and unique_ptr needs the complete type to
// delete it.
TTimer::~TTimer() = default;

// An unchanged value returns early, so setting it again does not restart the interval under way.
void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateTimer();
}

// Any assignment restarts the interval, even with the same handler; an empty handler stops the
// timer.
void TTimer::SetOnTimer(TNotifyEvent Value) {
    FOnTimer = std::move(Value);
    UpdateTimer();
}

bool TTimer::Running() const {
    return FTimer->isActive();
}

// The timer runs only with a nonzero interval, Enabled set and a handler present. Stopping first
// makes every change begin a full new interval, and leaves the timer stopped if a condition fails.
// When the throw happens, the setter has already stored its value, so Enabled can be true while
// Running is false.
void TTimer::UpdateTimer() {
    FTimer->stop();
    if (FInterval != 0 && FEnabled && FOnTimer && !StartPlatformTimer(*FTimer, FInterval))
        throw EOutOfResources("Not enough timers available");
}

void TTimer::Timer() {
    if (FOnTimer)
        FOnTimer(this);
}

const TComponentProperties& TTimer::Properties() const {
    using R = TPropertyReader;
    // The stored order of these properties does not matter, since each setter checks all the
    // conditions again.
    static const auto table = TComponentProperties::Of<TTimer>(
        &TComponent::Properties(),
        {
            {"Enabled", [](TTimer& t, R& r) { t.SetEnabled(r.ReadBoolean()); }},
            {"Interval",
             [](TTimer& t, R& r) { t.SetInterval(static_cast<unsigned>(r.ReadInteger())); }},
            {"OnTimer", [](TTimer& t, R& r) { t.SetOnTimer(r.ReadMethod()); }},
            // Where the timer sat in the designer: no meaning at run time.
            {"Left", [](TTimer&, R& r) { r.ReadInteger(); }},
            {"Top", [](TTimer&, R& r) { r.ReadInteger(); }},
        });
    return table;
}

} // namespace vcl
