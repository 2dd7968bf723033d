// SPDX-License-Identifier: MIT
#include "html/KivHTMLHook.h"

#include "platform/ui/controls/Control.h"

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivHookComponent) {}

struct TKivHookComponent::TLink {
    TKivHookComponent* Hook = nullptr; // null once the hook has let go: only forward
    TWndMethod Previous;
};

namespace {

// The window procedure the hook installs; recognisable in a control's chain by its type.
struct THookProc {
    std::shared_ptr<TKivHookComponent::TLink> Link;
    void operator()(TMessage& Message) const;
};

} // namespace

TKivHookComponent::TKivHookComponent(TComponent* AOwner) : TComponent(AOwner) {}

TKivHookComponent::~TKivHookComponent() {
    SetControl(nullptr);
}

void TKivHookComponent::SetControl(TControl* Value) {
    if (Value == FControl) return;
    SetActive(false);
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = Value;
    if (FControl) FControl->FreeNotification(this);
}

void TKivHookComponent::SetActive(bool Value) {
    if (!FControl) Value = false;
    if (Value == FActive) return;
    FActive = Value;
    if (FActive) {
        Install();
    } else {
        Uninstall();
    }
}

void TKivHookComponent::Install() {
    FLink = std::make_shared<TLink>();
    FLink->Hook = this;
    FLink->Previous = FControl->WindowProc();
    FControl->SetWindowProc(THookProc{FLink});
}

void TKivHookComponent::Uninstall() {
    if (!FLink) return;
    const auto* top = FControl ? FControl->WindowProc().target<THookProc>() : nullptr;
    if (top && top->Link == FLink) {
        FControl->SetWindowProc(FLink->Previous);
    }
    // Otherwise a later subclass sits in front: stay in the chain as a plain forwarder.
    FLink->Hook = nullptr;
    FLink.reset();
}

void TKivHookComponent::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent != FControl) return;
    // The control is being freed: its window procedure goes with it.
    if (FLink) {
        FLink->Hook = nullptr;
        FLink.reset();
    }
    FActive = false;
    FControl = nullptr;
    if (FOnControlFreed) FOnControlFreed(this);
}

void THookProc::operator()(TMessage& Message) const {
    // Keep the link alive while the hook's handler runs: it may deactivate the hook.
    std::shared_ptr<TKivHookComponent::TLink> link = Link;
    if (TKivHookComponent* hook = link->Hook) {
        bool handled = false;
        if (hook->OnBeforeProcess()) hook->OnBeforeProcess()(hook, Message, handled);
        if (handled) return;
    }
    if (link->Previous) link->Previous(Message);
}

} // namespace kiv
