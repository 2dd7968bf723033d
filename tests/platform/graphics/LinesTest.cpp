// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

#include <set>
#include <utility>

namespace vcl {
namespace {

using test::TLegend;
using test::TPixelCanvas;
using test::TSelected;

using TPixels = std::set<std::pair<int, int>>;

// Gathers the pixels that are exactly 0x000000. A set keeps no order or repeats, so drawings
// compare by the pixels they light, not by direction.
TPixels BlackPixels(const TPixelCanvas& c) {
    TPixels out;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, y) == 0x000000u) out.insert({x, y});
    return out;
}

// Uses the pen a new DC starts with, so the tests count on that being black and one pixel wide.
// Points need coordinates from 0 to 11, as pixels off the canvas never reach the result.
TPixels Line(TPoint a, TPoint b) {
    TPixelCanvas c(12, 12);
    MoveToEx(c.DC(), a.X, a.Y, nullptr);
    LineTo(c.DC(), b.X, b.Y);
    return BlackPixels(c);
}

// The start is lit and the end is not, so a line and its reverse differ: (1, 1) to (5, 1) lights
// columns 1 to 4, the way back 5 down to 2.
TEST(LineToTest, LeavesOutTheEndPoint) {
    struct TCase {
        TPoint A, B;
        TPixels Expected;
    } cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}}, // horizontal
        {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}}, // leftwards
        {{2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},         // vertical
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}}, // diagonal
        {{4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}}, // anti-diagonal
        {{3, 3}, {3, 3}, {}},                               // a point draws nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(c.A, c.B), c.Expected) << c.A.X << "," << c.A.Y << " -> " << c.B.X << "," << c.B.Y;
}

