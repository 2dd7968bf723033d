// SPDX-License-Identifier: MIT
// Map: shared pressing and painting - button - check box - radio button.
#include "platform/ui/stdctrls/StdButtons.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr int kCheckSize = 13; // the platform's check box and radio glyph at 96 dpi
constexpr int kCheckGap = 4;   // between the glyph and the caption

// Offsets of Normal, Hot, Pressed and Disabled in TThemedButton's groups.
int StateOffset(bool enabled, bool pushed, bool hot) {
    // The order of the tests is the priority: a disabled control looks disabled even while pushed,
    // and a pushed one under the mouse gets 2, not 1. Callers add the result to a group's Normal
    // element, so each group must keep its four states in this order.
    if (!enabled) return 3;
    if (pushed) return 2;
    if (hot) return 1;
    return 0;
}

// A disabled control takes its color from the style whatever its own font says. An enabled one
// uses the style's font color only under a non-system style and with seFont among its
// StyleElements; otherwise its own Font color counts.
TColor TextColor(const TControl* c, TStyleFont font, TStyleFont disabled) {
    TCustomStyleServices* style = StyleServices();
    if (!c->Enabled()) return style->GetSystemColor(style->GetStyleFontColor(disabled));
    if (!style->IsSystemStyle() && c->StyleElements().Contains(seFont)) return style->GetStyleFontColor(font);
    return style->GetSystemColor(c->Font()->Color());
}

// SetState and SetChecked ask this so that values set while a form is being read do not raise
// clicks.
bool Loading(const TComponent* c) {
    return c->ComponentState().Contains(csLoading) || c->ComponentState().Contains(csReading);
}

} // namespace

VCL_CLASS_IMPL(TButtonControl) {
    // This default has to agree with the SetTabStop(true) in the constructor; TRadioButton changes
    // both together.
    c.Redeclare("TabStop").Default(true);
    c.Boolean("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).Default(false);
}

TButtonControl::TButtonControl(TComponent* AOwner) : TCtl3DMixin<TCustomControl>(AOwner) {
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse, csOpaque};
    SetTabStop(true);
}

void TButtonControl::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    Invalidate();
}

// Compares Pushed() before and after rather than the two flags, so a repaint is asked for only
// when the look changes. Dragging off the control with the button held turns Pushed() from true to
// false and reports once; while the space bar is down, mouse moves change nothing.
void TButtonControl::SetMouseState(bool Down, bool Over) {
    bool before = Pushed();
    FMouseDown = Down;
    FMouseOver = Over;
    if (Pushed() != before) PushedChanged();
}

// Drops a press without clicking. The later mouse or key release finds its flag cleared and does
// not call ButtonClicked. The flags are cleared before PushedChanged, so an override sees the new
// state.
void TButtonControl::CancelPress() {
    bool before = Pushed();
    FMouseDown = FMouseOver = FSpaceDown = false;
    if (before) PushedChanged();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && Enabled()) SetMouseState(true, ClientRect().Contains(TPoint{X, Y}));
    TCtl3DMixin<TCustomControl>::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
    // Tracks only a press that began on this control. Leaving the client area releases the look
    // but keeps FMouseDown, so coming back pushes it again.
    if (FMouseDown) SetMouseState(true, ClientRect().Contains(TPoint{X, Y}));
    TCtl3DMixin<TCustomControl>::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FMouseDown) {
        // The point of release decides: on a 75 by 25 button, letting go at (80, 10) ends the
        // press without a click. The state is reset before ButtonClicked, so code run by the click
        // already finds the control up.
        bool inside = ClientRect().Contains(TPoint{X, Y});
        SetMouseState(false, false);
        if (inside) ButtonClicked();
        // OnClick may free the button or its form.
        if (IsBeingFreed()) return;
    }
    TCtl3DMixin<TCustomControl>::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(WORD& Key, TShiftState Shift) {
    // The base goes first because it gets Key by reference and can change it, and because the
    // control may be freed there. The space bar then counts only if no press is under way:
    // FSpaceDown filters out auto-repeat, and FMouseDown keeps a mouse press from becoming two.
    TCtl3DMixin<TCustomControl>::KeyDown(Key, Shift);
    if (IsBeingFreed()) return;
    if (Key == VK_SPACE && !FSpaceDown && !FMouseDown) {
        FSpaceDown = true;
        PushedChanged();
    }
}

void TButtonControl::KeyUp(WORD& Key, TShiftState Shift) {
    TCtl3DMixin<TCustomControl>::KeyUp(Key, Shift);
    if (IsBeingFreed()) return;
    // FSpaceDown must be set, so a space bar that went down in another control, or whose press was
    // cancelled, does not click on release. ButtonClicked comes last because nothing may touch the
    // members once a click has freed the control.
    if (Key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        PushedChanged();
        ButtonClicked();
    }
}

void TButtonControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // A space bar held while the focus moves away is released elsewhere, so the press has to
        // end here. Both messages repaint, since the focus rectangle and a button's default look
        // depend on Focused().
        if (Message.Msg == WM_KILLFOCUS) CancelPress();
        TCtl3DMixin<TCustomControl>::Dispatch(Message);
        Invalidate();
        return;
    case WM_CANCELMODE:
    case CM_ENABLEDCHANGED:
        // Ends the press first, then lets the base handle the message through the call after the
        // switch.
        CancelPress();
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (Message.LParam == 0) {
            bool hot = Message.Msg == CM_MOUSEENTER;
            if (FHot != hot) {
                FHot = hot;
                Invalidate();
            }
        }
        break;
    case CM_DIALOGCHAR:
        // The base does not see CM_DIALOGCHAR from here, matched or not. Where the accelerator
        // moves the focus, a control that cannot take it leaves Result alone and does not click.
        // After ButtonClicked only Message is written, which belongs to the caller and outlives a
        // freed control.
        if (Enabled() && IsShowing() && IsAccel(static_cast<char32_t>(Message.WParam), Caption())) {
            if (FocusOnAccel()) {
                if (!CanFocus()) return;
                SetFocus();
            }
            ButtonClicked();
            Message.Result = 1;
        }
        return;
    }
    TCtl3DMixin<TCustomControl>::Dispatch(Message);
}

void TButtonControl::DrawCaption(TRect R, UINT Flags, TColor Color) {
    if (Caption().empty()) return;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(Color);
    canvas->Brush()->SetStyle(bsClear);
    if (FWordWrap && (Flags & DT_VCENTER)) {
        // DrawText centres single lines only: centre the wrapped block by hand.
        TRect calc = R;
        // DT_CALCRECT only measures: it draws nothing and sets calc to the size of the wrapped
        // text. A block 26 high in a rectangle 40 high moves the top down by (40 - 26) / 2 = 7.
        // Text taller than the rectangle stays at the top, so its first line remains visible.
        DrawText(canvas->Handle(), Caption(), &calc,
                 (Flags & ~static_cast<UINT>(DT_VCENTER | DT_SINGLELINE)) | DT_WORDBREAK | DT_CALCRECT);
        R.Top += std::max(0, (R.Height() - calc.Height()) / 2);
        Flags = (Flags & ~static_cast<UINT>(DT_VCENTER | DT_SINGLELINE)) | DT_WORDBREAK;
    }
    DrawText(canvas->Handle(), Caption(), &R, Flags);
}

TRect TButtonControl::CheckBoxRect(TAlignment Alignment) const {
    TRect c = ClientRect();
    // In a check box of 97 by 17 the glyph's top is (17 - 13) / 2 = 2, and its left edge is 0, or
    // 97 - 13 = 84 with taLeftJustify.
    int top = (c.Height() - kCheckSize) / 2;
    int left = Alignment == taLeftJustify ? c.Right - kCheckSize : 0;
    return Bounds(left, top, kCheckSize, kCheckSize);
}

TRect TButtonControl::CheckCaptionRect(TAlignment Alignment) const {
    TRect c = ClientRect();
    TRect box = CheckBoxRect(Alignment);
    // Built from the glyph's rectangle, so the two cannot drift apart. For a width of 97 the
    // caption runs from 0 to 80 here and from 17 to 97 in the other case. The max keeps the right
    // edge from going negative in a very narrow control.
    if (Alignment == taLeftJustify) return TRect{0, 0, std::max(0, box.Left - kCheckGap), c.Bottom};
    return TRect{box.Right + kCheckGap, 0, c.Right, c.Bottom};
}

void TButtonControl::PaintCheckControl(const TThemedElementDetails& Box, TStyleFont Normal,
                                       TStyleFont Disabled, TAlignment Alignment) {
    TCanvas* canvas = Canvas();
    // The whole client area is filled first because the control is declared csOpaque. The style is
    // set each time since DrawCaption leaves the brush clear.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledSysColor(Color()));
    canvas->FillRect(ClientRect());
    StyleServices()->DrawElement(canvas->Handle(), Box, CheckBoxRect(Alignment));
    TRect text = CheckCaptionRect(Alignment);
    UINT flags = DT_LEFT | (FWordWrap ? DT_VCENTER : DT_VCENTER | DT_SINGLELINE);
    DrawCaption(text, flags, TextColor(this, Normal, Disabled));
    if (Focused() && !Caption().empty()) {
        // The focus rectangle surrounds the caption's text, one pixel out.
        TRect calc = text;
        DrawText(canvas->Handle(), Caption(), &calc,
                 (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE) | DT_LEFT | DT_CALCRECT);
        // Repeats the centring of the caption by measuring it. Text 13 high in a caption area 17
        // high gives dy = 2 and a focus rectangle from 1 to 16. On the right it is cut off at the
        // caption area.
        int dy = (text.Height() - calc.Height()) / 2;
        TRect focus{calc.Left - 1, text.Top + dy - 1, std::min(calc.Right + 1, text.Right),
                    text.Top + dy + calc.Height() + 1};
        canvas->Brush()->SetStyle(bsSolid);
        canvas->DrawFocusRect(focus);
    }
}

