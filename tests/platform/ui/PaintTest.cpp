// SPDX-License-Identifier: MIT
// Update regions, the paint cycle, BeginPaint's clip, clipping of siblings and children,
// RedrawWindow, and the client edge.
#include "WmFixture.h"

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"

#include <functional>

namespace vcl::test {
namespace {

// Checks which windows repaint after a change, in which order, and which pixels they may touch.
// Most tests create windows, call Pump to get the creation paints out of the way, clear the log,
// make one change and pump again. The results are then read from the recorded paints, the message
// log and the pixels of the top window's surface. FillColor holds the colour a window paints
// itself with, so changing it after the first paint shows which pixels were really drawn again.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
// A COLORREF keeps red in its lowest byte and blue in its third, the reverse of the usual RRGGBB
// notation.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;

class PaintTest : public TWmTest {};

TEST_F(PaintTest, ManyInvalidationsCostOnePaintOfTheirUnion) {
    HWND w = MakeTop(Bounds(100, 100, 200, 100));
    Pump();
    ClearLog();
    for (int i = 0; i < 50; ++i) {
        // The left edge runs from 10 to 59, so the union ends at 59 + 5 = 64. The height is 5, 6
        // or 7, so its bottom is 20 + 7 = 27.
        TRect r = Bounds(10 + i, 20, 5, 5 + i % 3);
        InvalidateRect(w, &r, FALSE);
    }
    Pump();
    ASSERT_EQ(PaintCount(w), 1);
    EXPECT_EQ(Paints[0].PaintRect, (TRect{10, 20, 64, 27}));
    // No call asked for an erase, and joining regions does not add one.
    EXPECT_FALSE(Paints[0].Erase);
}

// The queue hands out WM_PAINT in tree order (parents first, siblings bottom to top), also
// after the z-order, the visibility and the parent of waiting windows changed.
TEST_F(PaintTest, PaintsFollowTheTreeAfterReorderingHidingAndReparenting) {
    HWND top = MakeTop(Bounds(0, 0, 200, 100), kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    std::vector<HWND> kids;
    for (int i = 0; i < 6; ++i)
        kids.push_back(MakeChild(top, Bounds(i * 30, 0, 25, 25), kGreen));
    HWND grandchild = MakeChild(kids[1], Bounds(2, 2, 10, 10), kBlue);
    HWND other = MakeTop(Bounds(300, 0, 50, 50));
    Pump();
    ClearLog();
    // The cases build on each other: each Change acts on the tree that the previous cases left, so
    // their order matters. Order lists every paint expected in that round, not just those of the
    // windows that moved.
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        std::vector<HWND> Order;
    };
    const std::vector<TCase> cases = {
        {"as created", [] {}, {kids[0], kids[1], grandchild, kids[2], kids[3], kids[4], kids[5], other}},
        {"a child sent to the bottom",
         [&] { SetWindowPos(kids[4], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW); },
         {kids[4], kids[0], kids[1], grandchild, kids[2], kids[3], kids[5], other}},
        {"a child put below another",
         [&] { SetWindowPos(kids[5], kids[0], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW); },
         {kids[4], kids[5], kids[0], kids[1], grandchild, kids[2], kids[3], other}},
        {"a parent hidden leaves its waiting child out",
         [&] {
             // The child keeps its own visible style, but a window below a hidden parent is not
             // visible, so neither of them paints although both are invalidated below.
             SetWindowPos(kids[1], nullptr, 0, 0, 0, 0,
                          SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
         },
         {kids[4], kids[5], kids[0], kids[2], kids[3], other}},
        // The old parent repaints where the child was.
        {"a waiting child moved to another parent",
         [&] { SetParent(kids[3], other); },
         {top, kids[4], kids[5], kids[0], kids[2], other, kids[3]}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        // RDW_NOCHILDREN marks each window on its own, so the order comes from the tree and not
        // from how the invalidation spread. The top window is not in the list; it paints only when
        // a change itself exposes part of it, as the last case does.
        for (HWND h : {kids[0], kids[1], kids[2], kids[3], kids[4], kids[5], grandchild, other})
            RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        Pump();
        std::vector<HWND> painted;
        for (const auto& p : Paints)
            painted.push_back(p.Hwnd);
        EXPECT_EQ(painted, c.Order);
        // Empties the recorded paints too; otherwise the next case would compare its order against
        // the paints of this one.
        ClearLog();
    }
    // Shown again, the hidden window and its child paint.
    ShowWindow(kids[1], SW_SHOWNA);
    Pump();
    EXPECT_EQ(PaintCount(kids[1]), 1);
    EXPECT_EQ(PaintCount(grandchild), 1);
}

TEST_F(PaintTest, BeginPaintClipsToTheUpdateRegion) {
    HWND w = MakeTop(Bounds(0, 0, 40, 30), kWhite);
    Pump();
    // Set after the white creation paint, so a red pixel can only come from the paint below.
    FillColor[w] = kRed;
    TRect a{5, 5, 10, 10};
    TRect b{20, 15, 25, 20};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    Pump();
    ASSERT_EQ(PaintCount(w), 2); // the creation paint and this one
    // The box around both rectangles, which is larger than the region itself: it also covers
    // pixels that neither of them contains.
    EXPECT_EQ(Paints.back().ClipBox, (TRect{5, 5, 25, 20}));
    // The handler filled everything; only the two rectangles changed.
    EXPECT_EQ(SurfaceColor(w, 5, 5), kRed);
    EXPECT_EQ(SurfaceColor(w, 9, 9), kRed);
    // Right and bottom edges are exclusive: the rectangle ending at 10 covers 9 but not 10.
    EXPECT_EQ(SurfaceColor(w, 10, 10), kWhite);
    EXPECT_EQ(SurfaceColor(w, 15, 12), kWhite); // inside the box, outside the region
    EXPECT_EQ(SurfaceColor(w, 24, 19), kRed);
    EXPECT_EQ(SurfaceColor(w, 25, 19), kWhite);
    // What was painted reached the driver.
    EXPECT_EQ(ScreenColor(w, 24, 19), kRed);
}

TEST_F(PaintTest, EraseIsSentFromBeginPaintWhenAnyPartAskedForIt) {
    HWND w = MakeTop(Bounds(0, 0, 40, 30));
    Pump();
    ClearLog();
    TRect a{0, 0, 5, 5};
    TRect b{10, 10, 15, 15};
    InvalidateRect(w, &a, FALSE);
    // One request is enough: the erase flag belongs to the whole update region, not to the
    // rectangle that asked for it.
    InvalidateRect(w, &b, TRUE);
    Pump();
    // WM_PAINT comes first because the erase is sent from within its handling, when BeginPaint is
    // called.
    EXPECT_EQ(MessagesOf(w, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    ASSERT_EQ(Paints.size(), 1u);
    EXPECT_TRUE(Paints[0].Erase); // the class has no background brush, so nothing erased it
}

TEST_F(PaintTest, ValidatingRemovesFromTheUpdateRegion) {
    HWND w = MakeTop(Bounds(0, 0, 40, 30));
    Pump();
    ClearLog();
    InvalidateRect(w, nullptr, FALSE);
    TRect left{0, 0, 20, 30};
    ValidateRect(w, &left);
    TRect update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    // The full client area, 40 by 30, without its left 20 columns.
    EXPECT_EQ(update, (TRect{20, 0, 40, 30}));
    ValidateRect(w, nullptr);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    Pump();
    EXPECT_EQ(PaintCount(w), 0);
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndClipChildrenLeavesThemOut) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(top, Bounds(10, 10, 20, 20), kGreen);
    Pump();
    ClearLog();
    FillColor[top] = kRed;
    InvalidateRect(top, nullptr, FALSE);
    Pump();
    // With WS_CLIPCHILDREN the child is neither invalidated nor painted over.
    EXPECT_EQ(PaintCount(top), 1);
    EXPECT_EQ(PaintCount(child), 0);
    // This point lies inside the child, which covers 10 to 29 both ways. Had the parent's fill
    // reached it, it would be red, since the child does not paint again.
    EXPECT_EQ(SurfaceColor(top, 15, 15), kGreen);
    EXPECT_EQ(SurfaceColor(top, 5, 5), kRed);
}

TEST_F(PaintTest, WithoutClipChildrenTheChildrenAreInvalidatedAndPaintAfterTheParent) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite);
    HWND child = MakeChild(top, Bounds(10, 10, 20, 20), kGreen);
    HWND grandChild = MakeChild(child, Bounds(2, 2, 5, 5), kBlue);
    Pump();
    ClearLog();
    FillColor[top] = kRed;
    InvalidateRect(top, nullptr, FALSE);
    Pump();
    ASSERT_EQ(Paints.size(), 3u);
    EXPECT_EQ(Paints[0].Hwnd, top);
    EXPECT_EQ(Paints[1].Hwnd, child);
    EXPECT_EQ(Paints[2].Hwnd, grandChild);
    // The parent fills everything red first, so the child's green and the grandchild's blue
    // survive only if they paint later. The grandchild starts at 10 + 2 = 12 in the top window's
    // coordinates, and (25, 25) is past its end at 17 but still within the child.
    EXPECT_EQ(SurfaceColor(top, 25, 25), kGreen);
    EXPECT_EQ(SurfaceColor(top, 12, 12), kBlue);
    EXPECT_EQ(SurfaceColor(top, 5, 5), kRed);
}

TEST_F(PaintTest, ClipSiblingsKeepsAChildOffTheSiblingAboveIt) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    // Children created later lie above earlier ones. This one covers columns 0 to 29 and the next
    // 20 to 49, so (25, 10) belongs to both and (19, 10) to this one alone.
    HWND lower = MakeChild(top, Bounds(0, 0, 30, 30), kRed);
    HWND upper = MakeChild(top, Bounds(20, 0, 30, 30), kGreen);
    HWND loose = MakeChild(top, Bounds(0, 32, 30, 8), kBlue, WS_CHILD | WS_VISIBLE); // no WS_CLIPSIBLINGS
    HWND above = MakeChild(top, Bounds(20, 30, 30, 10), kGreen);
    Pump();
    EXPECT_EQ(SurfaceColor(top, 25, 10), kGreen);
    // Only the two lower windows are invalidated. The ones above do not paint afterwards, so they
    // cannot cover up a fill that went too far.
    InvalidateRect(lower, nullptr, FALSE);
    InvalidateRect(loose, nullptr, FALSE);
    Pump();
    EXPECT_EQ(SurfaceColor(top, 25, 10), kGreen); // lower clips its upper sibling out
    EXPECT_EQ(SurfaceColor(top, 19, 10), kRed);
    EXPECT_EQ(SurfaceColor(top, 25, 35), kBlue); // loose paints over the sibling above it
    (void)upper;
    (void)above;
}

TEST_F(PaintTest, ChildrenAreClippedToTheirParentsClientArea) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND parent = MakeChild(top, Bounds(10, 10, 20, 20), kRed,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    MakeChild(parent, Bounds(15, 15, 30, 30), kGreen); // reaches out of its parent
    Pump();
    // The inner child starts at 10 + 15 = 25 and would reach 55, but its parent ends at 30. So
    // (29, 29) is its last visible pixel, (30, 30) still shows the top window and (24, 24) the
    // parent.
    EXPECT_EQ(SurfaceColor(top, 29, 29), kGreen);
    EXPECT_EQ(SurfaceColor(top, 30, 30), kWhite);
    EXPECT_EQ(SurfaceColor(top, 24, 24), kRed);
}

TEST_F(PaintTest, RedrawWindowChildFlags) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(top, Bounds(10, 10, 20, 20), kGreen);
    Pump();
    struct Case {
        UINT Flags;
        int ChildPaints;
    } cases[] = {
        {RDW_INVALIDATE, 0}, // WS_CLIPCHILDREN stops the default rule
        {RDW_INVALIDATE | RDW_ALLCHILDREN, 1},
        {RDW_INVALIDATE | RDW_NOCHILDREN, 0},
    };
    for (const Case& c : cases) {
        ClearLog();
        // No rectangle and no region means the whole client area, which includes the part under
        // the child.
        RedrawWindow(top, nullptr, nullptr, c.Flags);
        Pump();
        EXPECT_EQ(PaintCount(top), 1) << c.Flags;
        EXPECT_EQ(PaintCount(child), c.ChildPaints) << c.Flags;
    }
}

TEST_F(PaintTest, UpdateNowPaintsBeforeReturningAndUpdateWindowOnlyWhenNeeded) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite);
    HWND child = MakeChild(top, Bounds(10, 10, 20, 20), kGreen);
    Pump();
    ClearLog();
    // Nothing is pumped before the counts are checked, so both paints must have happened inside
    // this call.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(PaintCount(top), 1);
    EXPECT_EQ(PaintCount(child), 1);
    ClearLog();
    UpdateWindow(top);
    // With an empty update region UpdateWindow sends nothing at all, not just no WM_PAINT.
    EXPECT_TRUE(Log.empty());
    // The top window lacks WS_CLIPCHILDREN, so this invalidates the child as well.
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    EXPECT_EQ(PaintCount(top), 1);
    EXPECT_EQ(PaintCount(child), 0); // the child waits for the paint cycle
    Pump();
    EXPECT_EQ(PaintCount(child), 1);
}

