// SPDX-License-Identifier: MIT
// The style engine and the scrolling hook: registration, hooks following the style, and
// a hooked window's border and scroll bar drawn and operated in the style.
#include "ThemesTestSupport.h"
#include "platform/ui/controls/WinControl.h"
#include "platform/ui/styles/StyleManager.h"
#include "support/UiTestSupport.h"

#include <gtest/gtest.h>

namespace vcl::test {

// A windowed control with a sunken edge and a vertical scroll bar that logs its scrolling.
class TScrollProbe : public TWinControl {
    VCL_CLASS(TScrollProbe, TWinControl)
public:
    explicit TScrollProbe(TComponent* AOwner) : TWinControl(AOwner) {}
    struct TScroll {
        WORD Code;
        int Pos;
        bool operator==(const TScroll&) const = default;
    };
    std::vector<TScroll> Scrolls;

    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_VSCROLL) {
            Scrolls.push_back({LOWORD(Message.WParam), static_cast<SHORT>(HIWORD(Message.WParam))});
            Message.Result = 0;
            return;
        }
        TWinControl::WndProc(Message);
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TWinControl::CreateParams(Params);
        Params.Style |= WS_VSCROLL;
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
};
VCL_CLASS_IMPL(TScrollProbe) {}

inline void PrintTo(const TScrollProbe::TScroll& s, std::ostream* os) {
    *os << "{" << s.Code << ", " << s.Pos << "}";
}

class TScrollProbeChild : public TScrollProbe {
    VCL_CLASS(TScrollProbeChild, TScrollProbe)
public:
    using TScrollProbe::TScrollProbe;
};
VCL_CLASS_IMPL(TScrollProbeChild) {}

namespace {

using S = TCustomStyleServices;

const char* ScrollStyle = R"(
[Style]
Name = Scroll Test
Kind = Dark
[StyleColors]
scWindow = #303030
scBorder = #808080
[Element ScrollBar.Arrow]
Radius = 0
Normal = fill #112233, border #445566, text #AABBCC
Hot = fill #223344, border #445566, text #AABBCC
Pressed = fill #334455, border #445566, text #AABBCC
[Element ScrollBar.Track]
Normal = fill #0A0B0C
Pressed = fill #1A1B1C
[Element ScrollBar.Thumb]
Radius = 0
Normal = fill #707172, border #808182, text #909192
Pressed = fill #606162, border #808182, text #909192
)";

constexpr COLORREF ArrowNormal = RGB(0x11, 0x22, 0x33), ArrowHot = RGB(0x22, 0x33, 0x44),
                   ArrowPressed = RGB(0x33, 0x44, 0x55), Track = RGB(0x0A, 0x0B, 0x0C),
                   ThumbNormal = RGB(0x70, 0x71, 0x72), ThumbPressed = RGB(0x60, 0x61, 0x62);

class StyleHookTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        TCustomStyleEngine::RegisterStyleHook<TScrollProbe, TScrollingStyleHook>("TScrollingStyleHook");
        MakeForm(200, 150);
        Probe = MakeProbe<TScrollProbe>();
        Style = TStyleManager::LoadFromText(ScrollStyle, "scroll");
    }
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::SystemStyle());
        TStyleManager::UnRegisterStyle(Style);
        TCustomStyleEngine::UnRegisterStyleHook<TScrollProbe, TScrollingStyleHook>("TScrollingStyleHook");
        TUiTest::TearDown();
    }

    // 80 x 100 at (10, 10): the bar is x 61..77 in window coordinates, its arrows y 2..18
    // and 81..97; with 100 units and a page of 20 the thumb is y 19..30 at position 0.
    template <class T> T* MakeProbe(int left = 10) {
        auto* p = new T(Form());
        p->SetParent(Form());
        p->SetBounds(left, 10, 80, 100);
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        si.nMin = 0;
        si.nMax = 99;
        si.nPage = 20;
        si.nPos = 0;
        SetScrollInfo(p->Handle(), SB_VERT, &si, TRUE);
        Pump();
        return p;
    }

    TPoint WindowOrigin(TWinControl* c) const {
        TRect form, window;
        GetWindowRect(Form()->Handle(), &form);
        GetWindowRect(c->Handle(), &window);
        return window.TopLeft() - form.TopLeft();
    }
    // A pixel of the control's window (window coordinates).
    COLORREF At(TWinControl* c, int x, int y) {
        TPoint o = WindowOrigin(c);
        return static_cast<COLORREF>(SurfaceColor(Form()->Handle(), o.X + x, o.Y + y));
    }
    void MoveOver(TWinControl* c, int x, int y) {
        TRect window;
        GetWindowRect(c->Handle(), &window);
        MoveToScreen(TPoint{window.Left + x, window.Top + y});
    }

    TScrollProbe* Probe = nullptr;
    TCustomStyleServices* Style = nullptr;
};

