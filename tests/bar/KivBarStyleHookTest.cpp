// SPDX-License-Identifier: MIT
// The bar's style hook: registered once for the bar's class, so that under a custom style
// the bar's own scroll bar and border come from the style and follow every arrangement,
// while the section panels keep no hook.
#include "BarTestSupport.h"

#include "platform/ui/window/WindowManager.h"

#include <gtest/gtest.h>

namespace bartest {
namespace {

constexpr const char* kScrollStyle = R"([Style]
Name = Kiv Bar Scroll
Kind = Dark
[StyleColors]
scWindow = #303030
scBorder = #808080
[Element ScrollBar.Arrow]
Radius = 0
Normal = fill #112233, border #445566, text #AABBCC
[Element ScrollBar.Track]
Normal = fill #0A0B0C
[Element ScrollBar.Thumb]
Radius = 0
Normal = fill #707172, border #808182, text #909192
)";

constexpr TColor kBorder = RGB(0x80, 0x80, 0x80);
constexpr TColor kArrow = RGB(0x11, 0x22, 0x33);
constexpr TColor kTrack = RGB(0x0A, 0x0B, 0x0C);
constexpr TColor kThumb = RGB(0x70, 0x71, 0x72);

class StyleHookTest : public BarTest {
protected:
    // A bordered bar of 120 x 100 at (10, 10) whose column is 400 high: its scroll bar is
    // x 101..117 in window coordinates, the arrows y 2..18 and 81..97.
    TKivExplorerBar* MakeScrollingBar() {
        MakeForm(300, 200);
        auto* bar = new TKivExplorerBar(Form());
        bar->SetParent(Form());
        bar->SetBorderStyle(bsSingle);
        bar->SetBounds(10, 10, 120, 100);
        AddFixed(bar->Sections(), 20, 355);
        Pump();
        return bar;
    }
    TColor At(TWinControl* c, int x, int y) {
        TRect form, window;
        GetWindowRect(Form()->Handle(), &form);
        GetWindowRect(c->Handle(), &window);
        return static_cast<TColor>(
            SurfaceColor(Form()->Handle(), window.Left - form.Left + x, window.Top - form.Top + y));
    }
    // The rows of the scroll bar's column that show the thumb's face.
    std::vector<int> ThumbRows(TWinControl* c) {
        std::vector<int> rows;
        for (int y = 19; y < 81; ++y)
            if (At(c, 109, y) == kThumb) rows.push_back(y);
        return rows;
    }
};

TEST_F(StyleHookTest, TheBarsClassHasItsHookRegisteredOnce) {
    TStyleHookClass cls = TCustomStyleEngine::FindStyleHookClass(TKivExplorerBar::StaticClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name, "TKivExplorerBarStyleHook");
    // The pair is in the registry: registering it again is refused ...
    EXPECT_THROW((TCustomStyleEngine::RegisterStyleHook<TKivExplorerBar, TKivExplorerBarStyleHook>(
                     "TKivExplorerBarStyleHook")),
                 EStyleEngineException);
    // ... and asking the unit again adds nothing.
    EXPECT_NO_THROW(KivRegisterExplorerBarStyleHook());
    EXPECT_EQ(TCustomStyleEngine::FindStyleHookClass(TKivExplorerBar::StaticClass()), cls);
    EXPECT_EQ(TCustomStyleEngine::FindStyleHookClass(TKivExplorerBarPanel::StaticClass()), nullptr);
}

TEST_F(StyleHookTest, UnderACustomStyleTheBarsScrollBarAndBorderComeFromTheStyle) {
    TKivExplorerBar* bar = MakeScrollingBar();
    ASSERT_TRUE(bar->IsScrollBarVisible());
    TKivExplorerBarSection* section = bar->Sections()->Section(0);
    EXPECT_EQ(TCustomStyleEngine::StyleHookOf(bar->Handle()), nullptr);
    // The window manager's own frame first, so that the pixels below can tell.
    EXPECT_NE(At(bar, 0, 0), kBorder);
    EXPECT_NE(At(bar, 102, 4), kArrow);
    EXPECT_NE(At(bar, 102, 50), kTrack);

    TStyleManager::SetStyle(TStyleManager::LoadFromText(kScrollStyle, "scroll"));
    Pump();
    TStyleHook* hook = TCustomStyleEngine::StyleHookOf(bar->Handle());
    ASSERT_NE(hook, nullptr);
    EXPECT_NE(dynamic_cast<TKivExplorerBarStyleHook*>(hook), nullptr);
    EXPECT_EQ(hook->Control(), bar);
    EXPECT_EQ(TCustomStyleEngine::StyleHookOf(section->Panel()->Handle()), nullptr);

    EXPECT_EQ(At(bar, 0, 0), kBorder);
    EXPECT_EQ(At(bar, 119, 99), kBorder);
    EXPECT_EQ(At(bar, 101, 2), RGB(0x44, 0x55, 0x66)); // the arrow's border
    EXPECT_EQ(At(bar, 102, 4), kArrow);
    EXPECT_EQ(At(bar, 102, 95), kArrow);
    EXPECT_EQ(At(bar, 102, 75), kTrack);
    // A page of 100 in a column of 400: the thumb spans a quarter of the track, at its top.
    const std::vector<int> top = ThumbRows(bar);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), 20);

    // Scrolling arranges the bar, and the frame follows the new position.
    bar->Perform(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    Pump();
    const std::vector<int> bottom = ThumbRows(bar);
    ASSERT_EQ(bottom.size(), top.size());
    EXPECT_EQ(bottom.back(), 79);
    EXPECT_EQ(At(bar, 102, 25), kTrack);

    // The system style gives the frame back to the window manager.
    TStyleManager::SetStyle(TStyleManager::SystemStyle());
    Pump();
    EXPECT_EQ(TCustomStyleEngine::StyleHookOf(bar->Handle()), nullptr);
    EXPECT_NE(At(bar, 102, 4), kArrow);
}

} // namespace
} // namespace bartest