TEST_F(PaintTest, EraseNowErasesAtOnceAndLeavesThePaintForLater) {
    HWND w = MakeTop(Bounds(0, 0, 40, 30));
    Pump();
    ClearLog();
    // Answering 1 says that the background has been erased, which clears the pending erase.
    // Returning false leaves other messages, WM_PAINT among them, to their usual handling.
    Handlers[w] = [](UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_ERASEBKGND) return false;
        r = 1;
        return true;
    };
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_EQ(MessagesOf(w, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND}));
    Pump();
    EXPECT_EQ(MessagesOf(w, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    ASSERT_EQ(Paints.size(), 1u);
    EXPECT_FALSE(Paints[0].Erase); // erased already
}

TEST_F(PaintTest, RedrawFrameSendsNcPaint) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite);
    // WS_BORDER gives the child a frame outside its client area, so there is something for
    // WM_NCPAINT to draw.
    HWND child = MakeChild(top, Bounds(10, 10, 30, 20), kGreen, WS_CHILD | WS_VISIBLE | WS_BORDER);
    Pump();
    ClearLog();
    // Without RDW_FRAME only the client area is invalidated, and the frame is left alone.
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE);
    Pump();
    EXPECT_EQ(Count(child, WM_NCPAINT), 0);
    ClearLog();
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    Pump();
    EXPECT_EQ(Count(child, WM_NCPAINT), 1);
    EXPECT_EQ(PaintCount(child), 1);
    ClearLog();
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    // RDW_VALIDATE takes back the pending paint and its erase, RDW_NOFRAME the pending frame. The
    // log stays empty only if all three are gone.
    RedrawWindow(child, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME);
    Pump();
    EXPECT_TRUE(Log.empty());
}

