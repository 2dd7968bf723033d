// SPDX-License-Identifier: MIT
#include "platform/ui/controls/Timer.h"

#include "platform/ui/controls/Application.h"
#include "platform/ui/controls/UtilityWindow.h"

namespace vcl {

// Turns the WM_TIMER messages of a hidden window into OnTimer calls. The constructor allocates the
// window, the setters restart the platform timer through UpdateTimer, and a tick travels through
// WndProc to Timer. BeforeDestruction stops the timer and gives up the window.
VCL_CLASS_IMPL(TTimer) {
    c.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
    c.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
    c.Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindowHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
}

TTimer::~TTimer() {
    BeginDestroy();
}

void TTimer::BeforeDestruction() {
    // A timer kept for a running dispatch must not tick again.
    FEnabled = false;
    if (FWindowHandle) {
        KillTimer(FWindowHandle, 1);
        DeallocateHWnd(FWindowHandle);
    }
    // A null handle makes UpdateTimer return early if a setter is still called, and lets this
    // method run again without a second release.
    FWindowHandle = nullptr;
    TComponent::BeforeDestruction();
}

void TTimer::UpdateTimer() {
    if (!FWindowHandle) return;
    KillTimer(FWindowHandle, 1);
    // Without a handler no platform timer runs, which is why SetOnTimer comes through here too.
    if (FInterval != 0 && FEnabled && FOnTimer) SetTimer(FWindowHandle, 1, FInterval, nullptr);
}

void TTimer::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
    if (FInterval == Value) return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
    FOnTimer = std::move(Value);
    UpdateTimer();
}

void TTimer::Timer() {
    // Tested again because a WM_TIMER already queued is not removed by KillTimer.
    if (FEnabled && FOnTimer) FOnTimer(this);
}

void TTimer::WndProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    try {
        Timer();
    } catch (...) {
        if (!Application) throw;
        Application->HandleException(this);
    }
}

} // namespace vcl
