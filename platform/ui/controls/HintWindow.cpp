// SPDX-License-Identifier: MIT
#include "platform/ui/controls/HintWindow.h"

#include "platform/graphics/DrawText.h"

#include <algorithm>

namespace vcl {

// Measures, places and paints the popup that shows a hint, and holds the replaceable class such
// popups are made from. A rectangle from CalcHintRect goes to ActivateHint, which keeps the text
// as the caption, moves the rectangle onto the screen and shows the window without activating it.
// Paint then draws that caption inside the padding CalcHintRect allowed for.
VCL_CLASS_IMPL(THintWindow) {}

namespace {
TClass& HintClassRef() {
    static TClass cls = nullptr;
    return cls;
}
// Space between the frame and the text, our reading of the platform's look.
constexpr int kHintPadX = 3;
constexpr int kHintPadY = 1;
} // namespace

TClass HintWindowClass() {
    TClass& c = HintClassRef();
    if (!c) c = THintWindow::StaticClass();
    return c;
}

// Null is accepted and makes HintWindowClass fall back to THintWindow on its next call. A class of
// another family throws before the stored one changes.
void SetHintWindowClass(TClass Value) {
    if (Value && !Value->InheritsFrom(THintWindow::StaticClass()))
        throw EInvalidCast("The hint window class must descend from THintWindow");
    HintClassRef() = Value;
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(clInfoBk);
    Font()->SetColor(clInfoText);
    SetVisible(false);
    FControlStyle -= csCaptureMouse;
}

void THintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Assigned outright, so the styles set by the base class are dropped; only the window class
    // style below is added to.
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const String& AHint, void*) {
    TRect r{0, 0, MaxWidth, 0};
    Canvas()->Font()->Assign(Font());
    HDC dc = Canvas()->HandleAllocated() ? Canvas()->Handle() : nullptr;
    HDC screen = nullptr;
    // A canvas without a handle borrows the screen's DC for measuring, and has to let go of it
    // before ReleaseDC.
    if (!dc) {
        screen = GetDC(nullptr);
        Canvas()->SetHandle(screen);
        dc = screen;
    }
    String text = AHint;
    Canvas()->TextRect(r, text, TTextFormat{tfCalcRect, tfLeft, tfWordBreak, tfNoPrefix});
    if (screen) {
        Canvas()->SetHandle(nullptr);
        ReleaseDC(nullptr, screen);
    }
    // Text measured at 100 by 13 gives a window of 108 by 17. Paint insets by the same two
    // constants, so they serve both.
    r.Right += 2 * kHintPadX + 2;
    r.Bottom += 2 * kHintPadY + 2;
    return r;
}

void THintWindow::ActivateHint(TRect Rect, const String& AHint) {
    SetCaption(AHint);
    TSize screen = DisplayDriverInstalled() ? DisplayDriver().ScreenSize() : TSize{Rect.Right, Rect.Bottom};
    // Taken before Left and Top change, because the size follows from the edges. On a screen 1920
    // wide, a hint 200 wide at 1800 moves to 1720; one wider than the screen starts at 0.
    int w = Rect.Width(), h = Rect.Height();
    Rect.Left = std::max(0, std::min(Rect.Left, screen.cx - w));
    Rect.Top = std::max(0, std::min(Rect.Top, screen.cy - h));
    SetBounds(Rect.Left, Rect.Top, w, h);
    HandleNeeded();
    // Shown straight through the window: a hint window is not part of a form's tree.
    SetWindowPos(Handle(), HWND_TOPMOST, Rect.Left, Rect.Top, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
}

void THintWindow::ActivateHintData(TRect Rect, const String& AHint, void*) {
    ActivateHint(Rect, AHint);
}

bool THintWindow::IsHintMsg(const MSG& Msg) {
    switch (Msg.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

void THintWindow::ReleaseHandle() {
    DestroyHandle();
}

void THintWindow::Paint() {
    TRect r = ClientRect();
    r = r.Inflate(-kHintPadX, -kHintPadY);
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetStyle(bsClear);
    String text = Caption();
    // Wraps with the same flags as the measuring call, so the lines break alike; tfNoPrefix keeps
    // an ampersand as plain text.
    Canvas()->TextRect(r, text, TTextFormat{tfLeft, tfWordBreak, tfNoPrefix});
}

} // namespace vcl
