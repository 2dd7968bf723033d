// SPDX-License-Identifier: MIT
// The button family: TButtonControl (what the three share: pressing with the mouse or the
// space bar, hot tracking, the accelerator), TButton, TCustomCheckBox / TCheckBox and
// TRadioButton.
//
// A press counts when the mouse is released over the control, or the space bar released
// after it went down on the focused control; each press runs ButtonClicked once: a button
// clicks, a check box toggles, a radio button becomes checked. Enter clicks a focused
// button at once.
#pragma once

#include "platform/ui/controls/CustomControl.h"
#include "platform/ui/controls/Form.h"
#include "platform/ui/stdctrls/StdCtrlsCommon.h"

namespace vcl {

class TButtonControl : public TCtl3DMixin<TCustomControl> {
    VCL_CLASS(TButtonControl, TCtl3DMixin<TCustomControl>)
protected:
    std::unique_ptr<TAccessible> CreateAccessible() override;
    friend class TButtonAccessible;

public:
    explicit TButtonControl(TComponent* AOwner);

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    void Dispatch(TMessage& Message) override;

    // The look's state, for painting and tests.
    bool Pushed() const { return (FMouseDown && FMouseOver) || FSpaceDown; }
    bool Hot() const { return FHot; }

protected:
    virtual void ButtonClicked() = 0;
    // The accelerator focuses the control before pressing it (a button just clicks).
    virtual bool FocusOnAccel() const { return true; }
    // The control is pressed by the mouse or the space bar (repaint it).
    virtual void PushedChanged() { Invalidate(); }
    // OnClick while code changes a check box's state, unless clicks are disabled.
    bool ClicksDisabled() const { return FClicksDisabled; }
    void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;

    // The caption in the control's font and Color.
    void DrawCaption(TRect R, UINT Flags, TColor Color);
    // Check boxes and radio buttons: the box at the left (or, with Alignment
    // taLeftJustify, the right) edge, vertically centred, and the caption beside it.
    TRect CheckBoxRect(TAlignment Alignment) const;
    TRect CheckCaptionRect(TAlignment Alignment) const;
    void PaintCheckControl(const TThemedElementDetails& Box, TStyleFont Normal, TStyleFont Disabled,
                           TAlignment Alignment);

private:
    void SetMouseState(bool Down, bool Over);
    void CancelPress();

    bool FWordWrap = false;
    bool FMouseDown = false;
    bool FMouseOver = false;
    bool FSpaceDown = false;
    bool FHot = false;
    bool FClicksDisabled = false;
};

// ---- Button -----------------------------------------------------------------------------------

class TButton : public TButtonControl {
    VCL_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* AOwner);

    // Escape that the focused control does not take clicks the cancel button, Enter the
    // default one (unless another button has the focus: Enter clicks that one).
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Also drawn as the default button.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    // Clicking sets the parent form's ModalResult to it.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

    void Click() override;
    void Dispatch(TMessage& Message) override;

protected:
    void ButtonClicked() override { Click(); }
    bool FocusOnAccel() const override { return false; }
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    bool FCancel = false;
    bool FDefault = false;
    TModalResult FModalResult = mrNone;
};

// ---- Check box --------------------------------------------------------------------------------

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
const TEnumInfo& CheckBoxStateInfo();

// The side of the box the caption is on (taRightJustify: the caption right of the box).
using TLeftRight = TAlignment;

class TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox, TButtonControl)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    TRect CaptionRect() const { return CheckCaptionRect(FAlignment); }

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    // A change, by the user or by code, raises OnClick (not while loading).
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);

protected:
    // Unchecked -> checked (grayed first when allowed) -> unchecked.
    virtual void Toggle();
    void ButtonClicked() override { Toggle(); }
    void Paint() override;

private:
    TLeftRight FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox, TCustomCheckBox)
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// ---- Radio button -----------------------------------------------------------------------------

// Radio buttons with the same parent form a group: checking one unchecks the others.
// The checked one is the group's tab stop; the arrow keys move to the next one in tab
// order and check it.
class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    TRect CaptionRect() const { return CheckCaptionRect(FAlignment); }

    bool Checked() const { return FChecked; }
    // Checking raises OnClick; unchecking (by a sibling or by code) does not.
    void SetChecked(bool Value);

protected:
    void ButtonClicked() override { SetChecked(true); }
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void Paint() override;

private:
    TLeftRight FAlignment = taRightJustify;
    bool FChecked = false;
};

} // namespace vcl
