// SPDX-License-Identifier: MIT
// The bar's delayed hint window, which sections use for header and item hints: idle
// (timer off, window hidden), pending (timer running with a text), shown.
#include "bar/KivBarControl.h"

#include "platform/ui/controls/Application.h"
#include "platform/ui/window/WindowManager.h"

namespace kiv {

using namespace vcl;

namespace {
constexpr int kHintMaxWidth = 1024;
} // namespace

void TKivExplorerBar::SetHintText(const String& Text) {
    // The same text leaves everything as it is: a running delay runs on, a hidden hint
    // stays hidden.
    if (!FHintWnd || Text == FHintWnd->Caption()) return;
    StopHintTimer();
    if (FHintWnd->HandleAllocated() && IsWindowVisible(FHintWnd->Handle()))
        ShowWindow(FHintWnd->Handle(), SW_HIDE);
    FHintWnd->SetCaption(Text);
    if (!Text.empty()) StartHintTimer(FHintPause);
}

void TKivExplorerBar::HideHint() {
    // A hint still waiting for its pause is hidden too: it must not come up afterwards.
    StopHintTimer();
    if (FHintWnd && FHintWnd->HandleAllocated()) ShowWindow(FHintWnd->Handle(), SW_HIDE);
}

void TKivExplorerBar::StartHintTimer(unsigned Interval) {
    FHintTimer->SetEnabled(false);
    FHintTimer->SetInterval(Interval);
    FHintTimer->SetEnabled(true);
}

void TKivExplorerBar::StopHintTimer() {
    if (FHintTimer) FHintTimer->SetEnabled(false);
}

void TKivExplorerBar::HintTimerTick(TObject*) {
    FHintTimer->SetEnabled(false);
    // A modal loop disables the window the bar is on; no hint goes over its box.
    if (!HandleAllocated() || !IsWindowEnabled(GetAncestor(Handle(), GA_ROOT))) return;
    TPoint pointer;
    GetCursorPos(&pointer);
    const TRect client = ClientRect();
    const TPoint topLeft = ClientToScreen(client.TopLeft());
    const TPoint bottomRight = ClientToScreen(client.BottomRight());
    // Over the scroll bar or the border there is no hint.
    if (pointer.X < topLeft.X || pointer.X > bottomRight.X || pointer.Y < topLeft.Y ||
        pointer.Y > bottomRight.Y)
        return;
    const String text = FHintWnd->Caption();
    FHintWnd->SetColor(Application->HintColor());
    TRect rect = FHintWnd->CalcHintRect(kHintMaxWidth, text, nullptr);
    // The hint's bottom-left corner goes to the pointer.
    rect = rect.Offset(pointer.X, pointer.Y - rect.Height());
    FHintWnd->ActivateHint(rect, text);
}

} // namespace kiv
