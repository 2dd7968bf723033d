// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

namespace vcl {
namespace {

using test::TPixelCanvas;

// Checks how a device context's clip limits drawing, whether it is set from a region, narrowed by
// rectangles, saved and restored, or bounded by the base clip given at creation. Most tests set a
// clip, paint black through FillAll and read the pixels back, so both the reported region type and
// the painted result are checked. FillAll's rectangle runs from -100 to 100 in logical units and
// covers every canvas used here even with a moved origin, which leaves the clip alone to decide
// what turns black.
void FillAll(HDC dc) {
    TRect all = Rect(-100, -100, 100, 100);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(ClipTest, SelectClipRgnUsesACopyAndGetClipRgnReadsItBack) {
    TPixelCanvas c(6, 4);
    HRGN rgn = CreateRectRgn(1, 1, 3, 3);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 0 while no clip is set, 1 once the clip is copied into probe, and -1 for
    // a null region. This test meets all three.
    EXPECT_EQ(GetClipRgn(c.DC(), probe), 0);
    EXPECT_EQ(SelectClipRgn(c.DC(), rgn), SIMPLEREGION);
    OffsetRgn(rgn, 2, 0); // changing the caller's region does not move the clip
    EXPECT_EQ(GetClipRgn(c.DC(), probe), 1);
    TRect box;
    GetRgnBox(probe, &box);
    EXPECT_EQ(box, Rect(1, 1, 3, 3));
    DeleteObject(rgn);
    FillAll(c.DC());
    EXPECT_TRUE(c.Matches({
        "......",
        ".##...",
        ".##...",
        "......",
    }));
    // A null region removes the clip. The result describes what is left, the whole canvas, which
    // is one rectangle.
    EXPECT_EQ(SelectClipRgn(c.DC(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(c.DC(), probe), 0);
    EXPECT_EQ(GetClipRgn(c.DC(), nullptr), -1);
    DeleteObject(probe);
}

TEST(ClipTest, ClipRegionsAreInDeviceUnitsAndRectanglesInLogicalUnits) {
    TPixelCanvas c(8, 3);
    SetViewportOrgEx(c.DC(), 2, 0, nullptr);
    HRGN rgn = CreateRectRgn(0, 0, 2, 3);
    SelectClipRgn(c.DC(), rgn);
    DeleteObject(rgn);
    FillAll(c.DC());
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(0, 0, 2, 3));
    // Without this repaint the black from the first half would stretch the bounds to 0..4.
    c.Fill(0xFFFFFF);
    SelectClipRgn(c.DC(), nullptr);
    // The viewport origin moves logical x 0..2 to device x 2..4, while the region above stayed at
    // device 0..2.
    EXPECT_EQ(IntersectClipRect(c.DC(), 0, 0, 2, 3), SIMPLEREGION);
    FillAll(c.DC());
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(2, 0, 4, 3));
    TRect box;
    EXPECT_EQ(GetClipBox(c.DC(), &box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(0, 0, 2, 3)); // logical
}

TEST(ClipTest, ExcludeAndIntersectNarrowTheClipAndReportItsType) {
    TPixelCanvas c(7, 5);
    // The hole leaves a frame, which takes more than one rectangle to describe.
    EXPECT_EQ(ExcludeClipRect(c.DC(), 2, 1, 5, 4), COMPLEXREGION);
    FillAll(c.DC());
    EXPECT_TRUE(c.Matches({
        "#######",
        "##...##",
        "##...##",
        "##...##",
        "#######",
    }));
    // Columns 0 and 1 lie left of the hole, so what remains is one rectangle. The next call asks
    // for x 4..7, which misses it and empties the clip.
    EXPECT_EQ(IntersectClipRect(c.DC(), 0, 0, 2, 5), SIMPLEREGION);
    EXPECT_EQ(IntersectClipRect(c.DC(), 4, 0, 7, 5), NULLREGION);
    TRect box;
    EXPECT_EQ(GetClipBox(c.DC(), &box), NULLREGION);
    EXPECT_EQ(box, TRect{});
}

TEST(ClipTest, ExtSelectClipRgnCombinesWithTheCurrentClip) {
    TPixelCanvas c(6, 1);
    HRGN left = CreateRectRgn(0, 0, 4, 1), right = CreateRectRgn(2, 0, 6, 1);
    struct TCase {
        int Mode;
        const char* Expected;
    } cases[] = {
        {RGN_AND, "..##.."},  {RGN_OR, "######"},   {RGN_XOR, "##..##"},
        {RGN_DIFF, "##...."}, {RGN_COPY, "..####"},
    };
    for (const auto& k : cases) {
        c.Fill(0xFFFFFF);
        // Each combination replaces the clip, so left is selected again or the next mode would
        // start from the last result.
        SelectClipRgn(c.DC(), left);
        EXPECT_NE(ExtSelectClipRgn(c.DC(), right, k.Mode), ERROR);
        FillAll(c.DC());
        EXPECT_TRUE(c.Matches({k.Expected})) << "mode " << k.Mode;
    }
    // Without a clip the DC's whole area is where RGN_DIFF starts.
    SelectClipRgn(c.DC(), nullptr);
    c.Fill(0xFFFFFF);
    EXPECT_EQ(ExtSelectClipRgn(c.DC(), right, RGN_DIFF), SIMPLEREGION);
    FillAll(c.DC());
    EXPECT_TRUE(c.Matches({"##...."}));
    EXPECT_EQ(ExtSelectClipRgn(c.DC(), nullptr, RGN_AND), ERROR);
    DeleteObject(left);
    DeleteObject(right);
}

TEST(ClipTest, RestoreDCBringsBackTheSavedClip) {
    TPixelCanvas c(4, 1);
    int level = SaveDC(c.DC());
    IntersectClipRect(c.DC(), 0, 0, 1, 1);
    RestoreDC(c.DC(), level);
    FillAll(c.DC());
    // A clip still narrowed to one pixel would give 1 here.
    EXPECT_EQ(c.Count(0x000000), 4);
}

TEST(ClipTest, TheClipIsAlwaysInsideTheBaseClip) {
    std::vector<std::uint32_t> pixels(8 * 2, 0xFFFFFFFF);
    TSurface surface{pixels.data(), 8, 2, 8};
    HDC dc = CreateSurfaceDC(surface, TPoint{0, 0}, Rect(2, 0, 6, 2));
    HRGN wide = CreateRectRgn(0, 0, 8, 2);
    EXPECT_EQ(SelectClipRgn(dc, wide), SIMPLEREGION);
    FillAll(dc);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixels[static_cast<std::size_t>(x)] == 0xFF000000u, x >= 2 && x < 6) << x;
    TRect box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, Rect(2, 0, 6, 2));
    EXPECT_EQ(PtVisible(dc, 1, 0), 0);
    EXPECT_EQ(PtVisible(dc, 2, 0), 1);
    // The probe starts at x 6, the first column past the base clip's right edge.
    TRect probe = Rect(6, 0, 9, 1);
    EXPECT_EQ(RectVisible(dc, &probe), 0);
    DeleteObject(wide);
    DeleteDC(dc);
}

TEST(ClipTest, ShapesClipWholeAndPartlyVisibleFiguresAlike) {
    TPixelCanvas c(10, 10);
    IntersectClipRect(c.DC(), 0, 0, 5, 10);
    SelectObject(c.DC(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Ellipse(c.DC(), 0, 0, 10, 10);
    // This ellipse lies wholly outside the canvas and must leave no mark.
    Ellipse(c.DC(), 20, 20, 30, 30);
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(0, 0, 5, 10));
    // The reference is drawn without a clip, and its left half must match pixel for pixel, edges
    // included.
    TPixelCanvas whole(10, 10);
    SelectObject(whole.DC(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Ellipse(whole.DC(), 0, 0, 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(c.At(x, y), whole.At(x, y)) << x << "," << y;
}

} // namespace
} // namespace vcl