// ---- Button -------------------------------------------------------------------------------------

VCL_CLASS_IMPL(TButton) {
    c.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    c.Boolean("Default", &TButton::Default, &TButton::SetDefault).Default(false);
    c.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 75, 25);
}

// Paint draws the default button differently, hence the repaint; SetCancel needs none.
void TButton::SetDefault(bool Value) {
    if (FDefault == Value) return;
    FDefault = Value;
    Invalidate();
}

void TButton::Click() {
    // The form's ModalResult is set before the inherited Click, so an OnClick handler finds it in
    // place and can still replace it.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGKEY) {
        WORD key = static_cast<WORD>(Message.WParam);
        bool mine = (key == VK_RETURN && FDefault) || (key == VK_ESCAPE && FCancel);
        // Any modifier, such as Ctrl with Enter, or a button that cannot take the focus, leaves
        // the key to the base and so to other candidates. After Click only the caller's Message is
        // touched.
        if (mine && KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
            Click();
            Message.Result = 1;
            return;
        }
    }
    TButtonControl::Dispatch(Message);
}

void TButton::KeyDown(WORD& Key, TShiftState Shift) {
    if (Key == VK_RETURN) {
        // The base may clear Key to swallow Enter, which is why it is tested again afterwards. Key
        // is zeroed before Click so that the key counts as used whatever the click does.
        TButtonControl::KeyDown(Key, Shift);
        if (Key == VK_RETURN) {
            Key = 0;
            Click();
        }
        return;
    }
    TButtonControl::KeyDown(Key, Shift);
}

void TButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    TCustomStyleServices* style = StyleServices();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledSysColor(Color()));
    canvas->FillRect(r);
    TThemedButton look = tbPushButtonNormal;
    TStyleFont font = sfButtonTextNormal;
    // The first match wins, so a pushed default button looks pressed, not defaulted. The hot look
    // needs the style to be enabled. A button with the focus gets the default look even without
    // FDefault, as Enter would click it.
    if (!Enabled()) {
        look = tbPushButtonDisabled;
        font = sfButtonTextDisabled;
    } else if (Pushed()) {
        look = tbPushButtonPressed;
        font = sfButtonTextPressed;
    } else if (Hot() && style->Enabled()) {
        look = tbPushButtonHot;
        font = sfButtonTextHot;
    } else if (Focused() || FDefault) {
        look = tbPushButtonDefaulted;
        font = sfButtonTextFocused;
    }
    TThemedElementDetails details = TCustomStyleServices::GetElementDetails(look);
    HDC dc = canvas->Handle();
    style->DrawElement(dc, details, r);
    // The classic look: the face sinks when pressed, and the caption with it.
    bool classic = style->IsSystemStyle() && !style->Enabled();
    // On a 75 by 25 button the caption area is (4, 4) to (71, 21); in the classic look a press
    // shifts it to (5, 5) to (72, 22).
    TRect text = r.Inflate(-4, -4);
    if (classic && Pushed()) text = text.Offset(1, 1);
    // DT_VCENTER sends a word-wrapped caption through DrawCaption's own centring, which also
    // removes DT_SINGLELINE.
    DrawCaption(text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, TextColor(this, font, sfButtonTextDisabled));
    if (Focused()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->DrawFocusRect(r.Inflate(classic ? -4 : -3, classic ? -4 : -3));
    }
}

// ---- Check box ----------------------------------------------------------------------------------

