// SPDX-License-Identifier: MIT
// TKivHookComponent: sees every message of a control before the control's own window
// procedure, through the control's WindowProc, and may mark it handled.
//
// The hook chains in front of whatever WindowProc the control has. Deactivated while
// something else has chained in front of it, it stays in the chain but only forwards, so
// that the later subclass keeps working; it never calls back into a freed hook.
#pragma once

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"

#include <memory>

namespace vcl {
class TControl;
} // namespace vcl

namespace kiv {

using TKivHookMessageEvent = vcl::TEvent<void(vcl::TObject* Sender, vcl::TMessage& Msg, bool& Handled)>;

// Sees a control's messages before the control does (OnBeforeProcess) and may mark them handled.
class TKivHookComponent : public vcl::TComponent {
    VCL_CLASS(TKivHookComponent, vcl::TComponent)
public:
    explicit TKivHookComponent(vcl::TComponent* AOwner);
    ~TKivHookComponent() override;

    vcl::TControl* Control() const { return FControl; }
    // Detaches from the old control (deactivating) and attaches, inactive, to the new.
    void SetControl(vcl::TControl* Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);

    // Runs before the control's processing; Handled stops the message there.
    const TKivHookMessageEvent& OnBeforeProcess() const { return FOnBeforeProcess; }
    void SetOnBeforeProcess(TKivHookMessageEvent Value) { FOnBeforeProcess = std::move(Value); }
    // Told when the control goes away on its own (freed elsewhere).
    const vcl::TNotifyEvent& OnControlFreed() const { return FOnControlFreed; }
    void SetOnControlFreed(vcl::TNotifyEvent Value) { FOnControlFreed = std::move(Value); }

    struct TLink; // shared between the hook and the window procedure it installed

protected:
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    void Install();
    void Uninstall();

    vcl::TControl* FControl = nullptr;
    bool FActive = false;
    std::shared_ptr<TLink> FLink;
    TKivHookMessageEvent FOnBeforeProcess;
    vcl::TNotifyEvent FOnControlFreed;
};

} // namespace kiv
