// SPDX-License-Identifier: MIT
// TKivBarController: the base of the non-visual components that feed explorer bars
// (section storages and theme controllers). It keeps the bars that use it and can
// send all of them WM_BARUPDATE.
#pragma once

#include "core/KivComponents.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Messages.h"

#include <cstdint>
#include <memory>

namespace kiv {

// Controller to client bars: WParam = update code, LParam = the controller.
inline constexpr std::uint32_t WM_BARUPDATE = vcl::WM_USER + 1;

// A non-visual component that feeds explorer bars: keeps its client bars and sends them
// WM_BARUPDATE.
class TKivBarController : public TKivCustomComponent {
    VCL_CLASS(TKivBarController, TKivCustomComponent)
public:
    explicit TKivBarController(TComponent* AOwner);
    ~TKivBarController() override;

    // Registration belongs to the clients; duplicates are kept, so an object added
    // twice hears every broadcast twice.
    void AddUpdateObject(TObject* aObject);
    // Removes the first registration; an unknown object is ignored.
    void RemoveUpdateObject(TObject* aObject);
    // Dispatches one WM_BARUPDATE to every registered object, in registration order.
    void BroadcastUpdate(std::uint16_t Code);

    int UpdateObjectCount() const { return FUpdateObjects->Count(); }

private:
    std::unique_ptr<vcl::TList> FUpdateObjects;
};

} // namespace kiv