const TEnumInfo& CheckBoxStateInfo() {
    // The names must stay in the order of TCheckBoxState's values.
    static const TEnumInfo info{"TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}};
    return info;
}

VCL_CLASS_IMPL(TCustomCheckBox) {
    PublishCtl3D(c);
    c.Enum("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment, AlignmentInfo())
        .Default(taRightJustify);
    c.Boolean("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(false);
    c.Boolean("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Default(false);
    c.Enum("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState, CheckBoxStateInfo())
        .Default(cbUnchecked);
}
VCL_CLASS_IMPL(TCheckBox) {}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
    // The glyph sits at one edge or the other, so a centred alignment is turned into the default.
    if (Value == taCenter) Value = taRightJustify;
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

// An equal value returns at once, so a handler that sets the same state again does not loop.
// FState changes before Click, which lets the handler read the new value. Click here is not
// ButtonClicked, so it does not toggle again.
void TCustomCheckBox::SetState(TCheckBoxState Value) {
    if (FState == Value) return;
    FState = Value;
    Invalidate();
    if (!ClicksDisabled() && !Loading(this)) Click();
}

void TCustomCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    // Independent of FAllowGrayed: a box grayed by code still leaves that state on the next press,
    // and then alternates between unchecked and checked if graying is not allowed.
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCustomCheckBox::Paint() {
    // Picks the group's Normal element; StateOffset moves within the group, so a disabled checked
    // box is tbCheckBoxCheckedNormal + 3.
    int base = FState == cbChecked  ? tbCheckBoxCheckedNormal
               : FState == cbGrayed ? tbCheckBoxMixedNormal
                                    : tbCheckBoxUncheckedNormal;
    auto look = static_cast<TThemedButton>(base + StateOffset(Enabled(), Pushed(), Hot()));
    PaintCheckControl(TCustomStyleServices::GetElementDetails(look), sfCheckBoxTextNormal,
                      sfCheckBoxTextDisabled, FAlignment);
}

// ---- Radio button -------------------------------------------------------------------------------

VCL_CLASS_IMPL(TRadioButton) {
    PublishCtl3D(c);
    // Replaces the family's default of true, in step with the constructor: a new radio button is
    // unchecked, and SetChecked makes it a tab stop only while checked.
    c.Redeclare("TabStop").Default(false);
    c.Enum("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment, AlignmentInfo())
        .Default(taRightJustify);
    c.Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 113, 17);
    SetTabStop(false);
}

void TRadioButton::SetAlignment(TLeftRight Value) {
    if (Value == taCenter) Value = taRightJustify;
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

// Unchecking ends before the loop, so the siblings' SetChecked(false) neither calls back into this
// one nor raises a click. The siblings are cleared before Click, so a handler sees the group
// settled. While loading, the group is still kept consistent; only the click is left out.
void TRadioButton::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    if (!Value) return;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* sibling = TryAs<TRadioButton>(parent->Controls(i)); sibling && sibling != this)
                sibling->SetChecked(false);
    }
    if (!ClicksDisabled() && !Loading(this)) Click();
}

void TRadioButton::KeyDown(WORD& Key, TShiftState Shift) {
    TButtonControl::KeyDown(Key, Shift);
    if (IsBeingFreed()) return;
    bool forward = Key == VK_DOWN || Key == VK_RIGHT;
    if (!forward && Key != VK_UP && Key != VK_LEFT) return;
    TWinControl* parent = Parent();
    if (!parent) return;
    std::vector<TRadioButton*> group;
    // This button joins the group even if it cannot take the focus, so that its own place can be
    // found; the others must be focusable to be a target. Only direct children of the same parent
    // count.
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* r = TryAs<TRadioButton>(parent->Controls(i)); r && (r == this || r->CanFocus()))
            group.push_back(r);
    // The stable sort keeps equal tab orders in the parent's control order.
    std::stable_sort(group.begin(), group.end(),
                     [](TRadioButton* a, TRadioButton* b) { return a->TabOrder() < b->TabOrder(); });
    auto it = std::find(group.begin(), group.end(), this);
    if (group.size() < 2 || it == group.end()) return;
    std::size_t i = static_cast<std::size_t>(it - group.begin());
    // Both directions wrap around. With three buttons, forward from 2 gives 3 % 3 = 0, and back
    // from 0 gives (0 + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned index from going
    // below zero.
    TRadioButton* next = group[(forward ? i + 1 : i + group.size() - 1) % group.size()];
    Key = 0;
    // The focus moves before the check, so an OnClick handler already finds it on the new button.
    // SetChecked then unchecks this one through its sibling loop.
    next->SetFocus();
    next->SetChecked(true);
}

void TRadioButton::Paint() {
    // Same scheme as the check box, with two groups instead of three.
    int base = FChecked ? tbRadioButtonCheckedNormal : tbRadioButtonUncheckedNormal;
    auto look = static_cast<TThemedButton>(base + StateOffset(Enabled(), Pushed(), Hot()));
    PaintCheckControl(TCustomStyleServices::GetElementDetails(look), sfRadioButtonTextNormal,
                      sfRadioButtonTextDisabled, FAlignment);
}

} // namespace vcl
