// The label controls: a label that measures and draws its caption with a
// routine of its own, an embossed one built on it, and a link built on that.
#pragma once

#include "vcl/StdCtrls.h"

#include <cstdint>
#include <string>

// A label whose caption is measured and drawn by one overridable operation,
// DoDrawText, and which tells when the mouse comes onto it and leaves it.
class TkBigLabel : public vcl::TLabel {
public:
    using vcl::TLabel::TLabel;

    vcl::TNotifyEvent OnMouseEnter;
    vcl::TNotifyEvent OnMouseLeave;

    // Both resize the label to its caption, and only when the value changes.
    void SetAutoSize(bool Value) override;
    void SetWordWrap(bool Value) override;

    // Kept for the stored form; the labels start no drags of their own.
    vcl::TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(vcl::TCursor Value) { FDragCursor = Value; }
    vcl::TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(vcl::TDragMode Value) { FDragMode = Value; }

    void Paint() override;
    const vcl::TComponentProperties& Properties() const override;
    void Dispatch(vcl::TMessage& Message) override;

protected:
    // With DT_CALCRECT: moves Rect's right and bottom edges to the caption's
    // extent and draws nothing. Without: draws the caption into Rect. The
    // canvas must have a device context; only the canvas's font changes.
    virtual void DoDrawText(vcl::TRect& Rect, std::uint16_t Flags);
    // Resizes the label to its caption when AutoSize is on and it is not
    // being read from a stored form; a right-aligned label keeps its right edge.
    void AdjustBounds();

private:
    vcl::TCursor FDragCursor = vcl::crDrag;
    vcl::TDragMode FDragMode = vcl::dmManual;
};

// A label drawn with a relief: a highlight copy of the text one pixel up-left
// and a shadow copy one pixel down-right (swapped when sunken), or a single
// shadow copy DropShadowSize pixels down-right. Use3D off draws the text alone.
// It measures as its plain text does.
class Tk3DLabel : public TkBigLabel {
public:
    using TkBigLabel::TkBigLabel;

    // Each setter stores the value and repaints the label at once, even
    // when the value is the one it had; none resizes the label.
    vcl::TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(vcl::TColor Value);
    vcl::TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(vcl::TColor Value);
    bool Raised() const { return FRaised; }
    void SetRaised(bool Value);
    int DropShadowSize() const { return FDropShadowSize; }
    void SetDropShadowSize(int Value);
    bool UseDropShadow() const { return FUseDropShadow; }
    void SetUseDropShadow(bool Value);
    bool Use3D() const { return FUse3D; }
    void SetUse3D(bool Value);

    const vcl::TComponentProperties& Properties() const override;

protected:
    void DoDrawText(vcl::TRect& Rect, std::uint16_t Flags) override;

private:
    bool FRaised = true;
    bool FUse3D = true;
    vcl::TColor FHighlightColor = vcl::clBtnHighlight;
    vcl::TColor FShadowColor = vcl::clBtnShadow;
    bool FUseDropShadow = false;
    int FDropShadowSize = 2;
};

// A label that opens its address with the desktop's handler when clicked or
// when its accelerator is typed, and remembers whether that worked. It starts
// dressed as a link: green underlined Arial, a hand cursor, no relief.
class TkcURLLabel : public Tk3DLabel {
public:
    static constexpr const char* DefaultURL = "https://www.usgs.gov/";

    explicit TkcURLLabel(vcl::TComponent* AOwner);

    // Empty: a click opens nothing.
    const std::string& URL() const { return FURL; }
    void SetURL(const std::string& Value) { FURL = Value; }
    // Whether the last click that had an address opened it. A status only:
    // assigning it changes nothing.
    bool LastClickOK() const { return FLastClickOK; }
    void SetLastClickOK(bool Value) { (void)Value; }

    // Raises OnClick, then opens URL as it is after the handler has run.
    void Click() override;
    void Dispatch(vcl::TMessage& Message) override;
    const vcl::TComponentProperties& Properties() const override;

private:
    std::string FURL = DefaultURL;
    bool FLastClickOK = true;
};
