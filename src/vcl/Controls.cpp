/*
 * Implements controls that keep their own state and mirror it onto a Qt widget, the peer, where
 * one is attached. Many setters store a value, update the peer and then Perform a CM_ message,
 * which Dispatch turns into repainting and, in a container, into font and colour changes for the
 * children. Input and painting go the other way: TGraphicPeer turns Qt events into calls on its
 * control, run under Guarded. SetParent goes through RemoveControl and InsertControl, which keep
 * the child list, the tab list and the peers' parenthood and stacking in step.
 */
#include "Controls.h"

#include "Accessibility.h"
#include "FormReader.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace vcl {

namespace {

TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState s = 0;
    const auto mods = e->modifiers();
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    // On a release, Qt has already taken the released button out of buttons(), so MouseUp gets a
    // shift state without it.
    const auto buttons = e->buttons();
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

bool ButtonOf(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    // Other buttons have no counterpart here; out stays unset, so callers must not read it after
    // false.
    default:
        return false;
    }
}

// Sets a flag for a scope and clears it on leaving, however the scope is left.
class TFlagScope {
public:
    // Scopes on the same flag do not nest: the inner one clears it while the outer is still open.
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

// The light widget of a graphic control: it draws nothing of its own, so
// whatever lies beneath shows wherever the control paints nothing.
class TGraphicPeer final : public QWidget {
public:
    explicit TGraphicPeer(TGraphicControl* Control) : FControl(Control) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover, false);
    }
    TGraphicControl* Control() const { return FControl; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Guarded([&] { FControl->PaintWith(painter); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        TMouseButton button;
        if (!ButtonOf(e->button(), button))
            return;
        if (button == mbLeft)
            FClicked = true;
        const QPoint p = e->position().toPoint();
        Guarded([&] { FControl->MouseDown(button, ShiftOf(e), p.x(), p.y()); });
    }
    // The second press of a double-click is a press that clicks nothing: the
    // first press and release of the pair have clicked already.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        TMouseButton button;
        if (!ButtonOf(e->button(), button))
            return;
        // A whole double-click thus gives MouseDown, Click, MouseUp, MouseDown, MouseUp.
        if (button == mbLeft)
            FClicked = false;
        const QPoint p = e->position().toPoint();
        Guarded([&] { FControl->MouseDown(button, ShiftOf(e), p.x(), p.y()); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        TMouseButton button;
        if (!ButtonOf(e->button(), button))
            return;
        const QPoint p = e->position().toPoint();
        // Click runs before MouseUp. Qt sends the release to the widget that was pressed even when
        // the pointer has left it: that is no click, but MouseUp still follows, with coordinates
        // that can be negative or beyond the control's size.
        if (button == mbLeft && FClicked) {
            FClicked = false;
            if (rect().contains(p))
                Guarded([&] { FControl->Click(); });
        }
        Guarded([&] { FControl->MouseUp(button, ShiftOf(e), p.x(), p.y()); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        Guarded([&] { FControl->MouseMove(ShiftOf(e), p.x(), p.y()); });
    }
    void enterEvent(QEnterEvent*) override {
        Guarded([&] { FControl->Perform(CM_MOUSEENTER, 0, 0); });
    }
    void leaveEvent(QEvent*) override {
        Guarded([&] { FControl->Perform(CM_MOUSELEAVE, 0, 0); });
    }

private:
    TGraphicControl* FControl;
    bool FClicked = false;
};

} // namespace

std::function<void(const std::exception&)> ApplicationHandleException;

// Exceptions must not travel through Qt's event loop, so calls from peers into controls are
// wrapped in this. Only those derived from std::exception are caught; anything else, or an
// exception thrown by the handler itself, still goes on to the caller.
void Guarded(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const std::exception& e) {
        if (ApplicationHandleException)
            ApplicationHandleException(e);
        else
            std::fprintf(stderr, "%s\n", e.what());
    }
}

TGraphicControl* GraphicControlOfPeer(const QObject* Object) {
    // The cast gives null for a null object and for widgets of other classes, so callers can pass
    // any QObject.
    const auto* peer = dynamic_cast<const TGraphicPeer*>(Object);
    return peer ? peer->Control() : nullptr;
}

int CursorToQtShape(TCursor Cursor) {
    switch (Cursor) {
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// --- TControl ---------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    // Leaving the parent takes the control off its lists and the peer out of its widget before the
    // peer is deleted. Components this one owns go later, in ~TComponent.
    if (FParent)
        FParent->RemoveControl(this);
    delete FPeer;
}

void TControl::AttachPeer(QWidget* Peer) {
    FPeer = Peer;
    // The control deletes its peer itself, so closing the widget must not. The cursor is applied
    // here because SetCursor may have run while there was no peer.
    FPeer->setAttribute(Qt::WA_DeleteOnClose, false);
    FPeer->setCursor(Qt::CursorShape(CursorToQtShape(FCursor)));
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent)
        return;
    // The old parent lets go before the new one takes over, so the control is never in two child
    // lists at once. A null AParent only detaches it.
    if (FParent)
        FParent->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

bool TControl::SetParentComponent(TComponent* Value) {
    auto* parent = dynamic_cast<TWinControl*>(Value);
    if (!parent)
        return false;
    SetParent(parent);
    return true;
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    ApplyPeerGeometry();
    if (FParent)
        FParent->ChildBoundsChanged();
}

// Qt keeps widgets within QtGeometryLimit; the control keeps its own bounds.
void TControl::ApplyPeerGeometry() {
    // Without a parent the peer is left as it is; InsertControl applies the stored bounds once
    // there is one.
    if (FPeer && FParent)
        FPeer->setGeometry(QtCoordinate(FLeft), QtCoordinate(FTop), QtExtent(FWidth),
                           QtExtent(FHeight));
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible)
        return;
    FVisible = Value;
    // Showing a widget that has no parent would open it as a window of its own, so the value is
    // only stored until InsertControl applies it.
    if (FPeer && FParent)
        FPeer->setVisible(Value);
    Perform(CM_VISIBLECHANGED, Value);
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (FPeer)
        FPeer->setEnabled(Value);
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor Value) {
    // Even setting the colour it already has makes it the control's own, so this comes before the
    // comparison.
    FParentColor = false;
    if (Value == FColor)
        return;
    FColor = Value;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor)
        return;
    FParentColor = Value;
    // The parent's colour is taken over at once. With no parent yet, InsertControl sends the
    // message later.
    if (Value && FParent)
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool Value) {
    if (Value == FParentFont)
        return;
    FParentFont = Value;
    if (Value && FParent)
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetText(const std::string& Value) {
    if (Value == FText)
        return;
    FText = Value;
    ApplyPeerText();
    Perform(CM_TEXTCHANGED);
}

void TControl::SetAccessibleName(const std::string& Value) {
    FAccessibleName = Value;
    if (FPeer)
        FPeer->setAccessibleName(QString::fromStdString(Value));
}

void TControl::SetAccessibleDescription(const std::string& Value) {
    FAccessibleDescription = Value;
    if (FPeer)
        FPeer->setAccessibleDescription(QString::fromStdString(Value));
}

void TControl::SetCursor(TCursor Value) {
    if (Value == FCursor)
        return;
    FCursor = Value;
    if (FPeer)
        FPeer->setCursor(Qt::CursorShape(CursorToQtShape(Value)));
}

// Runs at once, not through a queue. Result starts at 0, so 0 is also what a message that nobody
// answers returns.
std::intptr_t TControl::Perform(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) {
    TMessage message{Msg, WParam, LParam, 0};
    Dispatch(message);
    return message.Result;
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    case CM_FONTCHANGED:
        ApplyPeerFont();
        Invalidate();
        break;
    case CM_COLORCHANGED:
        ApplyPeerColor();
        Invalidate();
        break;
    case CM_PARENTFONTCHANGED:
        if (FParentFont && FParent) {
            // The font takes the parent's without becoming the control's own.
            const TFlagScope changing(FInParentFontChange);
            // FontChanged sees the flag during the copy and leaves FParentFont set, so the control
            // goes on following its parent.
            FFont.Assign(*FParent->Font());
        }
        break;
    case CM_PARENTCOLORCHANGED:
        // FColor is written directly because SetColor would end ParentColor. An equal colour stops
        // here, and nothing is sent further down this branch.
        if (FParentColor && FParent && FColor != FParent->Color()) {
            FColor = FParent->Color();
            Perform(CM_COLORCHANGED);
        }
        break;
    // The parent's own Dispatch passes the message on in turn, so it climbs to the top; each
    // ancestor gets its direct child as the parameter, not the control the mouse is over.
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The parent hears of it with the control as the parameter.
        if (FParent)
            FParent->Perform(Message.Msg, 0, reinterpret_cast<std::intptr_t>(this));
        break;
    default:
        break;
    }
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::Invalidate() {
    if (FPeer)
        FPeer->update();
}

// Paints before it returns, whereas Invalidate only queues an update, which Qt can merge with
// others into one paint event.
void TControl::Repaint() {
    if (FPeer && FPeer->isVisible())
        FPeer->repaint();
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

// A change from anywhere but the parent's font makes the font the control's own. CM_FONTCHANGED
// follows either way, and a TWinControl answers it by sending its children CM_PARENTFONTCHANGED,
// so a new font runs down the tree until it meets controls that do not follow their parent.
void TControl::FontChanged() {
    if (!FInParentFontChange)
        FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ApplyPeerFont() {}

// The qualified call below fetches the ancestor's own table; a virtual call would come back to the
// most derived class. The table is built on first use and then shared. The order in which stored
// properties are read matters: Color turns ParentColor off, so a true ParentColor holds only if it
// is read after it.
const TComponentProperties& TControl::Properties() const {
    using R = TPropertyReader;
    static const auto table = TComponentProperties::Of<TControl>(
        &TComponent::Properties(),
        {
            {"Left", [](TControl& c, R& r) { c.SetLeft(r.ReadInteger()); }},
            {"Top", [](TControl& c, R& r) { c.SetTop(r.ReadInteger()); }},
            {"Width", [](TControl& c, R& r) { c.SetWidth(r.ReadInteger()); }},
            {"Height", [](TControl& c, R& r) { c.SetHeight(r.ReadInteger()); }},
            {"Caption", [](TControl& c, R& r) { c.SetCaption(r.ReadString()); }},
            {"Color", [](TControl& c, R& r) { c.SetColor(r.ReadColor()); }},
            {"ParentColor", [](TControl& c, R& r) { c.SetParentColor(r.ReadBoolean()); }},
            {"Font.", [](TControl& c, R& r) { r.ReadPart(*c.Font(), TFont::Properties()); }},
            {"ParentFont", [](TControl& c, R& r) { c.SetParentFont(r.ReadBoolean()); }},
            {"Visible", [](TControl& c, R& r) { c.SetVisible(r.ReadBoolean()); }},
            {"Enabled", [](TControl& c, R& r) { c.SetEnabled(r.ReadBoolean()); }},
            {"Cursor", [](TControl& c, R& r) { c.SetCursor(r.ReadCursor()); }},
            {"OnClick", [](TControl& c, R& r) { c.OnClick = r.ReadMethod(); }},
            {"AccessibleName", [](TControl& c, R& r) { c.SetAccessibleName(r.ReadString()); }},
            {"AccessibleDescription",
             [](TControl& c, R& r) { c.SetAccessibleDescription(r.ReadString()); }},
        });
    return table;
}

// --- TGraphicControl --------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
    // The factory has to be in place before Qt first asks for this peer's interface, since Qt
    // caches the one it gets.
    InstallAccessibleFactory();
    AttachPeer(new TGraphicPeer(this));
}

void TGraphicControl::ApplyPeerText() {
    // The caption stands in for the name only while no explicit name is set, so only then can a
    // new caption change what is read out.
    if (Peer() && AccessibleName().empty()) {
        QAccessibleEvent event(Peer(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintWith(QPainter& Painter) {
    TDeviceContext dc;
    dc.Painter = &Painter;
    // The canvas is tied to this painter for the length of Paint. binding is declared after dc and
    // so is destroyed before it, while the context it was given still exists.
    const TCanvasBinding binding(FCanvas, &dc);
    Paint();
}

// --- TWinControl ------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Each SetParent(nullptr) comes back to RemoveControl, which shortens FControls and so ends the
// loop. This has to happen before ~TControl deletes the peer: Qt deletes a widget's children with
// it, and the child controls would be left pointing at dead peers.
TWinControl::~TWinControl() {
    // Children that outlive this control take their peers with them.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
}

// Expects a control that is in no parent's list, as SetParent sees to; it does not look for an
// earlier parent or a duplicate.
void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
    // The cast relies on IsWindowed being true for TWinControl and its descendants alone.
    if (AControl->IsWindowed())
        FTabList.push_back(static_cast<TWinControl*>(AControl));
    // Set before the steps below, because ApplyPeerGeometry and the parent font and colour
    // messages do nothing without a parent.
    AControl->FParent = this;
    if (QWidget* peer = AControl->Peer()) {
        peer->setParent(ClientPeer());
        AControl->ApplyPeerGeometry();
        // Qt hides a widget when its parent changes, so the visibility has to be applied again
        // after setParent.
        peer->setVisible(AControl->Visible());
    }
    RestackChildren();
    if (AControl->ParentFont())
        AControl->Perform(CM_PARENTFONTCHANGED);
    if (AControl->ParentColor())
        AControl->Perform(CM_PARENTCOLORCHANGED);
    ChildBoundsChanged();
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto it = std::find(FControls.begin(), FControls.end(), AControl);
    if (it == FControls.end())
        return;
    FControls.erase(it);
    // Found by address, with no cast to TWinControl: when the call comes from ~TControl, that part
    // of the object is already destroyed.
    auto tab = std::find(FTabList.begin(), FTabList.end(), AControl);
    if (tab != FTabList.end())
        FTabList.erase(tab);
    AControl->FParent = nullptr;
    if (QWidget* peer = AControl->Peer()) {
        peer->hide();
        peer->setParent(nullptr);
    }
    ChildBoundsChanged();
}

// Graphic controls lie beneath windowed ones; among each kind, later ones lie
// above earlier ones.
void TWinControl::RestackChildren() {
    // raise puts a peer above all its siblings, so the last one raised ends on top. With children
    // label A, edit B, label C, the stacking from the bottom up is A, C, B.
    for (TControl* c : FControls)
        if (!c->IsWindowed() && c->Peer())
            c->Peer()->raise();
    for (TControl* c : FControls)
        if (c->IsWindowed() && c->Peer())
            c->Peer()->raise();
}

// The position among the parent's windowed children, from 0; -1 without a parent.
int TWinControl::TabOrder() const {
    if (!Parent())
        return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!Parent())
        return;
    auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    // Taken out first, so Value is the index the control ends up with: moving A to 2 in A, B, C, D
    // leaves B, C, D and then gives B, C, A, D. A negative or too large Value puts it last.
    list.erase(it);
    const std::size_t at =
        Value < 0 ? list.size() : std::min(list.size(), static_cast<std::size_t>(Value));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// Depth first: a container comes just before its own children. The list is appended to, not
// cleared, and controls that are hidden, disabled or no tab stop are included, so the caller has
// to filter.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

void TWinControl::SetTabStop(bool Value) {
    FTabStop = Value;
    // NoFocus stops clicks as well as the Tab key from giving the peer focus.
    if (Peer())
        Peer()->setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus);
}

bool TWinControl::CanFocus() const {
    // One hidden or disabled ancestor is enough to rule the control out.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus() {
    if (Peer())
        Peer()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return Peer() && Peer()->hasFocus();
}

void TWinControl::ApplyPeerColor() {
    if (QWidget* w = ClientPeer()) {
        // Changing a copy of the current palette leaves its other colours as they were.
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, ColorToQColor(Color()));
        w->setPalette(pal);
    }
}

void TWinControl::ApplyPeerFont() {
    if (Peer())
        Peer()->setFont(Font()->ToQFont());
}

const TComponentProperties& TWinControl::Properties() const {
    using R = TPropertyReader;
    static const auto table = TComponentProperties::Of<TWinControl>(
        &TControl::Properties(),
        {
            {"TabOrder", [](TWinControl& c, R& r) { c.SetTabOrder(r.ReadInteger()); }},
            {"TabStop", [](TWinControl& c, R& r) { c.SetTabStop(r.ReadBoolean()); }},
        });
    return table;
}

void TWinControl::Dispatch(TMessage& Message) {
    // The base goes first, so this control's peer has the new font or colour before the children
    // are told. The loops below walk copies of FControls, because a handler that adds or removes a
    // control would invalidate iteration over the list itself.
    TControl::Dispatch(Message);
    switch (Message.Msg) {
    // The same Message goes down, so a nested container runs its own round over its children, and
    // a non-zero Result from any depth ends the outer rounds too.
    case CM_DIALOGCHAR:
        // Controls drawn on the window hear of it before windowed ones; the
        // first that answers it ends the round.
        for (bool windowed : {false, true})
            for (TControl* c : std::vector<TControl*>(FControls))
                if (c->IsWindowed() == windowed && Message.Result == 0)
                    c->Dispatch(Message);
        break;
    case CM_FONTCHANGED:
        for (TControl* c : std::vector<TControl*>(FControls))
            c->Perform(CM_PARENTFONTCHANGED);
        break;
    case CM_COLORCHANGED:
        for (TControl* c : std::vector<TControl*>(FControls))
            c->Perform(CM_PARENTCOLORCHANGED);
        break;
    default:
        break;
    }
}

} // namespace vcl
