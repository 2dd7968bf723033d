// SPDX-License-Identifier: MIT
// A fixture for the library's theme support and control bases on the headless backend:
// the global objects fresh for each test, the theme switches restored after it, and a log
// of the theme messages that reach watched controls (and the application's window).
#pragma once

#include "core/KivThemes.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"
#include "platform/ui/window/WindowManager.h"
#include "support/UiTestSupport.h"

#include <string>
#include <vector>

namespace kivtest {

using namespace vcl;

class KivThemeTest : public vcl::test::TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        ResetGlobals();
    }

    void TearDown() override {
        if (FAppWindow && IsWindow(FAppWindow)) SetWindowProc(FAppWindow, FAppProc);
        ResetGlobals();
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        for (const String& name : TStyleManager::StyleNames())
            if (auto* s = TStyleManager::Style(name); s && !s->IsSystemStyle())
                TStyleManager::UnRegisterStyle(s);
        TUiTest::TearDown();
    }

    static void ResetGlobals() {
        kiv::FreeKivThemeServices();
        kiv::FreeKivApplication();
        SetVisualThemesAvailable(true);
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    }

    // Logs "<name>:mode" for WM_THEMEMODECHANGED and "<name>:theme" for WM_THEMECHANGED.
    void Watch(TControl* control, const std::string& name) {
        control->SetWindowProc([this, name, old = control->WindowProc()](TMessage& m) {
            LogThemeMessage(name, m.Msg);
            old(m);
        });
    }

    void WatchAppWindow() {
        FAppWindow = Application->Handle();
        FAppProc = SetWindowProc(FAppWindow, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
            LogThemeMessage("app", m);
            return CallWindowProc(FAppProc, h, m, w, l);
        });
    }

    // A custom style, activated.
    static void ActivateCustomStyle() {
        TStyleManager::SetStyle(
            TStyleManager::LoadFromText("[Style]\nName = Kiv Test Dark\nKind = Dark\n", "test"));
    }

    std::vector<std::string> Log;

private:
    void LogThemeMessage(const std::string& name, UINT msg) {
        if (msg == kiv::WM_THEMEMODECHANGED) Log.push_back(name + ":mode");
        if (msg == WM_THEMECHANGED) Log.push_back(name + ":theme");
    }

    HWND FAppWindow = nullptr;
    WNDPROC FAppProc;
};

} // namespace kivtest
