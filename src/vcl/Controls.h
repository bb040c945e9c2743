// Controls: a plain object that owns a Qt widget as its peer. Windowed controls
// get real widgets; graphic controls get a light widget that hands paint, mouse,
// enter and leave back to the control, and they stay beneath windowed siblings.
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace vcl {

class TWinControl;

// What a control is to assistive technology (screen readers): arDefault leaves
// it to the peer, as for push buttons.
enum TAccessibleRole { arDefault, arStaticText, arLink, arGraphic };

// Runs an event of the program's; an exception escaping it goes to
// ApplicationHandleException (or, with none set, to standard error) and the
// loop goes on. Every call from Qt into the program's handlers passes
// through here.
void Guarded(const std::function<void()>& Action);

// Where Guarded hands an exception: the application object puts its own
// here while it exists, to show the message.
extern std::function<void(const std::exception&)> ApplicationHandleException;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    TRect BoundsRect() const {
        return {FLeft, FTop, SaturatedAdd(FLeft, FWidth), SaturatedAdd(FTop, FHeight)};
    }

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() { return &FFont; }
    const TFont* Font() const { return &FFont; }
    void SetFont(const TFont& Value) { FFont.Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& Value) { SetText(Value); }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    // What assistive technology announces. An empty name lets the control's
    // own text stand in (a button's or a label's caption).
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const std::string& Value);
    const std::string& AccessibleDescription() const { return FAccessibleDescription; }
    void SetAccessibleDescription(const std::string& Value);
    TAccessibleRole AccessibleRole() const { return FAccessibleRole; }
    void SetAccessibleRole(TAccessibleRole Value) { FAccessibleRole = Value; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Sends a message to the control and answers its result.
    std::intptr_t Perform(unsigned Msg, std::intptr_t WParam = 0, std::intptr_t LParam = 0);
    void Dispatch(TMessage& Message) override;

    virtual void Click();
    // Asks for the control's area to be drawn again later.
    virtual void Invalidate();
    // Draws the control's area now, if it is on screen.
    virtual void Repaint();

    virtual bool IsWindowed() const { return false; }
    QWidget* Peer() const { return FPeer; }

    const TComponentProperties& Properties() const override;
    bool HasParent() const override { return true; }
    bool SetParentComponent(TComponent* Value) override;

    // Entry points from the peer.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);

protected:
    // Called by subclasses' constructors: the control takes ownership of Peer.
    void AttachPeer(QWidget* Peer);
    virtual void FontChanged();
    virtual void ApplyPeerFont();
    virtual void ApplyPeerColor() {}
    virtual void ApplyPeerText() {}

    bool FInParentFontChange = false;

private:
    friend class TWinControl;
    void ApplyPeerGeometry();

    TWinControl* FParent = nullptr;
    QWidget* FPeer = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TFont FFont;
    bool FParentFont = true;
    std::string FText;
    TCursor FCursor = crDefault;
    std::string FAccessibleName;
    std::string FAccessibleDescription;
    TAccessibleRole FAccessibleRole = arDefault;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() { return &FCanvas; }

    // Draws the control; the canvas is bound to the target device context.
    virtual void Paint() {}
    // Called by the peer with its painter; binds the canvas around Paint.
    void PaintWith(QPainter& Painter);

protected:
    // Tells assistive technology that a caption standing in for the name changed.
    void ApplyPeerText() override;

private:
    TCanvas FCanvas;
};

// The graphic control whose peer Object is, or null.
TGraphicControl* GraphicControlOfPeer(const QObject* Object);

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(std::size_t(Index)); }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);

    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // The windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return FTabList; }
    // Appends every windowed control within this one in tab order, each
    // followed by those within it: the order the keyboard focus goes round.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;

    virtual bool CanFocus() const;
    void SetFocus();
    bool Focused() const;

    // The widget that holds the children's peers.
    QWidget* ClientPeer() const { return FClientPeer ? FClientPeer : Peer(); }

    const TComponentProperties& Properties() const override;
    void Dispatch(TMessage& Message) override;

protected:
    void SetClientPeer(QWidget* Widget) { FClientPeer = Widget; }
    // Called when a child's bounds change.
    virtual void ChildBoundsChanged() {}
    void ApplyPeerColor() override;
    void ApplyPeerFont() override;
    friend class TControl;

private:
    void RestackChildren();
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    QWidget* FClientPeer = nullptr;
    bool FTabStop = false;
};

// Qt's cursor shape for a cursor value.
int CursorToQtShape(TCursor Cursor);

} // namespace vcl
