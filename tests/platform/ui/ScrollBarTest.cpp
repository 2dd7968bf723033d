// SPDX-License-Identifier: MIT
// Window scroll bars: values and their clamping, showing and hiding with the client
// area, and the mouse on the bar (arrows with auto-repeat, shaft, thumb).
#include "WmFixture.h"

#include "platform/graphics/MulDiv.h"

namespace vcl::test {
namespace {

// Gives each test a fresh popup, Top, and a child, Bar, whose vertical scroll bar takes the
// rightmost 17 px. Tests set values with Set, move and press the mouse, then compare the stored
// values from Info with the WM_VSCROLL codes collected by ScrollCodes. No test answers a
// notification by moving the position, so it changes only through explicit calls.
class ScrollBarTest : public TWmTest {
protected:
    HWND Top = nullptr;
    HWND Bar = nullptr; // 100 x 200, WS_VSCROLL

    void SetUp() override {
        TWmTest::SetUp();
        Top = MakeTop(Bounds(100, 100, 300, 300), 0xFFFFFF, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        Bar = MakeChild(Top, Bounds(10, 10, 100, 200), 0x00FF00,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL);
        // Mouse points in the tests are therefore written as Bar's offset inside Top, 10, plus a
        // point within Bar.
        SetOrigin(Top);
        Pump();
    }

    SCROLLINFO Info() const {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        GetScrollInfo(Bar, SB_VERT, &si);
        return si;
    }
    // Replaces range, page and position in one call; extra adds flags such as SIF_DISABLENOSCROLL.
    // Depending on the values this can also hide or show the bar, which resizes the client area
    // and sends WM_SIZE.
    void Set(int minPos, int maxPos, UINT page, int pos, UINT extra = 0) {
        SCROLLINFO si;
        si.fMask = SIF_ALL | extra;
        si.nMin = minPos;
        si.nMax = maxPos;
        si.nPage = page;
        si.nPos = pos;
        SetScrollInfo(Bar, SB_VERT, &si, TRUE);
    }
    // Lists the codes in the order they were logged since the last ClearLog. The position in the
    // high word is dropped, so tests that need it read the log entry themselves.
    std::vector<WORD> ScrollCodes() const {
        std::vector<WORD> codes;
        for (const auto& e : Log)
            if (e.Hwnd == Bar && e.Msg == WM_VSCROLL) codes.push_back(LOWORD(e.W));
        return codes;
    }
    int ClientWidth() const {
        TRect r;
        GetClientRect(Bar, &r);
        return r.Width();
    }
};

TEST_F(ScrollBarTest, StartsShownWithTheStandardRange) {
    SCROLLINFO si = Info();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 100);
    EXPECT_EQ(si.nPage, 0u);
    EXPECT_EQ(si.nPos, 0);
    // The bar is carved out of the window's own width, which leaves 100 - 17 = 83 for the client
    // area.
    EXPECT_EQ(ClientWidth(), 100 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
}

TEST_F(ScrollBarTest, SetScrollInfoClampsPageAndPosition) {
    struct Case {
        int Min, Max;
        UINT Page;
        int Pos;
        UINT WantPage;
        int WantPos;
    } cases[] = {
        {0, 99, 10, 95, 10, 90},                          // pos up to max - (page - 1)
        {0, 99, 10, -5, 10, 0},   {0, 99, 0, 120, 0, 99}, // page 0: up to max
        {0, 99, 150, 10, 100, 0},                         // page clamps to the range
        {10, 20, 1, 30, 1, 20},
    };
    for (const Case& c : cases) {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        si.nMin = c.Min;
        si.nMax = c.Max;
        si.nPage = c.Page;
        si.nPos = c.Pos;
        // The return value is the position after clamping, not the one asked for.
        int returned = SetScrollInfo(Bar, SB_VERT, &si, FALSE);
        SCROLLINFO got = Info();
        EXPECT_EQ(got.nPage, c.WantPage) << c.Max << "/" << c.Page << "/" << c.Pos;
        EXPECT_EQ(got.nPos, c.WantPos) << c.Max << "/" << c.Page << "/" << c.Pos;
        EXPECT_EQ(returned, c.WantPos);
    }
}

TEST_F(ScrollBarTest, HidesWhenThePageCoversTheRangeAndTheClientGrows) {
    ClearLog();
    // The bar is already showing and is still needed, so the client area keeps its size and no
    // WM_SIZE may arrive.
    Set(0, 1000, 500, 0);
    EXPECT_NE(GetWindowLong(Bar, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(Count(Bar, WM_SIZE), 0);

    // The range 0..485 holds 486 units and the page is 546, so there is nothing to scroll. Losing
    // the style bit gives the 17 px back to the client, and the one WM_SIZE carries the new width,
    // 100, in its low word.
    Set(0, 485, 546, 0); // everything fits
    EXPECT_EQ(GetWindowLong(Bar, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(ClientWidth(), 100);
    ASSERT_EQ(Count(Bar, WM_SIZE), 1);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(Last(Bar, WM_SIZE)->L)), 100);

    // Setting values that need scrolling brings the bar back without a call to ShowScrollBar.
    // Position 600 is clamped to 1000 - 499 = 501.
    Set(0, 1000, 500, 600); // needed again
    EXPECT_NE(GetWindowLong(Bar, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(ClientWidth(), 83);
    EXPECT_EQ(Count(Bar, WM_SIZE), 2);
    EXPECT_EQ(Info().nPos, 501);
}

TEST_F(ScrollBarTest, AnEmptyRangeHidesTheBar) {
    Set(5, 5, 0, 5);
    EXPECT_EQ(GetWindowLong(Bar, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(ScrollBarTest, DisableNoScrollKeepsTheBarDisabled) {
    // A page of 20 over 11 units would hide the bar; with this flag it stays visible and is greyed
    // instead. rgstate[0] describes the bar as a whole, and it clears again once the range exceeds
    // the page.
    Set(0, 10, 20, 0, SIF_DISABLENOSCROLL);
    EXPECT_NE(GetWindowLong(Bar, GWL_STYLE) & WS_VSCROLL, 0);
    SCROLLBARINFO sbi;
    GetScrollBarInfo(Bar, OBJID_VSCROLL, &sbi);
    EXPECT_EQ(sbi.rgstate[0], STATE_SYSTEM_UNAVAILABLE);
    Set(0, 100, 20, 0, SIF_DISABLENOSCROLL);
    GetScrollBarInfo(Bar, OBJID_VSCROLL, &sbi);
    EXPECT_EQ(sbi.rgstate[0], 0u);
}

TEST_F(ScrollBarTest, ShowScrollBarKeepsTheValues) {
    Set(0, 300, 50, 40);
    ClearLog();
    // Hiding the bar this way touches only its visibility: range and position must survive, while
    // the client area is resized just as when the values hide it.
    ShowScrollBar(Bar, SB_VERT, FALSE);
    EXPECT_EQ(ClientWidth(), 100);
    EXPECT_EQ(Count(Bar, WM_SIZE), 1);
    EXPECT_EQ(Info().nMax, 300);
    EXPECT_EQ(Info().nPos, 40);
    ShowScrollBar(Bar, SB_VERT, TRUE);
    EXPECT_EQ(ClientWidth(), 83);
}

TEST_F(ScrollBarTest, TheBarIsNonClientAndHitTestsAsSuch) {
    ClearLog();
    // x = 90 inside Bar lies past the 83 px client area, so the move arrives as a non-client
    // message whose wParam is the hit-test code; x = 50 is client area again.
    MoveTo(10 + 90, 10 + 50); // over the bar
    EXPECT_EQ(Count(Bar, WM_MOUSEMOVE), 0);
    ASSERT_EQ(Count(Bar, WM_NCMOUSEMOVE), 1);
    EXPECT_EQ(Last(Bar, WM_NCMOUSEMOVE)->W, static_cast<WPARAM>(HTVSCROLL));
    MoveTo(10 + 50, 10 + 50);
    EXPECT_EQ(Count(Bar, WM_MOUSEMOVE), 1);
}

TEST_F(ScrollBarTest, ArrowPressScrollsAndRepeatsWhileHeld) {
    Set(0, 1000, 100, 0);
    ClearLog();
    // Inside Bar, x = 91 is within the 17 px strip that starts at 83, and y = 195 is within the
    // arrow that starts at 183.
    MoveTo(10 + 91, 10 + 200 - 5); // the down arrow
    Press();
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{SB_LINEDOWN}));
    Advance(399);
    EXPECT_EQ(ScrollCodes().size(), 1u);
    Advance(1);   // first repeat after 400 ms
    Advance(100); // then every 50 ms
    // By now 500 ms have passed since the press: one code for the press itself and repeats at 400,
    // 450 and 500 ms.
    EXPECT_EQ(ScrollCodes().size(), 4u);
    Release();
    std::vector<WORD> codes = ScrollCodes();
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    Advance(500);
    EXPECT_EQ(ScrollCodes().size(), codes.size()); // no repeat after the release
    EXPECT_EQ(Count(Bar, WM_LBUTTONDOWN), 0);      // the client saw nothing of it
    EXPECT_EQ(Count(Bar, WM_LBUTTONUP), 0);
}

TEST_F(ScrollBarTest, RepeatStopsWhileThePointerIsOffThePart) {
    Set(0, 1000, 100, 0);
    ClearLog();
    MoveTo(10 + 91, 10 + 5); // the up arrow
    Press();
    // The bar keeps the mouse while the button is down, so the client area sees no WM_MOUSEMOVE
    // although the pointer is over it. The scroll still has to be closed with SB_ENDSCROLL on
    // release.
    MoveTo(10 + 50, 10 + 50); // off the bar
    EXPECT_EQ(Count(Bar, WM_MOUSEMOVE), 0);
    Advance(1000);
    EXPECT_EQ(ScrollCodes().size(), 1u);
    Release();
    EXPECT_EQ(ScrollCodes().back(), SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, ShaftClicksPageAndThumbDragTracks) {
    Set(0, 999, 100, 0); // 1000 units, page 100: thumb 10% of the track
    SCROLLBARINFO sbi;
    GetScrollBarInfo(Bar, OBJID_VSCROLL, &sbi);
    int trackStart = sbi.dxyLineButton;            // 17
    int trackLength = 200 - 2 * sbi.dxyLineButton; // 166
    EXPECT_EQ(sbi.xyThumbTop, trackStart);
    EXPECT_EQ(sbi.xyThumbBottom - sbi.xyThumbTop, 17); // MulDiv(166, 100, 1000)

    ClearLog();
    // The thumb covers 17..33 and the far arrow starts at 183, so y = 150 hits the shaft below the
    // thumb. Nobody acts on SB_PAGEDOWN, so the thumb is still at the top for the drag that
    // follows.
    MoveTo(10 + 91, 10 + 150);
    Click();
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{SB_PAGEDOWN, SB_ENDSCROLL}));

    // Drag the thumb by half the free track: the position follows.
    ClearLog();
    MoveTo(10 + 91, 10 + trackStart + 5);
    Press();
    // The free track is 166 - 17 = 149 px and stands for positions 0..900, as the last page starts
    // at 999 - 99. Half of it is 74 px, which maps to 74 * 900 / 149, rounded to 447.
    int freeTrack = trackLength - 17;
    MoveTo(10 + 91, 10 + trackStart + 5 + freeTrack / 2);
    Release();
    std::vector<WORD> codes = ScrollCodes();
    // One move gives one SB_THUMBTRACK; the release then reports the final position before it ends
    // the scroll.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0], SB_THUMBTRACK);
    EXPECT_EQ(codes[1], SB_THUMBPOSITION);
    EXPECT_EQ(codes[2], SB_ENDSCROLL);
    int pos = static_cast<SHORT>(HIWORD(Log[0].W));
    for (const auto& e : Log)
        if (e.Msg == WM_VSCROLL && LOWORD(e.W) == SB_THUMBPOSITION) pos = static_cast<SHORT>(HIWORD(e.W));
    EXPECT_EQ(pos, MulDiv(freeTrack / 2, 900, freeTrack));
    // The bar does not move its thumb itself: the owner sets the position.
    EXPECT_EQ(Info().nPos, 0);
}

TEST_F(ScrollBarTest, DisabledArrowsTakeNoPresses) {
    Set(0, 1000, 100, 0);
    EXPECT_TRUE(EnableScrollBar(Bar, SB_VERT, ESB_DISABLE_UP));
    // The result tells whether the arrow state changed, so repeating the same call returns FALSE.
    EXPECT_FALSE(EnableScrollBar(Bar, SB_VERT, ESB_DISABLE_UP)); // no change
    ClearLog();
    MoveTo(10 + 91, 10 + 5);
    Click();
    EXPECT_TRUE(ScrollCodes().empty());
    MoveTo(10 + 91, 10 + 195);
    Click();
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
    SetScrollPos(Bar, SB_VERT, 300, TRUE);
    EXPECT_EQ(GetScrollPos(Bar, SB_VERT), 300);
    int minPos = -1, maxPos = -1;
    SetScrollRange(Bar, SB_VERT, 0, 200, TRUE);
    GetScrollRange(Bar, SB_VERT, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, 200);
    // The page of 100 from the first Set is still in force: 200 - 99 = 101, so position 300 no
    // longer fits.
    EXPECT_EQ(GetScrollPos(Bar, SB_VERT), 101); // clamped to the new range less the page
}

TEST_F(ScrollBarTest, TrackPosIsLiveWhileDragging) {
    Set(0, 999, 100, 0);
    int seen = -1;
    // The track position is read inside the notification, while the drag is still running, because
    // that is when an owner would ask for it.
    Handlers[Bar] = [&](UINT m, WPARAM w, LPARAM, LRESULT&) {
        if (m == WM_VSCROLL && LOWORD(w) == SB_THUMBTRACK) {
            SCROLLINFO si;
            si.fMask = SIF_TRACKPOS;
            GetScrollInfo(Bar, SB_VERT, &si);
            seen = si.nTrackPos;
        }
        return false;
    };
    MoveTo(10 + 91, 10 + 20);
    Press();
    MoveTo(10 + 91, 10 + 60);
    EXPECT_GT(seen, 0);
    // This has to come before Release, while the last WM_VSCROLL is still the SB_THUMBTRACK one.
    // Its high word and nTrackPos must tell the same position.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(Last(Bar, WM_VSCROLL)->W)), seen);
    Release();
}

} // namespace
} // namespace vcl::test
