#include "Mystd.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"

using namespace vcl;

namespace {

constexpr std::uint16_t WordWraps[2] = {0, DT_WORDBREAK};
// Indexed by TAlignment: left, right, centre.
constexpr std::uint16_t Alignments[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};

// Longer captions are always measured with word breaks.
constexpr std::size_t LongCaption = 255;

} // namespace

// --- TkBigLabel -------------------------------------------------------------

void TkBigLabel::DoDrawText(TRect& Rect, std::uint16_t Flags) {
    DrawCaption(Rect, Flags);
}

void TkBigLabel::AdjustBounds() {
    if (IsLoading() || !AutoSize())
        return;
    TRect rect = ClientRect();
    {
        const TScreenContext screen(*Canvas());
        const std::uint16_t wrap =
            Caption().size() > LongCaption ? DT_WORDBREAK : WordWraps[WordWrap()];
        DoDrawText(rect, wrap | DT_EXPANDTABS | DT_CALCRECT);
    }
    const int x =
        Alignment() == taRightJustify ? SaturatedSub(BoundsRect().Right, rect.Right) : Left();
    SetBounds(x, Top(), rect.Right, rect.Bottom);
}

void TkBigLabel::Paint() {
    TCanvas& canvas = *Canvas();
    if (!Transparent()) {
        canvas.Brush.Color = Color();
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(ClientRect());
    }
    canvas.Brush.Style = bsClear;
    TRect rect = ClientRect();
    const std::uint16_t style = WordWraps[WordWrap()] | DT_EXPANDTABS | Alignments[Alignment()];
    if (Layout() != tlTop) {
        TRect measured = rect;
        DoDrawText(measured, style | DT_CALCRECT);
        int dy = SaturatedInt(std::int64_t(Height()) - measured.Bottom);
        if (Layout() == tlCenter)
            dy /= 2; // truncates toward zero, as the text may be taller than the label
        OffsetRect(&rect, 0, dy);
    }
    DoDrawText(rect, style);
}

void TkBigLabel::SetAutoSize(bool Value) {
    if (Value == AutoSize())
        return;
    TLabel::SetAutoSize(Value);
    AdjustBounds();
}

void TkBigLabel::SetWordWrap(bool Value) {
    if (Value == WordWrap())
        return;
    TLabel::SetWordWrap(Value);
    AdjustBounds();
}

void TkBigLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
        Invalidate();
        AdjustBounds();
        break;
    case CM_FONTCHANGED:
        TLabel::Dispatch(Message);
        AdjustBounds();
        break;
    case CM_MOUSEENTER:
        TLabel::Dispatch(Message);
        if (OnMouseEnter)
            OnMouseEnter(this);
        break;
    case CM_MOUSELEAVE:
        TLabel::Dispatch(Message);
        if (OnMouseLeave)
            OnMouseLeave(this);
        break;
    default:
        TLabel::Dispatch(Message);
        break;
    }
}

const TComponentProperties& TkBigLabel::Properties() const {
    using R = TPropertyReader;
    static const auto table = TComponentProperties::Of<TkBigLabel>(
        &TLabel::Properties(),
        {
            {"OnMouseEnter", [](TkBigLabel& l, R& r) { l.OnMouseEnter = r.ReadMethod(); }},
            {"OnMouseLeave", [](TkBigLabel& l, R& r) { l.OnMouseLeave = r.ReadMethod(); }},
            {"DragCursor", [](TkBigLabel& l, R& r) { l.SetDragCursor(r.ReadCursor()); }},
            {"DragMode",
             [](TkBigLabel& l, R& r) {
                 l.SetDragMode(
                     TDragMode(r.ReadEnum({{"dmManual", dmManual}, {"dmAutomatic", dmAutomatic}})));
             }},
        });
    return table;
}

// --- Tk3DLabel --------------------------------------------------------------

void Tk3DLabel::SetHighlightColor(TColor Value) {
    FHighlightColor = Value;
    Repaint();
}

void Tk3DLabel::SetShadowColor(TColor Value) {
    FShadowColor = Value;
    Repaint();
}

void Tk3DLabel::SetRaised(bool Value) {
    FRaised = Value;
    Repaint();
}

