// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

#include <cstring>

namespace vcl {
namespace {

using test::TLegend;
using test::TPixelCanvas;

// Draws edges and focus rectangles on small off-screen canvases and compares the resulting pixels
// with letter pictures or exact colours. The edge tests that read pixels start from a pure red
// canvas (COLORREF is 0x00BBGGRR), so a pixel that was not painted stands out from the system
// colours. EdgeLegend ties each picture letter to a colour role, and both the whole-picture and
// the row comparisons read through it. The focus tests rely on XOR drawing, so a second call on
// the same canvas works on what the first one left.
constexpr COLORREF Untouched = 0x0000FF;

// One letter per system colour an edge uses.
TLegend EdgeLegend() {
    return {{'r', Untouched},
            {'l', GetSysColor(COLOR_3DLIGHT)},
            {'d', GetSysColor(COLOR_3DDKSHADOW)},
            {'h', GetSysColor(COLOR_BTNHIGHLIGHT)},
            {'s', GetSysColor(COLOR_BTNSHADOW)},
            {'f', GetSysColor(COLOR_BTNFACE)},
            {'F', GetSysColor(COLOR_WINDOWFRAME)}};
}

// The right and bottom sides own the shared corners in both rings: row 0 ends in d and row 4
// starts with d, while the inner ring does the same with s. The two r pixels stay red because
// BF_MIDDLE is not set.
TEST(DrawEdgeTest, RaisedEdgeRingsAndCornerOwnership) {
    TPixelCanvas c(6, 5, Untouched);
    TRect r = Rect(0, 0, 6, 5);
    EXPECT_NE(DrawEdge(c.DC(), &r, EDGE_RAISED, BF_RECT), 0);
    EXPECT_TRUE(c.Matches(
        {
            "llllld",
            "lhhhsd",
            "lhrrsd",
            "lssssd",
            "dddddd",
        },
        EdgeLegend()));
    EXPECT_EQ(r, Rect(0, 0, 6, 5)); // unchanged without BF_ADJUST
}

TEST(DrawEdgeTest, EachEdgeKindHasItsRingColours) {
    struct TCase {
        UINT Edge, Flags;
        const char* Row0; // top line, outer ring
        const char* Row1; // top line, inner ring
        const char* Row4; // bottom line, outer ring
    } cases[] = {
        {EDGE_SUNKEN, BF_RECT, "sssssh", "sdddlh", "hhhhhh"},
        {EDGE_ETCHED, BF_RECT, "ssssssh", "shhhhsh", "hhhhhhh"},
        {EDGE_BUMP, BF_RECT, "llllld", "ldddld", "dddddd"},
        {EDGE_RAISED, BF_RECT | BF_SOFT, "hhhhhd", "hlllsd", "dddddd"},
        {EDGE_SUNKEN, BF_RECT | BF_SOFT, "dddddh", "dssslh", "hhhhhh"},
        {EDGE_RAISED, BF_RECT | BF_FLAT, "ssssss", "sffffs", "ssssss"},
        {EDGE_RAISED, BF_RECT | BF_MONO, "FFFFFF", "FhhhhF", "FFFFFF"}, // inner ring: the window colour
    };
    for (const auto& k : cases) {
        // The canvas is as wide as the expected string, so the etched case runs at 7 pixels and
        // the others at 6.
        int width = static_cast<int>(std::strlen(k.Row0));
        TPixelCanvas c(width, 5, Untouched);
        TRect r = Rect(0, 0, width, 5);
        DrawEdge(c.DC(), &r, k.Edge, k.Flags);
        std::string picture = c.Picture(EdgeLegend());
        // Each picture line is followed by one separator, hence the step of width + 1: at width 6,
        // row 4 starts at index 28.
        auto row = [&](int y) {
            return picture.substr(static_cast<std::size_t>(y * (width + 1)), static_cast<std::size_t>(width));
        };
        EXPECT_EQ(row(0), k.Row0) << std::hex << k.Edge << " " << k.Flags;
        EXPECT_EQ(row(1), k.Row1) << std::hex << k.Edge << " " << k.Flags;
        EXPECT_EQ(row(4), k.Row4) << std::hex << k.Edge << " " << k.Flags;
    }
}

// Each ring moves a side by one pixel, and only on the sides named in the flags. EDGE_ETCHED has
// two rings, so with top and bottom alone y goes from 20..50 to 22..48 and x keeps 10..40.
TEST(DrawEdgeTest, AdjustShrinksByTheRingsDrawnOnEachSide) {
    struct TCase {
        UINT Edge, Flags;
        TRect Expected;
    } cases[] = {
        {EDGE_SUNKEN, BF_RECT, Rect(12, 22, 38, 48)},
        {BDR_SUNKENOUTER, BF_RECT, Rect(11, 21, 39, 49)},
        {BDR_RAISEDINNER, BF_TOPLEFT, Rect(11, 21, 40, 50)},
        {EDGE_RAISED, BF_BOTTOMRIGHT, Rect(10, 20, 38, 48)},
        {EDGE_ETCHED, BF_TOP | BF_BOTTOM, Rect(10, 22, 40, 48)},
        {0, BF_RECT, Rect(10, 20, 40, 50)},
    };
    TPixelCanvas c(50, 60);
    for (const auto& k : cases) {
        TRect r = Rect(10, 20, 40, 50);
        DrawEdge(c.DC(), &r, k.Edge, k.Flags | BF_ADJUST);
        EXPECT_EQ(r, k.Expected) << std::hex << k.Edge << " " << k.Flags;
    }
}

TEST(DrawEdgeTest, MiddleFillsTheInsideWithTheButtonFace) {
    TPixelCanvas c(6, 6, Untouched);
    TRect r = Rect(0, 0, 6, 6);
    DrawEdge(c.DC(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(r, Rect(2, 2, 4, 4));
    // Two rings on each side leave a 2 by 2 inside; a zero count shows that rings and fill meet
    // without a gap.
    EXPECT_EQ(c.Count(Untouched), 0);
    EXPECT_EQ(c.At(2, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.At(3, 3), GetSysColor(COLOR_BTNFACE));
    TRect diagonal = Rect(0, 0, 6, 6);
    EXPECT_EQ(DrawEdge(c.DC(), &diagonal, EDGE_RAISED, BF_DIAGONAL_ENDTOPRIGHT), 0);
}

// A border pixel is inverted when x + y is even: (0,0) and (5,1) are, (5,0) and (0,1) are not.
TEST(FocusRectTest, DottedXorAlongTheBorder) {
    TPixelCanvas c(6, 4);
    TRect r = Rect(0, 0, 6, 4);
    auto before = c.Snapshot();
    EXPECT_NE(DrawFocusRect(c.DC(), &r), 0);
    EXPECT_TRUE(c.Matches({
        "#.#.#.",
        ".....#",
        "#.....",
        ".#.#.#",
    }));
    DrawFocusRect(c.DC(), &r);
    EXPECT_EQ(c.Snapshot(), before);
}

TEST(FocusRectTest, OnAColourTheOnPixelsAreInverted) {
    TPixelCanvas c(4, 1, 0xD77800); // #0078D7
    TRect r = Rect(0, 0, 4, 1);
    DrawFocusRect(c.DC(), &r);
    EXPECT_EQ(c.At(0, 0), 0x2887FFu); // #FF8728
    EXPECT_EQ(c.At(1, 0), 0xD77800u);
    // The checkerboard is anchored at the brush origin, not at the rectangle.
    SetBrushOrgEx(c.DC(), 1, 0, nullptr);
    // With the origin moved by one, this call flips pixel 1 and skips pixel 0, which keeps its
    // inversion from the first call. Both therefore end up inverted.
    DrawFocusRect(c.DC(), &r);
    EXPECT_EQ(c.At(0, 0), 0x2887FFu);
    EXPECT_EQ(c.At(1, 0), 0x2887FFu);
}

// When a rectangle is one pixel thick its opposite sides coincide, and XORing both would cancel
// the dots.
TEST(FocusRectTest, ThinRectanglesAreXoredOnce) {
    TPixelCanvas c(5, 3);
    TRect line = Rect(0, 1, 5, 2);
    DrawFocusRect(c.DC(), &line);
    EXPECT_TRUE(c.Matches({".....", ".#.#.", "....."}));
    TRect column = Rect(2, 0, 3, 3);
    c.Fill(0xFFFFFF);
    DrawFocusRect(c.DC(), &column);
    EXPECT_TRUE(c.Matches({"..#..", ".....", "..#.."}));
}

} // namespace
} // namespace vcl
