// SPDX-License-Identifier: MIT
// The demo window on the headless backend: the program's start-up for each test, the
// window shown, and helpers that reach its controls and the bar's items through the real
// input path.
#pragma once

#include "core/KivApplication.h"
#include "core/KivThemes.h"
#include "demo/KivDemo.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"
#include "support/UiTestSupport.h"

#include <vector>

namespace demotest {

using namespace kiv;
using namespace kiv::demo;
using namespace vcl;

class DemoTest : public vcl::test::TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        Driver().SetPixelsPerInch(PixelsPerInch);
        ResetGlobals();
        InitializeDemo();
        Application->Initialize();
        if (CreateModulesAtSetUp) ShowDemo(CreateDemoModules());
        SetModalLoopHook([this](TCustomForm* form) {
            if (auto* box = TryAs<TMessageForm>(form)) Messages.push_back(box->Message());
            form->SetModalResult(mrOk);
        });
    }
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        TUiTest::TearDown();
        Form1 = nullptr;
        KivBarData = nullptr;
        ResetGlobals();
    }
    static void ResetGlobals() {
        FreeKivThemeServices();
        FreeKivApplication();
        SetVisualThemesAvailable(true);
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    }

    void ShowDemo(TForm1* window) {
        Window = window;
        Bar = Window->KivExplorerBar;
        Window->Show();
        Pump();
    }

    TKivExplorerBarSection* Section(TKivExplorerBarStorage* storage, int index) {
        return storage->Sections()->GetItems(index);
    }

    // The middle of a control, in screen coordinates.
    static TPoint CentreOf(TControl* control) {
        return control->ClientToScreen(TPoint{control->ClientWidth() / 2, control->ClientHeight() / 2});
    }
    void ClickControl(TControl* control) {
        MoveToScreen(CentreOf(control));
        Click();
    }

    // A point on an item's row (bar client coordinates), found by asking the section.
    TPoint ItemPoint(TKivExplorerBarSection* section, int index) {
        const TRect r = section->SectionRect();
        TKivExplorerBarItem* item = section->Items()->GetItems(index);
        const int x = r.Left + 30;
        int first = -1, last = -1;
        for (int y = r.Top; y < r.Bottom; ++y)
            if (section->GetItemAt(Bar->Canvas(), x, y) == item) {
                if (first < 0) first = y;
                last = y;
            }
        EXPECT_GE(first, 0) << "no row for item " << index;
        return TPoint{x, (first + last) / 2};
    }
    void MoveToItem(TKivExplorerBarSection* section, int index) {
        MoveToScreen(Bar->ClientToScreen(ItemPoint(section, index)));
    }
    // Far from the bar, over the panel's empty part.
    void MoveOffTheBar() { MoveToScreen(Window->Panel1->ClientToScreen(TPoint{500, 500})); }

    // The window surface's pixel under a point of the bar's client area.
    std::int64_t BarPixel(int X, int Y) {
        const TPoint screen = Bar->ClientToScreen(TPoint{X, Y});
        TRect window;
        GetWindowRect(Window->Handle(), &window);
        return SurfaceColor(Window->Handle(), screen.X - window.Left, screen.Y - window.Top);
    }
    int CountBarPixels(const TRect& R, TColor Color) {
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                if (BarPixel(x, y) == static_cast<std::int64_t>(Color)) ++n;
        return n;
    }
    // Pixels clearly darker than mid-grey: the ink of text in a rectangle.
    int CountInk(const TRect& R) {
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x) {
                const std::int64_t c = BarPixel(x, y);
                const int sum = static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
                if (sum < 3 * 150) ++n;
            }
        return n;
    }

    bool CreateModulesAtSetUp = true;
    int PixelsPerInch = 96; // the screen's, set before the program starts
    TForm1* Window = nullptr;
    TKivExplorerBar* Bar = nullptr;
    std::vector<String> Messages;
};

} // namespace demotest
