// SPDX-License-Identifier: MIT
#include "platform/ui/stdctrls/StdLabel.h"

#include "platform/graphics/DrawText.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/themes/UxTheme.h"

namespace vcl {

// Draws a text caption on its parent and, while AutoSize is on, fits its own bounds to that
// caption. The setters store a value, then call AdjustBounds when the text's size may change,
// Invalidate when only the look does, or both. Measuring and painting share TextFlags and
// DoDrawText, where DT_CALCRECT selects measuring, so both treat wrapping and prefixes alike.
// Dispatch refits the label after a text or font change and turns a matching accelerator into a
// focus change on FFocusControl.
VCL_CLASS_IMPL(TCustomLabel) {
    c.Enum("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, AlignmentInfo())
        .Default(taLeftJustify);
    // The defaults given here equal the field initialisers in the class, so change both together.
    c.Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
    c.Enum("EllipsisPosition", &TCustomLabel::EllipsisPosition, &TCustomLabel::SetEllipsisPosition,
           EllipsisPositionInfo())
        .Default(epNone);
    c.Component("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
    c.Enum("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, TextLayoutInfo()).Default(tlTop);
    c.Boolean("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
    c.Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
    c.Boolean("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
}
VCL_CLASS_IMPL(TLabel) {}

const TEnumInfo& TextLayoutInfo() {
    static const TEnumInfo info{"TTextLayout", {"tlTop", "tlCenter", "tlBottom"}};
    return info;
}

const TEnumInfo& EllipsisPositionInfo() {
    // The list holds names without values, so position is the only link to the enum: epEndEllipsis
    // is 2 in both.
    static const TEnumInfo info{"TEllipsisPosition",
                                {"epNone", "epPathEllipsis", "epEndEllipsis", "epWordEllipsis"}};
    return info;
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // csOpaque goes with the initial FTransparent of false; SetTransparent keeps the two opposite
    // from then on.
    FControlStyle += TControlStyle{csOpaque, csReplicatable};
    SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel() {
    BeginDestroy();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // SetFocusControl asks for this notice. Clearing the pointer here keeps CM_DIALOGCHAR from
    // using a control that is gone.
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds returns at once during loading, so the size is fitted here from the final
    // property values.
    AdjustBounds();
}

// ---- Properties ---------------------------------------------------------------------------------

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    // Alignment moves the text inside the bounds but does not change its measured size, so a
    // repaint is enough.
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Switching AutoSize off leaves the current bounds, since AdjustBounds then does nothing.
    AdjustBounds();
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition Value) {
    if (FEllipsisPosition == Value) return;
    FEllipsisPosition = Value;
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    // The old control's notification is dropped before the pointer is replaced; afterwards there
    // would be no way to reach it.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    // Whether "&" is a prefix or a printed character changes the text width. The Invalidate that
    // follows covers labels without AutoSize, whose bounds stay put.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    if (Value)
        FControlStyle -= csOpaque;
    else
        FControlStyle += csOpaque;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

// ---- Text ---------------------------------------------------------------------------------------

UINT TCustomLabel::TextFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    // With DT_NOPREFIX an "&" is drawn as itself instead of underlining the next character.
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    flags |= FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    switch (FEllipsisPosition) {
    case epPathEllipsis:
        flags |= DT_PATH_ELLIPSIS;
        break;
    case epEndEllipsis:
        flags |= DT_END_ELLIPSIS;
        break;
    case epWordEllipsis:
        flags |= DT_WORD_ELLIPSIS;
        break;
    case epNone:
        break;
    }
    return flags;
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
    // An empty caption still takes one line's height.
    String text = Caption().empty() && (Flags & DT_CALCRECT) ? String(" ") : Caption();
    if (Flags & DT_CALCRECT) {
        // Measuring needs only the font and returns before the canvas is touched. Rect comes in as
        // the limit and goes out as the text's extent.
        Rect = MeasureText(Font(), text, Rect, Flags);
        return;
    }
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    // A clear brush keeps the text from painting a box over the background that Paint filled, or
    // over the parent when transparent.
    canvas->Brush()->SetStyle(bsClear);
    if (!Enabled() && StyleServices()->IsSystemStyle() && !StyleServices()->Enabled()) {
        // The classic disabled look: embossed in the highlight and shadow colours.
        TRect shifted = Rect.Offset(1, 1);
        canvas->Font()->SetColor(clBtnHighlight);
        DrawText(canvas->Handle(), text, &shifted, Flags);
        canvas->Font()->SetColor(clBtnShadow);
        DrawText(canvas->Handle(), text, &Rect, Flags);
        return;
    }
    canvas->Font()->SetColor(StyledFontColor(this, sfTextLabelNormal, sfTextLabelDisabled, Enabled()));
    DrawText(canvas->Handle(), text, &Rect, Flags);
}

void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
    TRect r = ClientRect();
    // The rectangle is collapsed so that the result comes from the text alone. With word wrap the
    // current width stays, as the limit at which lines break.
    r.Bottom = r.Top;
    if (!FWordWrap) r.Right = r.Left;
    // Ellipsis flags shorten text to fit a rectangle, while this measurement needs the whole
    // caption.
    UINT flags = TextFlags() & ~static_cast<UINT>(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    DoDrawText(r, flags | DT_CALCRECT);
    int width = FWordWrap ? Width() : r.Width();
    int x = Left();
    // Keeps the right edge in place: at Left 10 and Width 65, a new width of 40 gives x = 10 + 25
    // = 35, and the edge stays at 75.
    if (FAlignment == taRightJustify) x += Width() - width;
    SetBounds(x, Top(), width, r.Height());
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    if (!FTransparent) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(StyledSysColor(Color()));
        canvas->FillRect(r);
    }
    UINT flags = TextFlags();
    if (FLayout != tlTop) {
        // Measures in a copy, so r keeps the client width and bottom for the drawing below.
        TRect calc = r;
        DoDrawText(calc, flags | DT_CALCRECT);
        int dy = r.Height() - calc.Height();
        // With a client height of 40 and text 16 high, dy is 24: tlBottom starts at 24 and
        // tlCenter at 12. Text taller than the client gives a negative dy and starts above the
        // top.
        r.Top += FLayout == tlBottom ? dy : dy / 2;
    }
    DoDrawText(r, flags);
}

void TCustomLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TGraphicControl::Dispatch(Message);
        AdjustBounds();
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        // Without ShowAccelChar the "&" is plain text, so there is no accelerator to match. Result
        // becomes 1 only when the focus was really passed on, which leaves the character open to
        // other controls otherwise.
        if (FFocusControl && Enabled() && FShowAccelChar &&
            IsAccel(static_cast<char32_t>(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            Message.Result = 1;
        }
        return;
    }
    TGraphicControl::Dispatch(Message);
}

} // namespace vcl
