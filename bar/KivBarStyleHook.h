// SPDX-License-Identifier: MIT
// The style hook of the explorer bar: under a custom visual style the bar's window scroll
// bar and border are drawn and operated in the style, as for the platform's scrolling
// windows. Section panels and their scroll bars get no hook.
#pragma once

#include "platform/ui/styles/StyleManager.h"

namespace kiv {

class TKivExplorerBarStyleHook : public vcl::TScrollingStyleHook {
public:
    using vcl::TScrollingStyleHook::TScrollingStyleHook;
};

// Registers the hook for TKivExplorerBar with the style engine the first time it runs, and
// removes the registration when the program ends.
void KivRegisterExplorerBarStyleHook();

namespace detail {
// Start-up: a program that includes the bar's unit has the hook before its first window.
inline const bool KivExplorerBarStyleHookRegistered = (KivRegisterExplorerBarStyleHook(), true);
} // namespace detail

} // namespace kiv
