#include "ExtCtrls.h"

#include "Exception.h"
#include "FormReader.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace vcl {

namespace {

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

void DrawBevel(QPainter& p, QRect& r, TPanelBevel bevel, int width) {
    if (bevel == bvNone)
        return;
    const QColor light = ColorToQColor(bevel == bvRaised ? clBtnHighlight : clBtnShadow);
    const QColor dark = ColorToQColor(bevel == bvRaised ? clBtnShadow : clBtnHighlight);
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

void TPanel::SetBevelWidth(int Value) {
    FBevelWidth = Value;
    Invalidate();
}

void TPanel::PaintPanel(QPainter& Painter) {
    QRect r(0, 0, QtExtent(Width()), QtExtent(Height()));
    Painter.fillRect(r, ColorToQColor(Color()));
    DrawBevel(Painter, r, FBevelOuter, FBevelWidth);
    DrawBevel(Painter, r, FBevelInner, FBevelWidth);
    if (!Caption().empty()) {
        Painter.setFont(Font()->ToQFont());
        Painter.setPen(ColorToQColor(Font()->Color()));
        Painter.drawText(r, Qt::AlignCenter, QString::fromStdString(Caption()));
    }
}

bool TPanel::ReadProperty(TPropertyReader& R) {
    const std::string& n = R.Name();
    const std::initializer_list<std::pair<const char*, int>> bevels = {
        {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}};
    if (n == "BevelOuter")
        SetBevelOuter(TPanelBevel(R.ReadEnum(bevels)));
    else if (n == "BevelInner")
        SetBevelInner(TPanelBevel(R.ReadEnum(bevels)));
    else if (n == "BevelWidth")
        SetBevelWidth(R.ReadInteger());
    else
        return TWinControl::ReadProperty(R);
    return true;
}

// --- TImage -----------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    FPicture.OnChange = [this] { PictureChanged(); };
    SetAccessibleRole(arGraphic);
    SetBounds(0, 0, 105, 105);
}

void TImage::PictureChanged() {
    if (FAutoSize && FPicture.Width() > 0 && FPicture.Height() > 0)
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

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

void TImage::SetStretch(bool Value) {
    if (Value == FStretch)
        return;
    FStretch = Value;
    Invalidate();
}

void TImage::SetCenter(bool Value) {
    if (Value == FCenter)
        return;
    FCenter = Value;
    Invalidate();
}

void TImage::Paint() {
    const TBitmap* bitmap = FPicture.Bitmap();
    HDC dc = Canvas()->Handle();
    if (!bitmap || bitmap->Empty() || !dc || !dc->Painter)
        return;
    QPainter& p = *dc->Painter;
    if (FStretch) {
        p.save();
        p.scale(double(Width()) / bitmap->Width(), double(Height()) / bitmap->Height());
        bitmap->Draw(p, 0, 0, FTransparent);
        p.restore();
        return;
    }
    const int x = FCenter ? (Width() - bitmap->Width()) / 2 : 0;
    const int y = FCenter ? (Height() - bitmap->Height()) / 2 : 0;
    bitmap->Draw(p, x, y, FTransparent);
}

bool TImage::ReadProperty(TPropertyReader& R) {
    const std::string& n = R.Name();
    if (n == "AutoSize")
        SetAutoSize(R.ReadBoolean());
    else if (n == "Transparent")
        SetTransparent(R.ReadBoolean());
    else if (n == "Stretch")
        SetStretch(R.ReadBoolean());
    else if (n == "Center")
        SetCenter(R.ReadBoolean());
    else if (n == "Picture.Data") {
        // The double-size version is read only where a screen can show it; on
        // screens of one device pixel per pixel it would cost start-up time and
        // memory for nothing.
        const bool sharpScreen = QGuiApplication::instance() && qGuiApp->devicePixelRatio() >= 2.0;
        FPicture.ReadData(R.ReadBinary(), sharpScreen ? R.ReadHighResolutionBinary()
                                                      : std::span<const std::uint8_t>{});
    } else
        return TGraphicControl::ReadProperty(R);
    return true;
}

// --- TTimer -----------------------------------------------------------------

std::function<bool(QTimer&, unsigned)> TTimer::StartPlatformTimer = [](QTimer& timer,
                                                                       unsigned interval) {
    timer.start(static_cast<int>(std::min<unsigned>(interval, INT32_MAX)));
    return timer.isActive();
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(std::make_unique<QTimer>()) {
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(),
                     [this] { Guarded([this] { Timer(); }); });
}

TTimer::~TTimer() = default;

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

void TTimer::SetOnTimer(TNotifyEvent Value) {
    FOnTimer = std::move(Value);
    UpdateTimer();
}

bool TTimer::Running() const {
    return FTimer->isActive();
}

void TTimer::UpdateTimer() {
    FTimer->stop();
    if (FInterval != 0 && FEnabled && FOnTimer && !StartPlatformTimer(*FTimer, FInterval))
        throw EOutOfResources("Not enough timers available");
}

void TTimer::Timer() {
    if (FOnTimer)
        FOnTimer(this);
}

bool TTimer::ReadProperty(TPropertyReader& R) {
    const std::string& n = R.Name();
    if (n == "Enabled")
        SetEnabled(R.ReadBoolean());
    else if (n == "Interval")
        SetInterval(static_cast<unsigned>(R.ReadInteger()));
    else if (n == "OnTimer")
        SetOnTimer(R.ReadMethod());
    else if (n == "Left" || n == "Top")
        R.ReadInteger(); // where the timer sat in the designer: no meaning at run time
    else
        return false;
    return true;
}

} // namespace vcl