TEST_F(PaintTest, ClientEdgeIsASunkenTwoPixelFrame) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(top, Bounds(10, 10, 30, 20), kGreen, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
    Pump();
    TRect client;
    GetClientRect(child, &client);
    // Two pixels go on each side: 30 - 4 = 26 and 20 - 4 = 16. The client area starts at 10 + 2 =
    // 12 on the screen, as the top window sits at the screen's origin.
    EXPECT_EQ(client, (TRect{0, 0, 26, 16}));
    TPoint origin{0, 0};
    ClientToScreen(child, &origin);
    EXPECT_EQ(origin, (TPoint{12, 12}));

    // The same edge drawn by DrawEdge into a bitmap of the window's size.
    HDC mem = CreateCompatibleDC(nullptr);
    BITMAPINFO bi;
    bi.bmiHeader.biWidth = 30;
    // A negative height makes the rows run from the top down, so row y of the bitmap matches row y
    // of the window.
    bi.bmiHeader.biHeight = -20;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits);
    HGDIOBJ old = SelectObject(mem, bmp);
    TRect r{0, 0, 30, 20};
    DrawEdge(mem, &r, EDGE_SUNKEN, BF_RECT);
    TSurface ref = BitmapSurface(bmp);
    // Rows 0, 1, 18 and 19 are the two-pixel top and bottom edges. Columns 0, 1, 28 and 29 test
    // their corners, and column 5 a point along the edge.
    for (int y : {0, 1, 18, 19})
        for (int x : {0, 1, 5, 28, 29})
            EXPECT_EQ(SurfaceColor(top, 10 + x, 10 + y), PixelToRGB(ref.Row(y)[x])) << x << "," << y;
    EXPECT_EQ(SurfaceColor(top, 12, 12), kGreen);
    // A bitmap must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

