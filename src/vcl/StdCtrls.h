// Push buttons and labels.
#pragma once

#include "Controls.h"

#include <string>

namespace vcl {

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

protected:
    void ApplyPeerText() override;
};

// A caption that sizes itself to its text and draws it on the window's
// background. Its caption's '&' marks the accelerator that gives the keyboard
// focus to FocusControl.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);
    bool WordWrap() const { return FWordWrap; }
    virtual void SetWordWrap(bool Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // Off: the label fills its whole area with Color before drawing the text.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value) { FFocusControl = Value; }

    void Paint() override;
    const TComponentProperties& Properties() const override;
    void Dispatch(TMessage& Message) override;

protected:
    // Sizes the label once its stored properties are all read.
    void Loaded() override;

    // The text the label hands to DrawTextA: its caption, or, when measuring
    // (DT_CALCRECT), a blank for an empty caption or a lone accelerator mark,
    // so that the label still measures one line high.
    std::string TextToDraw(unsigned Flags) const;
    // Flags with DT_NOPREFIX added when the label shows ampersands as they are.
    unsigned PrefixFlags(unsigned Flags) const;
    // The font's colour, or grey while the label is disabled.
    TColor TextColor() const;
    // Draws the caption into Rect, or with DT_CALCRECT moves Rect's right and
    // bottom edges to its extent, in the label's font and text colour. The
    // canvas must have a device context.
    void DrawCaption(TRect& Rect, unsigned Flags);

private:
    // The label's own sizing and style; descendants that measure differently
    // bring their own, and these still run where the label's setters and
    // messages call them.
    void AdjustLabelBounds();
    unsigned TextStyle() const;

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    TWinControl* FFocusControl = nullptr;
    // A stored FocusControl names a control that may come later in the form.
    std::string FFocusControlName;
};

// True if Caption's accelerator is CharCode: the character after a single '&'
// (the last one, if several are marked; "&&" is a literal '&' and a '&' at the
// end marks nothing), with the letters a to z compared without regard to case.
bool IsAccel(unsigned CharCode, const std::string& Caption);

} // namespace vcl
