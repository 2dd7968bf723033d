// SPDX-License-Identifier: MIT
#include "platform/ui/stdctrls/Dialogs.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/FrameControl.h"
#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/ControlAccessible.h"
#include "platform/ui/controls/Screen.h"

#include <algorithm>

namespace vcl {

namespace {

// Measures of the box (our reading of the platform's dialog layout at 96 dpi).
constexpr int kMargin = 16;
constexpr int kGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// A push button drawn with the classic frame control; pressed while held over it.
class TMessageButton : public TGraphicControl {
    VCL_CLASS(TMessageButton, TGraphicControl)
public:
    explicit TMessageButton(TComponent* AOwner) : TGraphicControl(AOwner) {}
    // Change this through SetPushed, which also repaints; a direct write would leave the old frame
    // on screen until the next paint.
    bool Pushed = false;

protected:
    void Paint() override {
        TRect r = ClientRect();
        UINT state = DFCS_BUTTONPUSH | (Pushed ? DFCS_PUSHED : 0);
        DrawFrameControl(Canvas()->Handle(), &r, DFC_BUTTON, state);
        Canvas()->Font()->Assign(Font());
        Canvas()->Brush()->SetStyle(bsClear);
        String text = Caption();
        // Shifted after DrawFrameControl, so the caption moves one pixel right and down while the
        // frame stays put.
        if (Pushed) r = r.Offset(1, 1);
        Canvas()->TextRect(r, text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        if (Button == mbLeft) SetPushed(true);
        TGraphicControl::MouseDown(Button, Shift, X, Y);
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        // With the mouse captured, moves outside the button still arrive here: dragging off raises
        // it and dragging back presses it again.
        if (MouseCapture()) SetPushed(ClientRect().Contains(TPoint{X, Y}));
        TGraphicControl::MouseMove(Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        SetPushed(false);
        TGraphicControl::MouseUp(Button, Shift, X, Y);
    }
    // The base class handles the click before the modal result is set, since that result is what
    // ends ShowModal.
    void Click() override {
        TGraphicControl::Click();
        if (auto* form = GetParentForm(this)) form->SetModalResult(mrOk);
    }
    std::unique_ptr<TAccessible> CreateAccessible() override {
        return std::make_unique<TActionAccessible>(this, TAccRole::PushButton, "click", [](TControl* c) {
            static_cast<TMessageButton*>(c)->Click();
        });
    }

private:
    void SetPushed(bool Value) {
        if (Pushed == Value) return;
        Pushed = Value;
        Invalidate();
    }
};

} // namespace

VCL_CLASS_IMPL(TMessageButton) {}
VCL_CLASS_IMPL(TMessageForm) {}

TMessageForm::TMessageForm(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    // The button is a graphic control without a window and cannot take the keyboard focus, so the
    // form previews the keys and answers them in KeyDown.
    SetKeyPreview(true);
    auto* button = new TMessageButton(this);
    button->SetCaption("OK");
    button->SetParent(this);
    FButton = button;
}

// Measures the wrapped text, then sizes the box and places the button around it, so FButton must
// already exist. Lines wrap at half the screen width, but not below 200. A text measured at 300 x
// 32 gives a client area of 332 x 101 (16 + 32 + 12 + 25 + 16) with the button at 128, 60. A text
// narrower than the button still gets 75 + 32 = 107.
void TMessageForm::SetMessage(const String& Text) {
    FMessage = Text;
    int maxWidth = std::max(200, (Screen ? Screen->Width() : 800) / 2);
    TRect r{0, 0, maxWidth, 0};
    HDC screen = GetDC(nullptr);
    // ShowMessage calls this before the box is shown, so the text is measured on a borrowed screen
    // DC. The canvas must let go of it before ReleaseDC.
    Canvas()->SetHandle(screen);
    Canvas()->Font()->Assign(Font());
    String text = Text;
    // Apart from tfCalcRect, which measures instead of drawing, these flags must match those in
    // Paint, or the text would wrap differently from the space reserved for it.
    Canvas()->TextRect(r, text, TTextFormat{tfCalcRect, tfWordBreak, tfExpandTabs, tfNoPrefix});
    Canvas()->SetHandle(nullptr);
    ReleaseDC(nullptr, screen);
    int width = std::max(r.Width(), kButtonWidth) + 2 * kMargin;
    FTextRect = Bounds(kMargin, kMargin, r.Width(), r.Height());
    SetClientWidth(width);
    SetClientHeight(kMargin + r.Height() + kGap + kButtonHeight + kMargin);
    FButton->SetBounds((width - kButtonWidth) / 2, kMargin + r.Height() + kGap, kButtonWidth, kButtonHeight);
}

namespace {

// A dialog whose description is its message, which readers speak when it opens.
class TMessageFormAccessible : public TControlAccessible {
public:
    explicit TMessageFormAccessible(TMessageForm* Form) : TControlAccessible(Form, TAccRole::Dialog) {}
    String Description() override { return static_cast<TMessageForm*>(Control())->Message(); }
    String Text() override { return Description(); }
};

} // namespace

std::unique_ptr<TAccessible> TMessageForm::CreateAccessible() {
    return std::make_unique<TMessageFormAccessible>(this);
}

void TMessageForm::Paint() {
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetStyle(bsClear);
    TRect r = FTextRect;
    String text = FMessage;
    Canvas()->TextRect(r, text, TTextFormat{tfWordBreak, tfExpandTabs, tfNoPrefix});
    TForm::Paint();
}

void TMessageForm::KeyDown(WORD& Key, TShiftState Shift) {
    if (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_SPACE) {
        SetModalResult(Key == VK_ESCAPE ? mrCancel : mrOk);
        // A zero key marks the keystroke as handled.
        Key = 0;
        return;
    }
    TForm::KeyDown(Key, Shift);
}

// The form has no owner, so the owned pointer frees it once ShowModal returns. The modal result is
// dropped: callers cannot tell OK from Escape.
void ShowMessage(const String& Msg) {
    TOwnedPtr<TMessageForm> form(new TMessageForm(nullptr));
    form->SetCaption(Application ? Application->Title() : String());
    form->SetMessage(Msg);
    form->ShowModal();
}

namespace {
// Unhandled exceptions are shown in the message box.
const bool gExceptionBox = (SetExceptionBoxHook([](const String& Message) { ShowMessage(Message); }), true);
} // namespace

} // namespace vcl
