// SPDX-License-Identifier: MIT
#include "core/KivControls.h"

namespace kiv {

using namespace vcl;

// Adds update batching, repainting on sub-object changes and mouse events to a windowed control.
// Dispatch lets the inherited class handle the enter and leave messages first, then calls the
// virtual methods that raise the events.
VCL_CLASS_IMPL(TKivBaseCustomControl) {}

TKivBaseCustomControl::TKivBaseCustomControl(TComponent* AOwner) : TCustomControl(AOwner) {}

void TKivBaseCustomControl::EndUpdate(bool Repaint) {
    if (FUpdateCount > 0) --FUpdateCount;
    // No single sub-object is behind this call, so overrides must accept a null Sender.
    if (FUpdateCount == 0 && Repaint) SubObjectChanged(nullptr);
}

void TKivBaseCustomControl::SubObjectChanged(TObject*) {
    if (FNeedInvalidate) Invalidate();
}

void TKivBaseCustomControl::DoMouseEnter() {
    if (FOnMouseEnter) FOnMouseEnter(this);
}

void TKivBaseCustomControl::DoMouseExit() {
    if (FOnMouseExit) FOnMouseExit(this);
}

void TKivBaseCustomControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        TCustomControl::Dispatch(Message);
        DoMouseEnter();
        return;
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(Message);
        DoMouseExit();
        return;
    default:
        TCustomControl::Dispatch(Message);
    }
}

} // namespace kiv
