/*
 * Implements a button backed by a Qt push button and a label that paints its own caption. The
 * label's setters and messages lead to AdjustLabelBounds when the size may change and to
 * Invalidate when only the look does. Measuring and painting share DrawCaption, told apart by
 * DT_CALCRECT, so both use the same font and prefix rules. While a form loads, measuring is put
 * off and the focus control is kept as a name; Loaded then settles both.
 */
#include "StdCtrls.h"

#include "Exception.h"
#include "FormReader.h"
#include "Windows.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QString>

namespace vcl {

namespace {

// Enter clicks the focused button as Space does, dialog or not.
class TButtonPeer final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            e->modifiers() == Qt::NoModifier) {
            // Emits clicked, the signal the TButton constructor connects, so Enter takes the same
            // path as the mouse. Returning without the base call keeps the key from being handled
            // twice.
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

} // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    auto* peer = new TButtonPeer();
    // Otherwise, in a QDialog, Qt would make the button the default one whenever it has the focus.
    peer->setAutoDefault(false);
    AttachPeer(peer);
    // The peer is also the context object, so Qt drops the connection when the peer is destroyed.
    // The lambda holds a bare this, which must stay valid until then.
    QObject::connect(peer, &QPushButton::clicked, peer, [this] { Guarded([this] { Click(); }); });
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

// The cast relies on the constructor having attached a QPushButton as the peer.
void TButton::ApplyPeerText() {
    // Captions carry '&' for accelerators, as Qt's buttons do.
    static_cast<QPushButton*>(Peer())->setText(QString::fromStdString(Text()));
}

// --- TLabel -----------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetAccessibleRole(arStaticText);
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout Value) {
    if (Value == FLayout)
        return;
    FLayout = Value;
    Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
    if (Value == FAutoSize)
        return;
    // Switching it off leaves the current bounds alone, as AdjustLabelBounds then returns at once.
    FAutoSize = Value;
    AdjustLabelBounds();
}

void TLabel::SetWordWrap(bool Value) {
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    AdjustLabelBounds();
    // Needed even after the adjustment: without AutoSize the bounds stay the same, yet the lines
    // break differently.
    Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar)
        return;
    FShowAccelChar = Value;
    Invalidate();
}