TEST_F(StyleHookTest, RegistrationIsByControlClassAndInherited) {
    EXPECT_THROW(
        (TCustomStyleEngine::RegisterStyleHook<TScrollProbe, TScrollingStyleHook>("TScrollingStyleHook")),
        EStyleEngineException);
    TStyleHookClass cls = TCustomStyleEngine::FindStyleHookClass(TScrollProbe::StaticClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name, "TScrollingStyleHook");
    EXPECT_EQ(TCustomStyleEngine::FindStyleHookClass(TScrollProbeChild::StaticClass()), cls);
    EXPECT_EQ(TCustomStyleEngine::FindStyleHookClass(TWinControl::StaticClass()), nullptr);
    EXPECT_THROW(
        (TCustomStyleEngine::UnRegisterStyleHook<TWinControl, TScrollingStyleHook>("TScrollingStyleHook")),
        EStyleEngineException);
}

TEST_F(StyleHookTest, HooksComeWithACustomStyleAndGoWithIt) {
    EXPECT_EQ(TCustomStyleEngine::StyleHookOf(Probe->Handle()), nullptr);
    EXPECT_NE(At(Probe, 62, 4), ArrowNormal); // the window manager's classic arrow
    TStyleManager::SetStyle(Style);
    TStyleHook* hook = TCustomStyleEngine::StyleHookOf(Probe->Handle());
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->Control(), Probe);
    EXPECT_EQ(TCustomStyleEngine::StyleHookOf(Form()->Handle()), nullptr); // no hook class for forms
    Pump();
    EXPECT_EQ(At(Probe, 62, 4), ArrowNormal);
    TStyleManager::SetStyle("Windows");
    EXPECT_EQ(TCustomStyleEngine::StyleHookOf(Probe->Handle()), nullptr);
    Pump();
    EXPECT_NE(At(Probe, 62, 4), ArrowNormal);
    // The control's own procedure is back in place: scrolling still reaches it.
    MoveOver(Probe, 69, 90);
    Click();
    EXPECT_EQ(Probe->Scrolls, (std::vector<TScrollProbe::TScroll>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(StyleHookTest, BorderAndBarAreDrawnInTheStyleColours) {
    TStyleManager::SetStyle(Style);
    Pump();
    EXPECT_EQ(At(Probe, 0, 0), RGB(0x80, 0x80, 0x80));  // scBorder
    EXPECT_EQ(At(Probe, 1, 50), RGB(0x58, 0x58, 0x58)); // halfway to scWindow
    EXPECT_EQ(At(Probe, 61, 2), RGB(0x44, 0x55, 0x66)); // arrow border
    EXPECT_EQ(At(Probe, 62, 4), ArrowNormal);
    EXPECT_EQ(At(Probe, 69, 11), RGB(0xAA, 0xBB, 0xCC)); // the arrow glyph
    EXPECT_EQ(At(Probe, 62, 95), ArrowNormal);
    EXPECT_EQ(At(Probe, 62, 20), ThumbNormal);
    EXPECT_EQ(At(Probe, 62, 50), Track);
}

TEST_F(StyleHookTest, ArrowsScrollWithAutoRepeatAndShowTheirState) {
    TStyleManager::SetStyle(Style);
    Pump();
    MoveOver(Probe, 69, 4);
    EXPECT_EQ(At(Probe, 62, 4), ArrowHot);
    MoveOver(Probe, 69, 90);
    EXPECT_EQ(At(Probe, 62, 4), ArrowNormal);
    Press();
    EXPECT_EQ(Probe->Scrolls, (std::vector<TScrollProbe::TScroll>{{SB_LINEDOWN, 0}}));
    EXPECT_EQ(At(Probe, 62, 95), ArrowPressed);
    Advance(399);
    EXPECT_EQ(Probe->Scrolls.size(), 1u);
    Advance(1);   // the first repeat after 400 ms
    Advance(100); // then every 50 ms
    EXPECT_EQ(Probe->Scrolls.size(), 4u);
    // Off the arrow the repeat pauses and the arrow looks raised again.
    MoveOver(Probe, 69, 50);
    Advance(100);
    EXPECT_EQ(Probe->Scrolls.size(), 4u);
    EXPECT_EQ(At(Probe, 62, 95), ArrowNormal);
    Release();
    EXPECT_EQ(Probe->Scrolls.back(), (TScrollProbe::TScroll{SB_ENDSCROLL, 0}));
    Advance(200);
    EXPECT_EQ(Probe->Scrolls.size(), 5u); // nothing after the release
}

TEST_F(StyleHookTest, TrackClicksPageAndTheThumbDrags) {
    TStyleManager::SetStyle(Style);
    Pump();
    MoveOver(Probe, 69, 60);
    Click();
    EXPECT_EQ(Probe->Scrolls, (std::vector<TScrollProbe::TScroll>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    Probe->Scrolls.clear();

    MoveOver(Probe, 69, 25); // on the thumb
    Press();
    EXPECT_TRUE(Probe->Scrolls.empty());
    EXPECT_EQ(At(Probe, 62, 20), ThumbPressed);
    // 25 pixels down of the 50 the thumb can travel: position 40 of 80.
    MoveOver(Probe, 69, 50);
    EXPECT_EQ(Probe->Scrolls, (std::vector<TScrollProbe::TScroll>{{SB_THUMBTRACK, 40}}));
    EXPECT_EQ(At(Probe, 62, 45), ThumbPressed); // the thumb follows the pointer
    EXPECT_EQ(At(Probe, 62, 20), Track);
    MoveOver(Probe, 69, 500); // far below: the end of the range
    Release();
    EXPECT_EQ(Probe->Scrolls,
              (std::vector<TScrollProbe::TScroll>{
                  {SB_THUMBTRACK, 40}, {SB_THUMBTRACK, 80}, {SB_THUMBPOSITION, 80}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A window made after the switch is hooked when its frame is first painted.
TEST_F(StyleHookTest, WindowsMadeLaterAreHookedWhenFirstPainted) {
    TStyleManager::SetStyle(Style);
    auto* later = MakeProbe<TScrollProbeChild>(100);
    EXPECT_EQ(At(later, 62, 4), ArrowNormal);
    ASSERT_NE(TCustomStyleEngine::StyleHookOf(later->Handle()), nullptr);
    MoveOver(later, 69, 90);
    Click();
    EXPECT_EQ(later->Scrolls, (std::vector<TScrollProbe::TScroll>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

// PaintTo draws the frame through the hook as well.
TEST_F(StyleHookTest, PaintToDrawsTheStyledFrame) {
    TStyleManager::SetStyle(Style);
    Pump();
    TPaintBox box(80, 100);
    Probe->PaintTo(box.DC(), 0, 0);
    EXPECT_EQ(box.Pixel(0, 0), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(box.Pixel(62, 4), ArrowNormal);
}

} // namespace
} // namespace vcl::test
