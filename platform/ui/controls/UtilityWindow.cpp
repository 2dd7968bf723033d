// SPDX-License-Identifier: MIT
#include "platform/ui/controls/UtilityWindow.h"

#include "platform/ui/controls/Application.h"

namespace vcl {

namespace {
// Creates and destroys message-only windows that hand their messages to a caller's method. They
// share one window class, registered on first use, and AllocateHWnd gives each window its own
// procedure.
constexpr const char* kUtilityClass = "TPUtilWindow";
}

HWND AllocateHWnd(TWndMethod Method) {
    if (!IsClassRegistered(kUtilityClass)) {
        WNDCLASS wc;
        wc.lpszClassName = kUtilityClass;
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); };
        RegisterClass(wc);
    }
    HWND h = CreateWindowEx(WS_EX_TOOLWINDOW, kUtilityClass, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE);
    if (h && Method) {
        // Installed after creation, so messages sent during CreateWindowEx go to the class
        // procedure. Method's Result is returned as it stands, starting from 0.
        SetWindowProc(h, [method = std::move(Method)](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            TDispatchScope dispatching;
            TMessage message{m, w, l, 0};
            try {
                method(message);
            } catch (...) {
                // The owner of the window catches what it expects; the rest is reported here.
                if (!Application) throw;
                Application->HandleException(Application);
            }
            return message.Result;
        });
    }
    return h;
}

void DeallocateHWnd(HWND Wnd) {
    if (!IsWindow(Wnd)) return;
    // Method is detached first, so that messages sent by DestroyWindow do not reach an owner being
    // destroyed.
    SetWindowProc(Wnd, nullptr);
    DestroyWindow(Wnd);
}

} // namespace vcl
