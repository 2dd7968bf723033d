// SPDX-License-Identifier: MIT
// The base of the library's windowed controls: update batching, sub-object changes that
// invalidate, and mouse-enter and mouse-exit events.
#pragma once

#include "core/KivComponents.h"
#include "platform/ui/controls/CustomControl.h"

#include <cstdint>

namespace kiv {

// The base of the library's windowed controls.
class TKivBaseCustomControl : public vcl::TCustomControl {
    VCL_CLASS(TKivBaseCustomControl, vcl::TCustomControl)
public:
    explicit TKivBaseCustomControl(TComponent* AOwner);

    void BeginUpdate() { ++FUpdateCount; }
    // Counts down (never below 0); at 0, Repaint asks for one SubObjectChanged.
    virtual void EndUpdate(bool Repaint);
    bool IsUpdating() const { return FUpdateCount != 0; }

    // Invalidates (while NeedInvalidate), batch or not.
    virtual void SubObjectChanged(TObject* Sender);

    // Published by descendants. Raised also while disabled or designing.
    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
    const TNotifyEvent& OnMouseExit() const { return FOnMouseExit; }
    void SetOnMouseExit(TNotifyEvent Value) { FOnMouseExit = std::move(Value); }

    void Dispatch(vcl::TMessage& Message) override;

protected:
    virtual void DoMouseEnter();
    virtual void DoMouseExit();

    bool NeedInvalidate() const { return FNeedInvalidate; }
    void SetNeedInvalidate(bool Value) { FNeedInvalidate = Value; }

private:
    bool FNeedInvalidate = true;
    std::uint16_t FUpdateCount = 0;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseExit;
};

} // namespace kiv
