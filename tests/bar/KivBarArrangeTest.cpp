// SPDX-License-Identifier: MIT
// Arrangement and scrolling: the column of sections, the window scroll bar, the scroll
// messages and hit testing.
#include "BarTestSupport.h"

#include "platform/ui/window/WindowManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace bartest {
namespace {

// Places sections of known size on a bar and checks the rectangles, scroll range and hit results
// that follow. Header and body heights are fixed, so the numbers can be worked out by hand: by
// default 10 is kept above the column and at its sides, and 15 after each section. Scroll drives
// the bar with WM_VSCROLL messages, and ScrollInfo reads back what the window's scroll bar was
// told.
class ArrangeTest : public BarTest {
protected:
    SCROLLINFO ScrollInfo(TKivExplorerBar* bar) {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        GetScrollInfo(bar->Handle(), SB_VERT, &info);
        return info;
    }
    // The request code goes in the low word and the thumb position in the high word, so a position
    // has to fit in 16 bits.
    static void Scroll(TKivExplorerBar* bar, WORD code, int pos = 0) {
        bar->Perform(WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
    }
};

TEST_F(ArrangeTest, SectionsStackWithTheDefaultSpacesAndNoScrollBarWhenTheyFit) {
    TKivExplorerBar* bar = MakeShownBar(250, 546);
    TKivExplorerBarSection* a = AddFixed(bar->Sections(), 10, 20);
    TKivExplorerBarSection* b = AddFixed(bar->Sections(), 20, 80);
    TKivExplorerBarSection* c = AddFixed(bar->Sections(), 30, 270);
    // The width is 250 less 10 on either side, the height header plus body, 10 + 20. The next top
    // is 10 + 30 + 15 = 55, and the third 55 + 100 + 15 = 170.
    EXPECT_EQ(a->SectionRect(), Bounds(10, 10, 230, 30));
    EXPECT_EQ(b->SectionRect(), Bounds(10, 55, 230, 100));
    EXPECT_EQ(c->SectionRect(), Bounds(10, 170, 230, 300));
    EXPECT_FALSE(bar->IsScrollBarVisible());
    const SCROLLINFO info = ScrollInfo(bar);
    // The range includes the space after the last section: 170 + 300 + 15 = 485, below the height
    // of 546. The line step is 546 / 10, cut to 54.
    EXPECT_EQ(info.nMax, 485);
    EXPECT_EQ(bar->ScrollSize(), 54);
    // Scrolling when all fits moves nothing.
    Scroll(bar, SB_BOTTOM);
    EXPECT_EQ(a->SectionRect().Top, 10);
    EXPECT_EQ(a->Panel()->Parent(), bar);
}

// Expanding, collapsing and scrolling keep the heights sections measured; whatever
// changes a height is measured afresh, also when the next arrangement is a collapse.
TEST_F(ArrangeTest, KeptHeightsFollowEveryChangeThatMeasuresDifferently) {
    TKivExplorerBar* bar = MakeShownBar(250, 300);
    bar->SetSmoothEffect(false);
    TKivExplorerBarSection* section = bar->Sections()->Add();
    for (int i = 0; i < 4; ++i)
        section->Items()->Add()->SetCaption("Item " + IntToStr(i));
    TKivExplorerBarSection* below = bar->Sections()->Add();
    below->Items()->Add()->SetCaption("Below");
    // Themed, the items take the theme's font: the section's own shows once the theme is off.
    section->SetParentFont(false);
    section->Font()->SetSize(20);
    Pump();
    struct TCase {
        const char* Name;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        {"theme off", [&] { bar->SetCtlXP(false); }},
        {"section font", [&] { section->Font()->SetSize(24); }},
        {"bar font",
         [&] {
             section->SetParentFont(true);
             bar->Font()->SetSize(16);
         }},
        {"header font", [&] { bar->HeaderFont()->SetSize(18); }},
        {"an item hidden", [&] { section->Items()->GetItems(0)->SetVisible(false); }},
        {"an item added", [&] { section->Items()->Add()->SetCaption("More"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = section->SectionRect().Height();
        c.Change();
        // A collapse and an expand of another section arrange without measuring.
        below->ToggleExpanded();
        below->ToggleExpanded();
        Pump();
        const int measured = section->CalcHeight(bar->Canvas());
        EXPECT_NE(measured, before);
        EXPECT_EQ(section->SectionRect().Height(), measured);
        EXPECT_EQ(below->SectionRect().Top, section->SectionRect().Bottom + bar->SectionsSpace());
    }
}

TEST_F(ArrangeTest, ATallColumnScrollsByLinesPagesAndThumb) {
    TKivExplorerBar* bar = MakeShownBar(200, 500);
    // 10 above, 975 of section, 15 after it: a column of 1000.
    TKivExplorerBarSection* s = AddFixed(bar->Sections(), 25, 950);
    ASSERT_TRUE(bar->IsScrollBarVisible());
    EXPECT_EQ(bar->ClientHeight(), 500);
    // The scroll bar takes its width out of the client area, so the section is measured against
    // ClientWidth and not against a fixed number.
    EXPECT_LT(bar->ClientWidth(), 200);
    EXPECT_EQ(s->SectionRect().Width(), bar->ClientWidth() - 20);
    SCROLLINFO info = ScrollInfo(bar);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 1000);
    EXPECT_EQ(info.nPage, 500u);
    EXPECT_EQ(bar->ScrollSize(), 50);

    struct TStep {
        WORD Code;
        int Pos;
        int Expected;
    };
    // Each step starts where the one before left the bar, so their order matters. The furthest
    // position is 1000 - 500 = 500, which stops the second step; a page up from 450 would reach
    // -50 and stops at 0. SB_ENDSCROLL and the unknown code 99 leave 321 alone.
    const TStep steps[] = {
        {SB_BOTTOM, 0, 500},
        {SB_LINEDOWN, 0, 500},
        {SB_LINEUP, 0, 450},
        {SB_PAGEUP, 0, 0},
        {SB_LINEUP, 0, 0},
        {SB_PAGEDOWN, 0, 500},
        {SB_TOP, 0, 0},
        {SB_THUMBTRACK, 123, 123},
        {SB_THUMBPOSITION, 321, 321},
        {SB_ENDSCROLL, 0, 321},
        {99, 0, 321},
    };
    for (const TStep& step : steps) {
        Scroll(bar, step.Code, step.Pos);
        EXPECT_EQ(bar->ScrollPosition(), step.Expected) << step.Code;
        EXPECT_EQ(s->SectionRect().Top, 10 - step.Expected) << step.Code;
        EXPECT_EQ(ScrollInfo(bar).nPos, step.Expected) << step.Code;
    }

    // The position outlives a change that makes everything fit, and the next column that
    // needs scrolling starts at the top.
    s->SetHeight(100);
    EXPECT_FALSE(bar->IsScrollBarVisible());
    EXPECT_EQ(s->SectionRect().Top, 10);
    EXPECT_EQ(s->SectionRect().Width(), 180);
    s->SetHeight(950);
    EXPECT_EQ(bar->ScrollPosition(), 0);
    EXPECT_EQ(s->SectionRect().Top, 10);
}

// The scroll bar shows only when the column is taller than the client area, and then it
// scrolls by exactly the part that does not fit.
TEST_F(ArrangeTest, TheScrollBarShowsOnlyForAColumnTallerThanTheBar) {
    struct TCase {
        int Excess; // column height minus the bar's client height
        bool Shown;
    };
    for (const TCase& c : {TCase{-1, false}, TCase{0, false}, TCase{1, true}, TCase{2, true}}) {
        TKivExplorerBar* bar = MakeShownBar(200, 300);
        // 10 above, the section, 15 after it.
        TKivExplorerBarSection* s = AddFixed(bar->Sections(), 20, 300 - 10 - 15 - 20 + c.Excess);
        Pump();
        EXPECT_EQ(bar->IsScrollBarVisible(), c.Shown) << c.Excess;
        EXPECT_EQ(bar->ClientWidth() < 200, c.Shown) << c.Excess;
        EXPECT_EQ(s->SectionRect().Width(), bar->ClientWidth() - 20) << c.Excess;
        Scroll(bar, SB_BOTTOM);
        EXPECT_EQ(s->SectionRect().Top, 10 - std::max(c.Excess, 0)) << c.Excess;
        FreeAndNil(bar);
    }
}

TEST_F(ArrangeTest, TheLineStepIsATenthOfTheHeightButAtLeastOne) {
    TKivExplorerBar* bar = MakeShownBar(100, 5);
    AddFixed(bar->Sections(), 10, 10);
    // 5 / 10 is 0 in integers, and a step of 0 would move nothing, so it is raised to 1. A height
    // of 99 gives 9.
    EXPECT_EQ(bar->ScrollSize(), 1);
    bar->SetHeight(99);
    EXPECT_EQ(bar->ScrollSize(), 9);
}

TEST_F(ArrangeTest, WithoutAWindowTheLayoutUsesTheBoundsAndLeavesTheScrollBar) {
    TOwnedPtr<TKivExplorerBar> bar(new TKivExplorerBar(nullptr));
    bar->SetBounds(0, 0, 150, 80);
    TKivExplorerBarSection* a = AddFixed(bar->Sections(), 10, 40);
    TKivExplorerBarSection* b = AddFixed(bar->Sections(), 10, 40);
    EXPECT_EQ(a->SectionRect(), Bounds(10, 10, 130, 50));
    EXPECT_EQ(b->SectionRect(), Bounds(10, 75, 130, 50));
    // The column needs 10 + 50 + 15 + 50 + 15 = 140 against a height of 80, yet without a window
    // there is neither a line step nor a scroll bar.
    EXPECT_EQ(bar->ScrollSize(), 0);
    EXPECT_FALSE(bar->IsScrollBarVisible());
}

TEST_F(ArrangeTest, AResizeRearranges) {
    TKivExplorerBar* bar = MakeShownBar(150, 300);
    TKivExplorerBarSection* s = AddFixed(bar->Sections(), 10, 40);
    bar->SetWidth(260);
    EXPECT_EQ(s->SectionRect().Width(), 240);
    bar->SetHeight(40);
    // The column needs 10 + 50 + 15 = 75, more than the new height of 40, so this resize also
    // brings in the scroll bar and narrows the section.
    EXPECT_TRUE(bar->IsScrollBarVisible());
    EXPECT_EQ(s->SectionRect().Width(), bar->ClientWidth() - 20);
}

TEST_F(ArrangeTest, HitTestingIncludesBordersAndSkipsGapsAndHiddenSections) {
    TKivExplorerBar* bar = MakeShownBar(200, 400);
    TKivExplorerBarSection* a = AddFixed(bar->Sections(), 10, 20);
    TKivExplorerBarSection* hidden = AddFixed(bar->Sections(), 10, 20);
    TKivExplorerBarSection* b = AddFixed(bar->Sections(), 10, 20);
    hidden->SetVisible(false);
    // a: 10..40, b right after the gap: 55..85; the hidden one takes no room.
    EXPECT_EQ(b->SectionRect(), Bounds(10, 55, 180, 30));
    // Right and bottom edges count as hits, unlike in PtInRect: a spans 10 to 190 across, so 190
    // is inside while 9 and 191 are not.
    const struct {
        int X, Y;
        TKivExplorerBarSection* Expected;
    } points[] = {
        {10, 10, a},        {190, 40, a}, {100, 41, nullptr}, {9, 20, nullptr},   {191, 20, nullptr},
        {100, 54, nullptr}, {100, 55, b}, {100, 85, b},       {100, 86, nullptr},
    };
    for (const auto& p : points)
        EXPECT_EQ(bar->GetSectionByPoint(p.X, p.Y), p.Expected) << p.X << "," << p.Y;

    // Without a gap the shared border line belongs to the upper section.
    bar->SetSectionsSpace(0);
    EXPECT_EQ(b->SectionRect().Top, 40);
    // Both rectangles contain row 40 because edges are inclusive; 41 is the first row that is b's
    // alone.
    EXPECT_EQ(bar->GetSectionByPoint(100, 40), a);
    EXPECT_EQ(bar->GetSectionByPoint(100, 41), b);
}

TEST_F(ArrangeTest, TheCapturingSectionAnswersForEveryPoint) {
    TKivExplorerBar* bar = MakeShownBar(200, 400);
    TKivExplorerBarSection* a = AddFixed(bar->Sections(), 10, 20);
    TKivExplorerBarSection* b = AddFixed(bar->Sections(), 10, 20);
    b->CaptureMouse();
    // While a section holds the mouse its rectangle is not consulted, so a point over a and one
    // far outside the bar both yield b. After the release the rectangles decide again.
    EXPECT_EQ(bar->GetSectionByPoint(15, 15), b);
    EXPECT_EQ(bar->GetSectionByPoint(-500, 5000), b);
    b->ReleaseMouse();
    EXPECT_FALSE(bar->MouseCapture());
    EXPECT_EQ(bar->GetSectionByPoint(15, 15), a);
    EXPECT_EQ(bar->GetSectionByPoint(-500, 5000), nullptr);
}

} // namespace
} // namespace bartest
