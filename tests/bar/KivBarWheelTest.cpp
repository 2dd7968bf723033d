// SPDX-License-Identifier: MIT
// The mouse wheel over the explorer bar, through the real input path: notches and smooth
// wheels, the system's lines per notch, the ends of the column, a section with its own
// scroll bar that scrolls first, the wheel reaching the bar without the focus, and the
// switch that leaves today's behaviour alone.
#include "BarTestSupport.h"

#include "platform/graphics/Clipping.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/controls/Screen.h"
#include "platform/ui/window/WindowManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace bartest {
namespace {

// Counts the paints that can reach a pixel of it (a paint whose clip misses the section
// costs nothing).
class TCountingSection : public TKivExplorerBarSection {
public:
    using TKivExplorerBarSection::TKivExplorerBarSection;
    int Paints = 0;
    void PaintSection(TKivBarPaintInfo& PaintInfo) override {
        if (RectVisible(PaintInfo.Canvas->Handle(), &PaintInfo.Rect)) ++Paints;
        TKivExplorerBarSection::PaintSection(PaintInfo);
    }
};

class WheelTest : public BarTest {
protected:
    // Ten sections of 100 pixels in a 300-pixel bar: the column is 10 + 10 x 115 = 1160
    // high, so the bar scrolls 0..860 with a line step of 30.
    void MakeColumn(bool wheel = true) {
        Bar = MakeShownBar(200, 300);
        Bar->SetSmoothEffect(false);
        Bar->SetCtlXP(false);
        Bar->SetWheelScroll(wheel);
        for (int i = 0; i < 10; ++i) {
            auto* s = new TCountingSection(Bar->Sections());
            Bar->Sections()->InsertItem(s);
            s->SetStyle(ebsOwnerDraw);
            s->SetHeaderSize(20);
            s->SetHeight(80);
            Counted.push_back(s);
        }
        Pump();
        ASSERT_TRUE(Bar->IsScrollBarVisible());
        ASSERT_EQ(Bar->ScrollSize(), 30);
    }
    int Paints() const {
        int n = 0;
        for (const TCountingSection* s : Counted)
            n += s->Paints;
        return n;
    }
    void ResetPaints() {
        for (TCountingSection* s : Counted)
            s->Paints = 0;
    }
    // An item list of 20 rows in a 60-pixel body, so that it shows its own scroll bar.
    TKivExplorerBarSection* InsertScrollingList(int index) {
        TKivExplorerBarSection* s = Bar->Sections()->Add();
        s->SetIndex(index);
        s->SetHeaderSize(20);
        s->SetHeight(60);
        for (int i = 0; i < 20; ++i)
            s->Items()->Add()->SetCaption("Row");
        Pump();
        return s;
    }

