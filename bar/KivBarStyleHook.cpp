// SPDX-License-Identifier: MIT
// Registration of the bar's style hook for the life of the program.
#include "bar/KivBarStyleHook.h"

#include "bar/KivBarControl.h"
#include "platform/ui/window/WindowManager.h"

#include <cstdlib>

namespace kiv {

namespace {

constexpr const char* kHookName = "TKivExplorerBarStyleHook";

void UnregisterExplorerBarStyleHook() {
    // Nothing may escape an exit handler; a program that removed the pair itself is done.
    try {
        vcl::TCustomStyleEngine::UnRegisterStyleHook<TKivExplorerBar, TKivExplorerBarStyleHook>(kHookName);
    } catch (const vcl::Exception&) {
    }
}

} // namespace

void KivRegisterExplorerBarStyleHook() {
    static const bool registered = [] {
        vcl::TCustomStyleEngine::RegisterStyleHook<TKivExplorerBar, TKivExplorerBarStyleHook>(kHookName);
        // Unregistering looks up the hooked windows: the window manager and the control
        // map, made before the handler is installed, are destroyed after it runs.
        vcl::GetTopLevelWindows();
        vcl::FindControl(nullptr);
        std::atexit(&UnregisterExplorerBarStyleHook);
        return true;
    }();
    (void)registered;
}

} // namespace kiv