// Where a line passes exactly between two pixels the upper one (x-major) or the left one
// (y-major) is lit, whichever way the line runs.
TEST(LineToTest, ShallowAndSteepLinesBreakTiesUpAndLeft) {
    // From (0, 0) to (4, 2) the exact height is 0.5 at x = 1 and 1.5 at x = 3; both ties go up, to
    // rows 0 and 1. The last case has no ties: it climbs 2/7 a column, so x = 2 is at 0.57 and
    // rounds to row 1.
    struct TCase {
        TPoint A, B;
        TPixels Expected;
    } cases[] = {
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{0, 2}, {4, 0}, {{0, 2}, {1, 1}, {2, 1}, {3, 0}}},
        {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {{2, 4}, {0, 0}, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
        {{0, 0}, {7, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(c.A, c.B), c.Expected) << c.A.X << "," << c.A.Y << " -> " << c.B.X << "," << c.B.Y;
}

TEST(LineToTest, MovesTheCurrentPositionAndHonoursTheOrigins) {
    TPixelCanvas c(10, 10);
    // Device is logical minus window origin plus viewport origin: logical (0, 0) lands on (0 - 1 +
    // 3, 0 - 0 + 2) = (2, 2). The current position is still reported in logical units.
    SetViewportOrgEx(c.DC(), 3, 2, nullptr);
    SetWindowOrgEx(c.DC(), 1, 0, nullptr);
    // Starts at a value the DC does not hold, so the check also proves that MoveToEx wrote to it.
    TPoint old{-1, -1};
    MoveToEx(c.DC(), 0, 0, &old);
    EXPECT_EQ(old, TPoint{});
    LineTo(c.DC(), 3, 0);
    TPoint cp;
    GetCurrentPositionEx(c.DC(), &cp);
    EXPECT_EQ(cp, (TPoint{3, 0}));
    EXPECT_EQ(BlackPixels(c), (TPixels{{2, 2}, {3, 2}, {4, 2}}));
}

TEST(LineToTest, LinesThatOnlyGrazeTheClipStillDrawTheirPixelsInside) {
    // Clip (4, 4)-(8, 8): each line has exactly one pixel inside, on the clip's edge, or
    // a wide pen's edge reaches in from outside.
    struct TCase {
        // The end point stays unlit here too: (0, 4) to (5, 4) stops at column 4, the clip's
        // first. The pen of width 5 centred on row 2 covers rows 0 to 4, and row 4 is the clip's
        // top row.
        TPoint A, B;
        int Width;
        TPixels Expected;
    } cases[] = {
        {{0, 4}, {5, 4}, 1, {{4, 4}}},                          // ends just past the left edge
        {{7, 0}, {7, 5}, 1, {{7, 4}}},                          // ends just past the top edge
        {{7, 11}, {7, 6}, 1, {{7, 7}}},                         // from below, into the bottom row only
        {{11, 5}, {6, 5}, 1, {{7, 5}}},                         // from the right, into the last column only
        {{0, 2}, {11, 2}, 1, {}},                               // above the clip
        {{0, 2}, {11, 2}, 5, {{4, 4}, {5, 4}, {6, 4}, {7, 4}}}, // a wide pen reaches in
    };
    for (const TCase& c : cases) {
        TPixelCanvas canvas(12, 12);
        HPEN pen = CreatePen(PS_SOLID, c.Width, 0x000000);
        HGDIOBJ old = SelectObject(canvas.DC(), pen);
        IntersectClipRect(canvas.DC(), 4, 4, 8, 8);
        MoveToEx(canvas.DC(), c.A.X, c.A.Y, nullptr);
        LineTo(canvas.DC(), c.B.X, c.B.Y);
        EXPECT_EQ(BlackPixels(canvas), c.Expected) << c.A.X << "," << c.A.Y << " width " << c.Width;
        // The old pen goes back first, because a pen must not be deleted while it is selected into
        // a DC.
        SelectObject(canvas.DC(), old);
        DeleteObject(pen);
    }
}

TEST(PolylineTest, JoinsSegmentsWithoutTheLastPointAndKeepsThePosition) {
    TPixelCanvas c(6, 5);
    // A position away from the first and last points, so any move made by Polyline would show.
    MoveToEx(c.DC(), 5, 4, nullptr);
    TPoint pts[] = {{0, 0}, {3, 0}, {3, 3}};
    EXPECT_NE(Polyline(c.DC(), pts, 3), 0);
    EXPECT_TRUE(c.Matches({
        "####..",
        "...#..",
        "...#..",
        "......",
        "......",
    }));
    TPoint cp;
    GetCurrentPositionEx(c.DC(), &cp);
    EXPECT_EQ(cp, (TPoint{5, 4}));
    EXPECT_EQ(Polyline(c.DC(), pts, 1), 0);
}

// Each picture starts with the first dash at the line's start. PS_DASH is 18 on and 6 off, PS_DOT
// 3 and 3; PS_DASHDOT repeats after 9 + 6 + 3 + 6 = 24 pixels, and PS_DASHDOTDOT after 24 as well.
TEST(PenStyleTest, DashesAndDotsHaveThePlatformLengths) {
    struct TCase {
        int Style;
        const char* Expected;
    } cases[] = {
        {PS_DASH, "##################......################"},
        {PS_DOT, "###...###...###...###...###...###...###."},
        {PS_DASHDOT, "#########......###......#########......#"},
        {PS_DASHDOTDOT, "#########...###...###...#########...###."},
        {PS_ALTERNATE, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},
    };
    for (const auto& k : cases) {
        TPixelCanvas c(40, 1);
        TSelected<HPEN> pen(c.DC(), CreatePen(k.Style, 1, 0x000000));
        SetBkMode(c.DC(), TRANSPARENT);
        MoveToEx(c.DC(), 0, 0, nullptr);
        LineTo(c.DC(), 41, 0);
        EXPECT_TRUE(c.Matches({k.Expected})) << "style " << k.Style;
    }
}

TEST(PenStyleTest, OpaqueModePaintsTheGapsInTheBackgroundColour) {
    TPixelCanvas c(12, 1);
    // The background mode is not set, so this relies on a new DC being opaque. Columns 0 to 10 are
    // painted and column 11, the end point, stays white.
    TSelected<HPEN> pen(c.DC(), CreatePen(PS_DOT, 1, 0x000000));
    SetBkColor(c.DC(), 0x0000FF);
    MoveToEx(c.DC(), 0, 0, nullptr);
    LineTo(c.DC(), 11, 0);
    EXPECT_TRUE(c.Matches({"###rrr###rr."}, TLegend{{'.', 0xFFFFFF}, {'#', 0}, {'r', 0x0000FF}}));
}

// Unlike a thin line, a wide one covers its end point and adds a cap: columns 2 - 1 to 8 + 1 and
// rows 3 to 5, which makes 9 * 3 pixels. The pen itself stores PS_SOLID, as GetObject shows.
TEST(PenStyleTest, WidePensAreSolidWithRoundCaps) {
    TPixelCanvas c(12, 9);
    TSelected<HPEN> pen(c.DC(), CreatePen(PS_DASH, 3, 0x000000));
    MoveToEx(c.DC(), 2, 4, nullptr);
    LineTo(c.DC(), 8, 4);
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(1, 3, 10, 6));
    EXPECT_EQ(c.Count(0x000000), 9 * 3);
    LOGPEN lp;
    EXPECT_EQ(GetObject(pen.Get(), sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(lp.lopnWidth.X, 3);
}

TEST(PenStyleTest, BinaryRasterModesCombinePenAndDestination) {
    struct TCase {
        int Mode;
        // The modes work bit by bit: R2_MASKPENNOT is pen AND NOT destination, 0x00F0F0 & 0xCCAA55
        // = 0x00A050.
        COLORREF Expected; // pen 0x00F0F0 over 0x3355AA
    } cases[] = {
        {R2_COPYPEN, 0x00F0F0},    {R2_NOT, 0xCCAA55},        {R2_XORPEN, 0x33A55A},
        {R2_NOTXORPEN, 0xCC5AA5},  {R2_MASKPEN, 0x0050A0},    {R2_MERGEPEN, 0x33F5FA},
        {R2_BLACK, 0x000000},      {R2_WHITE, 0xFFFFFF},      {R2_NOP, 0x3355AA},
        {R2_NOTCOPYPEN, 0xFF0F0F}, {R2_MASKPENNOT, 0x00A050}, {R2_MERGENOTPEN, 0xFF5FAF},
    };
    for (const auto& k : cases) {
        TPixelCanvas c(3, 1, 0x3355AA);
        TSelected<HPEN> pen(c.DC(), CreatePen(PS_SOLID, 1, 0x00F0F0));
        SetROP2(c.DC(), k.Mode);
        MoveToEx(c.DC(), 0, 0, nullptr);
        LineTo(c.DC(), 2, 0);
        EXPECT_EQ(c.At(0, 0), k.Expected) << "mode " << k.Mode;
        // The end point is left out, so it still holds the destination colour.
        EXPECT_EQ(c.At(2, 0), 0x3355AAu);
    }
}

TEST(LineClipTest, LinesFarOutsideAreClippedNotWalked) {
    TPixelCanvas c(10, 3);
    // The line is 200 million pixels long, but only the ten columns of row 1 on the canvas may be
    // lit.
    MoveToEx(c.DC(), -100000000, 1, nullptr);
    LineTo(c.DC(), 100000000, 1);
    EXPECT_EQ(c.Count(0x000000), 10);
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(0, 1, 10, 2));
}

} // namespace
} // namespace vcl