    TKivExplorerBar* Bar = nullptr;
    std::vector<TCountingSection*> Counted;
};

TEST_F(WheelTest, NotchesAndSmoothWheelsMoveTheColumnByThreeLineStepsPerNotch) {
    struct TCase {
        const char* What;
        int LinesPerNotch; // 0: the backend reports none
        std::vector<int> Deltas;
        int Expected;
    };
    const TCase cases[] = {
        {"one notch towards the user", 0, {-120}, 90},
        {"two down, one up", 0, {-120, -120, 120}, 90},
        {"the backend's lines per notch", 5, {-120}, 150},
        {"one line per notch", 1, {-120, -120}, 60},
        // 7/120 of a notch is 5.25 pixels: the quarters add up to a whole pixel.
        {"a smooth wheel's fractions", 0, {-7, -7, -7, -7}, 21},
        {"a smooth wheel back and forth", 0, {-60, 30, -30}, 45},
        {"past the bottom", 0, {-120, -120, -120, -120, -120, -120, -120, -120, -120, -120}, 860},
        {"up from the top", 0, {120}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        MakeColumn();
        Driver().SetWheelScrollLines(c.LinesPerNotch);
        MoveTo(100, 150);
        for (int delta : c.Deltas)
            Wheel(delta);
        EXPECT_EQ(Bar->ScrollPosition(), c.Expected);
        // The sections followed: the first one's top is 10 pixels below the column's top.
        EXPECT_EQ(Counted[0]->SectionRect().Top, 10 - c.Expected);
        Counted.clear();
    }
}

TEST_F(WheelTest, WithoutTheSwitchTheWheelOnlyRaisesTheBarsEvent) {
    MakeColumn(false);
    int raised = 0;
    Bar->SetOnMouseWheel(
        TMouseWheelEvent([&](TObject*, TShiftState, int delta, TPoint, bool&) { raised += delta; }));
    MoveTo(100, 150);
    Wheel(-120);
    EXPECT_EQ(raised, -120);
    EXPECT_EQ(Bar->ScrollPosition(), 0);
}

TEST_F(WheelTest, AHandledOnMouseWheelKeepsTheBarStill) {
    MakeColumn();
    Bar->SetOnMouseWheel(
        TMouseWheelEvent([](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; }));
    MoveTo(100, 150);
    Wheel(-120);
    EXPECT_EQ(Bar->ScrollPosition(), 0);
}

TEST_F(WheelTest, ATurnAtAnEndPaintsNothingAndATurnThatMovesPaintsOnce) {
    MakeColumn();
    // Beside the sections, so that no hover change adds a paint of its own.
    MoveTo(5, 150);
    ResetPaints();
    Wheel(120);
    EXPECT_EQ(Paints(), 0) << "nothing moved at the top";
    Wheel(-120);
    // The sections in the window, each once: 10..110 became -80..20, then 35..135,
    // 150..250 and 265..365.
    EXPECT_EQ(Paints(), 4);
    for (int i = 0; i < 12; ++i)
        Wheel(-120);
    ASSERT_EQ(Bar->ScrollPosition(), 860);
    ResetPaints();
    Wheel(-120);
    EXPECT_EQ(Paints(), 0) << "nothing moved at the bottom";
}

TEST_F(WheelTest, ASectionWithItsOwnScrollBarScrollsFirstAndTheBarTakesOverAtItsEnds) {
    MakeColumn();
    TKivExplorerBarSection* list = InsertScrollingList(1);
    TScrollBar* scrollBar = list->ScrollBar();
    ASSERT_TRUE(scrollBar->Visible());
    const int last = scrollBar->Max() - scrollBar->PageSize();
    ASSERT_GT(last, 30);
    // Where the pointer can be over the section: its header (the bar's window), its body
    // (the panel) and its scroll bar (a child of the panel).
    const TRect r = list->SectionRect();
    const TRect bar = scrollBar->BoundsRect();
    const TPoint panel = list->Panel()->BoundsRect().TopLeft();
    struct TPlace {
        const char* What;
        TPoint At;
    };
    const TPlace places[] = {
        {"header", {r.Left + 40, r.Top + 5}},
        {"body", {r.Left + 40, r.Bottom - 10}},
        {"scroll bar", {panel.X + bar.Left + bar.Width() / 2, panel.Y + bar.Top + bar.Height() / 2}},
    };
    for (const TPlace& place : places) {
        SCOPED_TRACE(place.What);
        scrollBar->SetPosition(0);
        MoveTo(place.At.X, place.At.Y);
        Wheel(-120);
        // Three small changes of 5 pixels.
        EXPECT_EQ(scrollBar->Position(), 15);
        EXPECT_EQ(Bar->ScrollPosition(), 0);
        Wheel(120);
        EXPECT_EQ(scrollBar->Position(), 0);
        EXPECT_EQ(Bar->ScrollPosition(), 0);
        // At its top the bar would take over, but the bar is at its top too.
        Wheel(120);
        EXPECT_EQ(Bar->ScrollPosition(), 0);
        // At its bottom the section passes the turn on to the bar.
        scrollBar->SetPosition(last);
        Pump();
        Wheel(-120);
        EXPECT_EQ(scrollBar->Position(), last);
        EXPECT_EQ(Bar->ScrollPosition(), 90);
        Bar->Perform(WM_VSCROLL, SB_TOP, 0);
        Pump();
    }
}

TEST_F(WheelTest, ASectionsOffsetClampsAtItsEnd) {
    MakeColumn();
    TKivExplorerBarSection* list = InsertScrollingList(0);
    TScrollBar* scrollBar = list->ScrollBar();
    const int last = scrollBar->Max() - scrollBar->PageSize();
    scrollBar->SetPosition(last - 4);
    Pump();
    MoveTo(list->SectionRect().Left + 40, list->SectionRect().Bottom - 10);
    Wheel(-120);
    EXPECT_EQ(scrollBar->Position(), last) << "15 pixels asked, 4 left";
    EXPECT_EQ(Bar->ScrollPosition(), 0);
    Wheel(-120);
    EXPECT_EQ(scrollBar->Position(), last);
    EXPECT_EQ(Bar->ScrollPosition(), 90) << "the bar took over";
}

TEST_F(WheelTest, TheWheelReachesTheBarUnderThePointerWhileAnotherControlHasTheFocus) {
    MakeColumn();
    auto* edit = new TEdit(Form());
    edit->SetParent(Form());
    edit->SetBounds(300, 10, 100, 24);
    Pump();
    edit->SetFocus();
    Pump();
    ASSERT_TRUE(edit->Focused());
    MoveTo(100, 150);
    Wheel(-120);
    EXPECT_EQ(Bar->ScrollPosition(), 90);
}

TEST(MouseWheelLines, TheBackendsSettingElseThree) {
    struct TCase {
        int Reported;
        int Expected;
    };
    for (const TCase c : {TCase{0, 3}, TCase{1, 1}, TCase{7, 7}, TCase{-2, 3}}) {
        THeadlessDriver& driver = InstallHeadlessBackend();
        driver.SetWheelScrollLines(c.Reported);
        EXPECT_EQ(Mouse->WheelScrollLines(), c.Expected) << c.Reported;
        ShutdownDisplayDriver();
    }
}

} // namespace
} // namespace bartest