TEST_F(PaintTest, MovingAChildRepaintsWhatItUncovered) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kRed, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(top, Bounds(0, 0, 10, 10), kGreen);
    Pump();
    ClearLog();
    // SWP_NOSIZE makes the two zeros for the size be ignored, so the child keeps its 10 by 10
    // pixels and gets WM_MOVE without WM_SIZE.
    SetWindowPos(child, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Count(child, WM_MOVE), 1);
    EXPECT_EQ(Count(child, WM_SIZE), 0);
    Pump();
    EXPECT_EQ(SurfaceColor(top, 5, 5), kRed);
    EXPECT_EQ(SurfaceColor(top, 35, 25), kGreen);
    ASSERT_FALSE(Paints.empty());
    EXPECT_EQ(Paints[0].Hwnd, top);
    // The parent repaints just the square the child left. The new place at (30, 20) is not part of
    // it, since WS_CLIPCHILDREN keeps the parent off its child.
    EXPECT_EQ(Paints[0].ClipBox, (TRect{0, 0, 10, 10}));
}

TEST_F(PaintTest, HidingAndShowingRepaintThroughTheParent) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kRed, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(top, Bounds(0, 0, 10, 10), kGreen);
    Pump();
    ShowWindow(child, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));
    Pump();
    // The child drew onto the same surface as its parent, so its green pixels go away only when
    // the parent paints over them.
    EXPECT_EQ(SurfaceColor(top, 5, 5), kRed);
    ShowWindow(child, SW_SHOW);
    Pump();
    EXPECT_EQ(SurfaceColor(top, 5, 5), kGreen);
}

TEST_F(PaintTest, GetDCDrawsAtOnceWithinTheVisibleRegion) {
    HWND top = MakeTop(Bounds(0, 0, 60, 40), kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    MakeChild(top, Bounds(10, 10, 10, 10), kGreen);
    Pump();
    // Unlike BeginPaint, GetDC does not clip to an update region, which is empty here after the
    // pump. The child is still left out because the window has WS_CLIPCHILDREN.
    HDC dc = GetDC(top);
    HBRUSH blue = CreateSolidBrush(kBlue);
    TRect all{0, 0, 60, 40};
    FillRect(dc, &all, blue);
    ReleaseDC(top, dc);
    DeleteObject(blue);
    // Read before any pump: the drawing lands on the surface at once, without a WM_PAINT. The
    // driver's screen is checked only after the pump below.
    EXPECT_EQ(SurfaceColor(top, 0, 0), kBlue);
    EXPECT_EQ(SurfaceColor(top, 15, 15), kGreen);
    Pump();
    EXPECT_EQ(ScreenColor(top, 0, 0), kBlue);
}

} // namespace
} // namespace vcl::test
