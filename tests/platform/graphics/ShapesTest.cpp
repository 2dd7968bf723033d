// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

namespace vcl {
namespace {

using test::TLegend;
using test::TPixelCanvas;
using test::TSelected;

constexpr COLORREF Grey = 0x808080;
// A COLORREF keeps red in its lowest byte.
constexpr COLORREF Red = 0x0000FF;

// Picture shows a colour missing from this legend as '?', so an unexpected colour fails the
// comparison.
TLegend ShapeLegend() {
    return {{'.', 0xFFFFFF}, {'#', 0x000000}, {'o', Grey}, {'r', Red}};
}

TEST(FillRectTest, CoversLeftAndTopEdgesButNotRightAndBottom) {
    TPixelCanvas c(6, 5);
    // Columns 1 to 3 and rows 1 to 2 are filled, 3 * 2 pixels.
    TRect r = Rect(1, 1, 4, 3);
    EXPECT_NE(FillRect(c.DC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_TRUE(c.Matches({
        "......",
        ".###..",
        ".###..",
        "......",
        "......",
    }));
}

TEST(FillRectTest, AcceptsASystemColourIndexPlusOneAndIgnoresTheRasterMode) {
    TPixelCanvas c(4, 2);
    SetROP2(c.DC(), R2_XORPEN);
    TRect r = Rect(0, 0, 2, 2);
    FillRect(c.DC(), &r, SysColorIndexBrush(COLOR_BTNSHADOW));
    FillRect(c.DC(), &r, SysColorIndexBrush(COLOR_BTNSHADOW)); // copied twice, not XORed away
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(2, 0), 0xFFFFFFu);
    // A rectangle without width counts as success and paints nothing, whereas a null brush is
    // reported as failure.
    TRect empty = Rect(3, 0, 3, 2);
    EXPECT_NE(FillRect(c.DC(), &empty, SysColorIndexBrush(COLOR_BTNSHADOW)), 0);
    EXPECT_EQ(c.At(3, 0), 0xFFFFFFu);
    EXPECT_EQ(FillRect(c.DC(), &r, nullptr), 0);
}

TEST(FillRectTest, FrameRectAndInvertRect) {
    TPixelCanvas c(7, 5);
    // The frame is one pixel wide and lies inside the rectangle: columns 1 and 5, rows 0 and 3.
    TRect r = Rect(1, 0, 6, 4);
    FrameRect(c.DC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(c.Matches({
        ".#####.",
        ".#...#.",
        ".#...#.",
        ".#####.",
        ".......",
    }));
    auto before = c.Snapshot();
    // Straddles the frame's left side, so one call turns a white pixel black and a black one
    // white. Inverting again must bring back each raw pixel.
    TRect inv = Rect(0, 1, 3, 3);
    InvertRect(c.DC(), &inv);
    EXPECT_EQ(c.At(0, 1), 0x000000u);
    EXPECT_EQ(c.At(1, 1), 0xFFFFFFu);
    InvertRect(c.DC(), &inv);
    EXPECT_EQ(c.Snapshot(), before);
}

TEST(RectangleTest, PenOnTheOutermostPixelsBrushInside) {
    TPixelCanvas c(8, 7);
    TSelected<HBRUSH> brush(c.DC(), CreateSolidBrush(Grey));
    // The pen covers columns 1 and 6 and rows 1 and 5. The brush gets what is left between them, 4
    // * 3 pixels.
    Rectangle(c.DC(), 1, 1, 7, 6);
    EXPECT_TRUE(c.Matches(
        {
            "........",
            ".######.",
            ".#oooo#.",
            ".#oooo#.",
            ".#oooo#.",
            ".######.",
            "........",
        },
        ShapeLegend()));
}

TEST(RectangleTest, NullPenMakesTheFigureOnePixelSmaller) {
    TPixelCanvas c(8, 7);
    TSelected<HBRUSH> brush(c.DC(), CreateSolidBrush(Grey));
    // A stock pen needs no owner, so nothing puts the old pen back or deletes this one.
    SelectObject(c.DC(), static_cast<HPEN>(GetStockObject(NULL_PEN)));
    Rectangle(c.DC(), 7, 6, 1, 1); // swapped corners are ordered
    // With a pen the figure would reach column 6 and row 5. Without one it stops at column 5 and
    // row 4, which leaves 5 * 4 pixels.
    EXPECT_EQ(c.BoundsOf(Grey), Rect(1, 1, 6, 5));
    EXPECT_EQ(c.Count(Grey), 5 * 4);
}

TEST(RectangleTest, WidePenIsCentredOnTheOutlineOrKeptInsideTheFrame) {
    // The outline's left column is 2. A solid pen of width 3 is centred on it and covers columns 1
    // to 3, so the fill starts at 4. PS_INSIDEFRAME moves the pen inwards to columns 2 to 4, so
    // the fill starts at 5.
    struct TCase {
        int Style;
        TRect Pen;  // bounds of the pen's pixels
        TRect Fill; // bounds of the brush's pixels
    } cases[] = {
        {PS_SOLID, Rect(1, 1, 12, 11), Rect(4, 4, 9, 8)},
        {PS_INSIDEFRAME, Rect(2, 2, 11, 10), Rect(5, 5, 8, 7)},
    };
    for (const auto& k : cases) {
        TPixelCanvas c(13, 12);
        TSelected<HPEN> pen(c.DC(), CreatePen(k.Style, 3, Red));
        TSelected<HBRUSH> brush(c.DC(), CreateSolidBrush(Grey));
        Rectangle(c.DC(), 2, 2, 11, 10);
        EXPECT_EQ(c.BoundsOf(Red), k.Pen) << k.Style;
        EXPECT_EQ(c.BoundsOf(Grey), k.Fill) << k.Style;
        // Pen and brush together must fill the pen's whole box, so there is no gap between them
        // and no corner missing. For the solid pen that is 90 + 20 = 11 * 10.
        EXPECT_EQ(c.Count(Red) + c.Count(Grey), k.Pen.Width() * k.Pen.Height()) << k.Style;
    }
}

TEST(RectangleTest, XorModeTwiceRestoresTheBitmap) {
    TPixelCanvas c(10, 10, 0x336699);
    SetROP2(c.DC(), R2_XORPEN);
    TSelected<HPEN> pen(c.DC(), CreatePen(PS_SOLID, 1, 0x00FFFF));
    TSelected<HBRUSH> brush(c.DC(), CreateSolidBrush(0xFF00FF));
    auto before = c.Snapshot();
    Rectangle(c.DC(), 1, 2, 9, 8);
    // A corner belongs to two sides, yet the pen must reach it just once: a second XOR would bring
    // the background back. Likewise the brush must not run under the pen.
    EXPECT_EQ(c.At(1, 2), 0x336699u ^ 0x00FFFFu);
    EXPECT_EQ(c.At(4, 4), 0x336699u ^ 0xFF00FFu);
    Rectangle(c.DC(), 1, 2, 9, 8);
    EXPECT_EQ(c.Snapshot(), before);
}

TEST(RectangleTest, DottedPenRunsRoundTheFrameAndPaintsGapsWhenOpaque) {
    // The frame is 2 * 9 + 2 * 6 - 4 = 26 pixels long and the dots repeat every 6. The last round
    // is therefore cut to two black pixels, (0, 2) and (0, 1), which meet the three at the start.
    TPixelCanvas c(9, 6);
    SelectObject(c.DC(), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    TSelected<HPEN> pen(c.DC(), CreatePen(PS_DOT, 1, 0x000000));
    SetBkColor(c.DC(), Red);
    SetBkMode(c.DC(), OPAQUE);
    Rectangle(c.DC(), 0, 0, 9, 6);
    // Three on, three off, continuing round the corners clockwise from the top left.
    EXPECT_TRUE(c.Matches(
        {
            "###rrr###",
            "#.......r",
            "#.......r",
            "r.......r",
            "r.......#",
            "r###rrr##",
        },
        ShapeLegend()));
}

TEST(EllipseTest, FitsItsBoxAndIsSymmetric) {
    TPixelCanvas c(12, 10);
    TSelected<HBRUSH> brush(c.DC(), CreateSolidBrush(Grey));
    Ellipse(c.DC(), 1, 1, 11, 9);
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(1, 1, 11, 9));
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 11; ++x) {
            // The box covers columns 1 to 10 and rows 1 to 8, so mirrored positions add up to 11
            // and 9.
            EXPECT_EQ(c.At(x, y), c.At(11 - x, y)) << "mirror in x at " << x << "," << y;
            EXPECT_EQ(c.At(x, y), c.At(x, 9 - y)) << "mirror in y at " << x << "," << y;
        }
    EXPECT_EQ(c.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(c.At(6, 5), Grey);
    // Every row of the figure starts and ends with the pen.
    for (int y = 1; y < 9; ++y) {
        // The first and last pixels of the row that are not white. Grey at either end would mean a
        // hole in the outline.
        int first = -1, last = -1;
        for (int x = 0; x < 12; ++x)
            if (c.At(x, y) != 0xFFFFFFu) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_EQ(c.At(first, y), 0x000000u) << y;
        EXPECT_EQ(c.At(last, y), 0x000000u) << y;
    }
}

TEST(EllipseTest, CoversExactlyTheEllipticRegionOfItsBox) {
    // The figure has a black outline and a grey inside while the region is all black, so only
    // coverage is compared: not white on one canvas must be black on the other.
    TPixelCanvas shape(14, 11), region(14, 11);
    SelectObject(shape.DC(), static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    Ellipse(shape.DC(), 2, 1, 13, 10);
    HRGN rgn = CreateEllipticRgn(2, 1, 13, 10);
    FillRgn(region.DC(), rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(rgn);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 14; ++x)
            EXPECT_EQ(shape.At(x, y) != 0xFFFFFFu, region.At(x, y) == 0x000000u) << x << "," << y;
}

TEST(EllipseTest, NothingIsDrawnForAnEmptyBox) {
    TPixelCanvas c(6, 6);
    // One box has no width, the other no height. Both calls succeed, and all 6 * 6 pixels stay
    // white.
    EXPECT_NE(Ellipse(c.DC(), 2, 1, 2, 5), 0);
    EXPECT_NE(RoundRect(c.DC(), 1, 3, 5, 3, 2, 2), 0);
    EXPECT_EQ(c.Count(0xFFFFFF), 36);
}

TEST(RoundRectTest, RoundsOnlyTheCorners) {
    TPixelCanvas c(12, 10);
    TSelected<HBRUSH> brush(c.DC(), CreateSolidBrush(Grey));
    RoundRect(c.DC(), 0, 0, 12, 10, 6, 6);
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(0, 0, 12, 10));
    EXPECT_EQ(c.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(c.At(11, 9), 0xFFFFFFu);
    // The 6 by 6 corner ellipses take 3 pixels at each end, which leaves columns 3 to 8 straight,
    // and rows 3 to 6 down the sides.
    for (int x = 3; x < 9; ++x) {
        EXPECT_EQ(c.At(x, 0), 0x000000u) << x;
        EXPECT_EQ(c.At(x, 9), 0x000000u) << x;
    }
    for (int y = 3; y < 7; ++y) {
        EXPECT_EQ(c.At(0, y), 0x000000u) << y;
        EXPECT_EQ(c.At(11, y), 0x000000u) << y;
    }
    EXPECT_EQ(c.At(6, 5), Grey);
}

TEST(PolygonTest, FillModeDecidesOverlaps) {
    // A five-pointed star: its centre winds twice.
    TPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING}) {
        TPixelCanvas c(21, 21);
        // Without a pen, black can come only from the fill, so the two pixels below show the fill
        // mode alone.
        SelectObject(c.DC(), static_cast<HPEN>(GetStockObject(NULL_PEN)));
        SelectObject(c.DC(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetPolyFillMode(c.DC(), mode);
        Polygon(c.DC(), star, 5);
        EXPECT_EQ(c.At(10, 10), mode == WINDING ? 0x000000u : 0xFFFFFFu) << mode;
        // The outline winds round this pixel once, so both modes fill it.
        EXPECT_EQ(c.At(10, 3), 0x000000u) << mode; // a point of the star
    }
}

TEST(PolygonTest, OutlineClosesBackToTheFirstPoint) {
    TPixelCanvas c(7, 6);
    SelectObject(c.DC(), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    // Polygon adds the edge from (1, 4) back to (1, 1) itself. As each edge starts where the last
    // one ended, all four corners are lit, unlike the open end of a Polyline.
    TPoint pts[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    Polygon(c.DC(), pts, 4);
    EXPECT_TRUE(c.Matches({
        ".......",
        ".#####.",
        ".#...#.",
        ".#...#.",
        ".#####.",
        ".......",
    }));
    EXPECT_EQ(Polygon(c.DC(), pts, 1), 0);
}

TEST(PolygonTest, PolyPolygonFillsAllPolygonsTogether) {
    TPixelCanvas c(10, 4);
    SelectObject(c.DC(), static_cast<HPEN>(GetStockObject(NULL_PEN)));
    SelectObject(c.DC(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TPoint pts[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {5, 0}, {9, 0}, {9, 2}, {5, 2}};
    // Splits the eight points into two runs of four. With no pen the right and bottom edges are
    // left out: columns 0 to 2 and 5 to 8.
    int counts[] = {4, 4};
    PolyPolygon(c.DC(), pts, counts, 2);
    EXPECT_TRUE(c.Matches({
        "###..####.",
        "###..####.",
        "###.......",
        "..........",
    }));
}

TEST(BrushTest, HatchBackgroundFollowsTheBackgroundMode) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        TPixelCanvas c(8, 8, Grey);
        TSelected<HBRUSH> hatch(c.DC(), CreateHatchBrush(HS_CROSS, 0x000000));
        SetBkColor(c.DC(), Red);
        SetBkMode(c.DC(), mode);
        TRect r = Rect(0, 0, 8, 8);
        FillRect(c.DC(), &r, hatch.Get());
        // A row and a column of 8 share one pixel, 8 + 8 - 1 = 15, and the other 64 - 15 = 49 show
        // the background colour or the untouched grey.
        EXPECT_EQ(c.Count(0x000000), 15) << mode; // a row and a column of the cross
        EXPECT_EQ(c.Count(mode == OPAQUE ? Red : Grey), 49) << mode;
    }
}

TEST(BrushTest, MonochromePatternTakesTextAndBackgroundColoursFromTheBrushOrigin) {
    // Column 0 of the pattern is 0 (text colour), column 1 is 1 (background colour).
    const std::uint8_t rows[4] = {0x40, 0x00, 0x40, 0x00}; // rows padded to 16 bits
    HBITMAP bits = CreateBitmap(2, 2, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(bits);
    DeleteObject(bits); // the brush keeps its own copy
    TPixelCanvas c(4, 1);
    SetTextColor(c.DC(), Red);
    SetBkColor(c.DC(), Grey);
    TRect r = Rect(0, 0, 4, 1);
    FillRect(c.DC(), &r, brush);
    EXPECT_TRUE(c.Matches({"roro"}, ShapeLegend()));
    // Moving the origin one pixel right puts pattern column 0 under canvas column 1, which swaps
    // the colours.
    SetBrushOrgEx(c.DC(), 1, 0, nullptr);
    FillRect(c.DC(), &r, brush);
    EXPECT_TRUE(c.Matches({"oror"}, ShapeLegend()));
    DeleteObject(brush);
}

TEST(RegionPaintTest, FillInvertAndFrameARegion) {
    TPixelCanvas c(8, 6);
    HRGN rgn = CreateRectRgn(1, 1, 7, 5);
    // The frame is drawn inside the region, on columns 1 and 6 and rows 1 and 4.
    FrameRgn(c.DC(), rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    EXPECT_TRUE(c.Matches({
        "........",
        ".######.",
        ".#....#.",
        ".#....#.",
        ".######.",
        "........",
    }));
    InvertRgn(c.DC(), rgn);
    EXPECT_EQ(c.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(c.At(2, 2), 0x000000u);
    // The same region now falls on device columns 2 to 7. Column 1, turned white by the inversion,
    // is no longer reached, and column 7 is filled for the first time.
    SetViewportOrgEx(c.DC(), 1, 0, nullptr); // regions are in logical coordinates
    FillRgn(c.DC(), rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.At(1, 2), 0xFFFFFFu);
    EXPECT_EQ(c.At(7, 2), 0x000000u);
    DeleteObject(rgn);
}

} // namespace
} // namespace vcl
