// SPDX-License-Identifier: MIT
#include "bar/KivBarBase.h"

namespace kiv {

VCL_CLASS_IMPL(TKivBarController) {}

TKivBarController::TKivBarController(TComponent* AOwner)
    : TKivCustomComponent(AOwner), FUpdateObjects(std::make_unique<vcl::TList>()) {}

// The clients learn of the controller's end through free notification, not from here.
TKivBarController::~TKivBarController() {
    BeginDestroy();
}

void TKivBarController::AddUpdateObject(TObject* aObject) {
    FUpdateObjects->Add(aObject);
}

void TKivBarController::RemoveUpdateObject(TObject* aObject) {
    FUpdateObjects->Remove(aObject);
}

void TKivBarController::BroadcastUpdate(std::uint16_t Code) {
    vcl::TMessage message{WM_BARUPDATE, Code, vcl::ObjectToLParam(this), 0};
    // The count is taken once; a client that unregisters while handling the message
    // shortens the list, and the loop stops at its end instead of reading past it.
    const int count = FUpdateObjects->Count();
    for (int i = 0; i < count && i < FUpdateObjects->Count(); ++i)
        static_cast<TObject*>(FUpdateObjects->Items(i))->Dispatch(message);
}

} // namespace kiv
