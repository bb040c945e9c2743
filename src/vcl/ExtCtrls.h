// The panel, the picture control and the timer.
#pragma once

#include "Controls.h"

#include <memory>

class QTimer;

namespace vcl {

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

    TPanelBevel BevelOuter() const { return FBevelOuter; }
    TPanelBevel BevelInner() const { return FBevelInner; }
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelOuter(TPanelBevel Value);
    void SetBevelInner(TPanelBevel Value);
    void SetBevelWidth(int Value);

    const TComponentProperties& Properties() const override;
    // Draws the background, the bevels and the caption.
    void PaintPanel(QPainter& Painter);

private:
    TPanelBevel FBevelOuter = bvRaised;
    TPanelBevel FBevelInner = bvNone;
    int FBevelWidth = 1;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);

    TPicture* Picture() { return &FPicture; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    void Paint() override;
    const TComponentProperties& Properties() const override;

private:
    void PictureChanged();
    TPicture FPicture;
    bool FAutoSize = false;
    bool FTransparent = false;
};

// Calls OnTimer every Interval milliseconds while Enabled.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);
    // True while ticks are due.
    bool Running() const;

    const TComponentProperties& Properties() const override;

    // Where the platform's timer is started; replaceable so that a failure to
    // get one can be shown. Answers false when no timer could be had.
    static std::function<bool(QTimer&, unsigned)> StartPlatformTimer;

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    std::unique_ptr<QTimer> FTimer;
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
};

} // namespace vcl