void TLabel::SetTransparent(bool Value) {
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

unsigned TLabel::TextStyle() const {
    const unsigned alignment = FAlignment == taRightJustify ? DT_RIGHT
                               : FAlignment == taCenter     ? DT_CENTER
                                                            : DT_LEFT;
    return (FWordWrap ? DT_WORDBREAK : 0) | DT_EXPANDTABS | alignment;
}

// When measuring, a caption that would show nothing counts as a space, so an auto-sized label
// keeps the height of a line. Painting gets the real caption.
std::string TLabel::TextToDraw(unsigned Flags) const {
    if ((Flags & DT_CALCRECT) && (Caption().empty() || (FShowAccelChar && Caption() == "&")))
        return " ";
    return Caption();
}

unsigned TLabel::PrefixFlags(unsigned Flags) const {
    return FShowAccelChar ? Flags : Flags | DT_NOPREFIX;
}

TColor TLabel::TextColor() const {
    return Enabled() ? Font()->Color() : clGrayText;
}

// The colour is set on the canvas's copy of the font, so greying a disabled label leaves its own
// Font untouched. The font must be ready before Handle is called, which copies it into the
// context. With DT_CALCRECT, Rect receives the measured size and nothing is drawn.
void TLabel::DrawCaption(TRect& Rect, unsigned Flags) {
    const std::string text = TextToDraw(Flags);
    Canvas()->Font.Assign(*Font());
    Canvas()->Font.SetColor(TextColor());
    DrawTextA(Canvas()->Handle(), text.c_str(), -1, &Rect, PrefixFlags(Flags));
}

void TLabel::AdjustLabelBounds() {
    if (IsLoading() || !FAutoSize)
        return;
    TRect rect = ClientRect();
    {
        // Measuring may happen outside a paint, when the canvas has no context; the inner scope
        // ends this binding before SetBounds runs.
        const TScreenContext screen(*Canvas());
        DrawCaption(rect, (FWordWrap ? DT_WORDBREAK : 0) | DT_EXPANDTABS | DT_CALCRECT);
    }
    // Right-justified text keeps its right edge: a label at 100 with width 50 whose text now needs
    // 30 moves to 150 - 30 = 120.
    const int x =
        FAlignment == taRightJustify ? SaturatedSub(BoundsRect().Right, rect.Right) : Left();
    SetBounds(x, Top(), rect.Right, rect.Bottom);
}

void TLabel::Paint() {
    TCanvas& canvas = *Canvas();
    if (!FTransparent) {
        canvas.Brush.Color = Color();
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(ClientRect());
    }
    // Handle passes this on as a transparent background, so the text does not paint over what is
    // behind it.
    canvas.Brush.Style = bsClear;
    TRect rect = ClientRect();
    if (FLayout != tlTop) {
        // Measured on a copy, because DT_CALCRECT overwrites the rectangle and the text still
        // needs the full width for its alignment.
        TRect measured = rect;
        DrawCaption(measured, TextStyle() | DT_CALCRECT);
        // With a height of 40 and text of 16, dy is 24 at the bottom and 12 in the centre. Text
        // taller than the label gives a negative dy and moves up.
        int dy = SaturatedInt(std::int64_t(Height()) - measured.Bottom);
        if (FLayout == tlCenter)
            dy /= 2;
        OffsetRect(&rect, 0, dy);
    }
    DrawCaption(rect, TextStyle());
}

void TLabel::Dispatch(TMessage& Message) {
    TGraphicControl::Dispatch(Message);
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        AdjustLabelBounds();
        break;
    case CM_DIALOGCHAR:
        // The accelerator only works while the label is enabled and shows prefixes, and the target
        // can take the focus. Result 1 marks the character as handled.
        if (FFocusControl && Enabled() && FShowAccelChar &&
            IsAccel(unsigned(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            Message.Result = 1;
        }
        break;
    default:
        break;
    }
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // The name is looked up only now because the control may come later in the form than the
    // label. Clearing it keeps a second call from searching again.
    if (!FFocusControlName.empty()) {
        auto* control = Owner()
                            ? dynamic_cast<TWinControl*>(Owner()->FindComponent(FFocusControlName))
                            : nullptr;
        if (!control)
            throw EReadError("Error reading " + Name() + ".FocusControl: " + FFocusControlName +
                             " is not a windowed control of the form");
        FFocusControl = control;
        FFocusControlName.clear();
    }
    // Makes up for the adjustments skipped while loading.
    AdjustLabelBounds();
}

const TComponentProperties& TLabel::Properties() const {
    using R = TPropertyReader;
    // The qualified call reaches the base class's table instead of this virtual method again. Only
    // its address is kept, so that table must outlive this one.
    static const auto table = TComponentProperties::Of<TLabel>(
        &TGraphicControl::Properties(),
        {
            {"Alignment",
             [](TLabel& l, R& r) {
                 l.SetAlignment(TAlignment(r.ReadEnum({{"taLeftJustify", taLeftJustify},
                                                       {"taRightJustify", taRightJustify},
                                                       {"taCenter", taCenter}})));
             }},
            {"Layout",
             [](TLabel& l, R& r) {
                 l.SetLayout(TTextLayout(r.ReadEnum(
                     {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}})));
             }},
            {"AutoSize", [](TLabel& l, R& r) { l.SetAutoSize(r.ReadBoolean()); }},
            {"WordWrap", [](TLabel& l, R& r) { l.SetWordWrap(r.ReadBoolean()); }},
            {"ShowAccelChar", [](TLabel& l, R& r) { l.SetShowAccelChar(r.ReadBoolean()); }},
            {"Transparent", [](TLabel& l, R& r) { l.SetTransparent(r.ReadBoolean()); }},
            {"FocusControl", [](TLabel& l, R& r) { l.FFocusControlName = r.ReadIdent(); }},
        });
    return table;
}

// The last marked character counts: "&A&B" answers to B. A doubled "&&" is a literal ampersand, so
// "Save && E&xit" answers to x, and a lone '&' at the end marks nothing. UTF-32 makes each code
// point one element.
bool IsAccel(unsigned CharCode, const std::string& Caption) {
    const std::u32string text = QString::fromStdString(Caption).toStdU32String();
    char32_t marked = 0;
    bool found = false;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&')
            continue;
        ++i;
        if (text[i] == U'&')
            continue;
        marked = text[i];
        found = true;
    }
    if (!found)
        return false;
    // Only A to Z are folded; other letters must match in case too.
    auto fold = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
    return fold(marked) == fold(char32_t(CharCode));
}

} // namespace vcl