void Tk3DLabel::SetDropShadowSize(int Value) {
    FDropShadowSize = Value;
    Repaint();
}

void Tk3DLabel::SetUseDropShadow(bool Value) {
    FUseDropShadow = Value;
    Repaint();
}

void Tk3DLabel::SetUse3D(bool Value) {
    FUse3D = Value;
    Repaint();
}

// The relief copies go first, so the text lies on top of them; the caller has
// cleared the brush, so each pass paints only its glyphs. When measuring, the
// relief passes measure into a rectangle that is dropped, and the extent
// returned is the plain text's.
void Tk3DLabel::DoDrawText(TRect& Rect, std::uint16_t Flags) {
    const std::string text = TextToDraw(Flags);
    const unsigned format = PrefixFlags(Flags);
    TCanvas& canvas = *Canvas();
    canvas.Font.Assign(*Font());
    const auto draw = [&](TRect& r) { DrawTextA(canvas.Handle(), text.c_str(), -1, &r, format); };

    TRect pass = Rect;
    if (FUseDropShadow) {
        OffsetRect(&pass, FDropShadowSize, FDropShadowSize);
        canvas.Font.SetColor(FShadowColor);
        if (FUse3D)
            draw(pass);
    } else {
        OffsetRect(&pass, -1, -1);
        canvas.Font.SetColor(FRaised ? FHighlightColor : FShadowColor);
        if (FUse3D)
            draw(pass);
        OffsetRect(&pass, 2, 2);
        canvas.Font.SetColor(FRaised ? FShadowColor : FHighlightColor);
        if (FUse3D)
            draw(pass);
    }
    canvas.Font.SetColor(TextColor());
    draw(Rect);
}

const TComponentProperties& Tk3DLabel::Properties() const {
    using R = TPropertyReader;
    static const auto table = TComponentProperties::Of<Tk3DLabel>(
        &TkBigLabel::Properties(),
        {
            {"HighlightColor", [](Tk3DLabel& l, R& r) { l.SetHighlightColor(r.ReadColor()); }},
            {"ShadowColor", [](Tk3DLabel& l, R& r) { l.SetShadowColor(r.ReadColor()); }},
            {"Raised", [](Tk3DLabel& l, R& r) { l.SetRaised(r.ReadBoolean()); }},
            {"DropShadowSize", [](Tk3DLabel& l, R& r) { l.SetDropShadowSize(r.ReadInteger()); }},
            {"UseDropShadow", [](Tk3DLabel& l, R& r) { l.SetUseDropShadow(r.ReadBoolean()); }},
            {"Use3D", [](Tk3DLabel& l, R& r) { l.SetUse3D(r.ReadBoolean()); }},
        });
    return table;
}

// --- TkcURLLabel ------------------------------------------------------------

TkcURLLabel::TkcURLLabel(TComponent* AOwner) : Tk3DLabel(AOwner) {
    Font()->SetColor(clGreen);
    Font()->SetHeight(-16);
    Font()->SetName("Arial");
    Font()->SetStyle(fsUnderline);
    SetCursor(crHandPoint);
    SetUse3D(false);
    SetAccessibleRole(arLink);
}

void TkcURLLabel::Click() {
    Tk3DLabel::Click();
    if (FURL.empty())
        return;
    const std::string url = FURL;
    const std::intptr_t result = ShellExecuteA(Application ? Application->Handle() : nullptr,
                                               nullptr, url.c_str(), nullptr, nullptr, SW_SHOW);
    FLastClickOK = result > 32;
}

void TkcURLLabel::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR) {
        const std::string caption = Caption();
        if (IsAccel(unsigned(Message.WParam), caption) && Enabled()) {
            Click();
            Message.Result = 1;
        }
    }
    Tk3DLabel::Dispatch(Message);
}

const TComponentProperties& TkcURLLabel::Properties() const {
    using R = TPropertyReader;
    static const auto table = TComponentProperties::Of<TkcURLLabel>(
        &Tk3DLabel::Properties(),
        {
            {"URL", [](TkcURLLabel& l, R& r) { l.SetURL(r.ReadString()); }},
            {"LastClickOK", [](TkcURLLabel& l, R& r) { l.SetLastClickOK(r.ReadBoolean()); }},
        });
    return table;
}
