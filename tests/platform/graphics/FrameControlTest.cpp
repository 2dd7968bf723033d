// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

namespace vcl {
namespace {

using test::TPixelCanvas;

// As a COLORREF (0x00BBGGRR) this is pure red. Canvases are filled with it first, so a pixel that
// still has it was not painted. That holds only while no system colour being drawn has the same
// value.
constexpr COLORREF Untouched = 0x0000FF;

// The counts go by colour value, not by which part drew the pixel, so system colours that share a
// value are counted together.
struct TDrawn {
    std::vector<std::uint32_t> Pixels;
    int Text = 0;   // COLOR_WINDOWTEXT / COLOR_BTNTEXT pixels (both black)
    int Grey = 0;   // COLOR_GRAYTEXT pixels
    int Window = 0; // COLOR_WINDOW pixels
    int Face = 0;   // COLOR_BTNFACE pixels
    int Untouched = 0;
    COLORREF At00 = 0, AtCentre = 0;
};

// Draws one control into a fresh square canvas and gathers what the tests compare. The call itself
// must return non-zero, so a type or state that is refused fails here.
TDrawn Draw(UINT type, UINT state, int size = 13) {
    TPixelCanvas c(size, size, Untouched);
    TRect r = Rect(0, 0, size, size);
    EXPECT_NE(DrawFrameControl(c.DC(), &r, type, state), 0);
    TDrawn d;
    d.Pixels = c.Snapshot();
    d.Text = c.Count(GetSysColor(COLOR_WINDOWTEXT));
    d.Grey = c.Count(GetSysColor(COLOR_GRAYTEXT));
    d.Window = c.Count(GetSysColor(COLOR_WINDOW));
    d.Face = c.Count(GetSysColor(COLOR_BTNFACE));
    d.Untouched = c.Count(Untouched);
    d.At00 = c.At(0, 0);
    // For 13 the centre is pixel 6, the exact middle; for 12 it is also 6, just right of and below
    // the middle.
    d.AtCentre = c.At(size / 2, size / 2);
    return d;
}

// A 13-pixel box has a two-pixel edge on each side, which leaves 9 x 9 = 81 inside. The 25 is the
// bottom row of 13 plus the other 12 pixels of the right column.
TEST(CheckBoxTest, SunkenBoxWithATickWhenChecked) {
    TDrawn off = Draw(DFC_BUTTON, DFCS_BUTTONCHECK);
    TDrawn on = Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(off.Text, 0);
    EXPECT_EQ(on.Text, 21); // seven columns of three
    EXPECT_EQ(off.Untouched, 0);
    EXPECT_EQ(off.At00, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(on.Pixels, off.Pixels);
    // White: the 9 x 9 inside, and the highlight along the bottom and the right.
    EXPECT_EQ(off.Window, 81 + 25);
}

TEST(CheckBoxTest, InactiveAndPushedBoxesUseTheButtonFace) {
    TDrawn active = Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    TDrawn inactive = Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    TDrawn pushed = Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_PUSHED);
    EXPECT_NE(inactive.Pixels, active.Pixels);
    EXPECT_EQ(inactive.Text, 0);
    EXPECT_EQ(inactive.Grey, 21);
    // The tick replaces face pixels one for one, so face and tick together still make 81.
    EXPECT_EQ(inactive.Face, 81 - 21);
    EXPECT_EQ(pushed.Face, 81);
}

// The side is the smaller dimension, 13, and the spare width is split evenly: (21 - 13) / 2 = 4 on
// the left, so the box ends at 4 + 13 = 17.
TEST(CheckBoxTest, DrawnAsASquareCentredInTheRectangle) {
    TPixelCanvas c(21, 13, Untouched);
    TRect r = Rect(0, 0, 21, 13);
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONCHECK);
    // Starts inside out, so the first painted pixel sets both edges through min and max.
    TRect drawn{21, 13, 0, 0};
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x)
            if (c.At(x, y) != Untouched) {
                drawn.Left = std::min(drawn.Left, x);
                // The right edge is exclusive, hence the + 1.
                drawn.Right = std::max(drawn.Right, x + 1);
            }
    EXPECT_EQ(drawn.Left, 4);
    EXPECT_EQ(drawn.Right, 17);
}

TEST(RadioButtonTest, RoundWithADotWhenChecked) {
    TDrawn off = Draw(DFC_BUTTON, DFCS_BUTTONRADIO, 12);
    TDrawn on = Draw(DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, 12);
    TDrawn inactive = Draw(DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE, 12);
    EXPECT_EQ(off.At00, Untouched); // outside the circle nothing is drawn
    EXPECT_EQ(off.AtCentre, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(on.AtCentre, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GT(on.Text, 0);
    EXPECT_EQ(inactive.AtCentre, GetSysColor(COLOR_GRAYTEXT));
    EXPECT_GT(inactive.Face, 0);
    EXPECT_NE(off.Pixels, on.Pixels);
    EXPECT_NE(on.Pixels, inactive.Pixels);
}

// Unlike the button itself, the mask paints its corners too, so no pixel of the canvas may keep
// the fill colour.
TEST(RadioButtonTest, MaskIsABlackCircleOnWhite) {
    TDrawn mask = Draw(DFC_BUTTON, DFCS_BUTTONRADIOMASK, 12);
    EXPECT_EQ(mask.At00, 0xFFFFFFu);
    EXPECT_EQ(mask.AtCentre, 0x000000u);
    EXPECT_EQ(mask.Untouched, 0);
}

TEST(PushButtonTest, RaisedNormallySunkenWhenPushed) {
    TDrawn up = Draw(DFC_BUTTON, DFCS_BUTTONPUSH, 10);
    TDrawn down = Draw(DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, 10);
    EXPECT_EQ(up.At00, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(down.At00, GetSysColor(COLOR_3DDKSHADOW));
    // A 10-pixel button loses two pixels on each side to the edge.
    EXPECT_EQ(up.Face, 6 * 6);
    EXPECT_EQ(up.Untouched, 0);
    TPixelCanvas c(10, 10);
    TRect r = Rect(0, 0, 10, 10);
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    // DFCS_ADJUSTRECT writes the area inside the edge back into the rectangle: 2 from the left and
    // top, 10 - 2 = 8 at the right and bottom.
    EXPECT_EQ(r, Rect(2, 2, 8, 8));
}

// Bounds exclude their right and bottom edges: 5 to 12 is seven pixels wide, 6 to 10 four high.
// The last row of a downward arrow is therefore 9, where its tip is.
TEST(ScrollArrowTest, ArrowsPointTheirWay) {
    struct TCase {
        UINT Kind;
        TRect Bounds; // of the arrow's pixels in a 17 x 17 button
        TPoint Apex;  // the single pixel at the tip
    } cases[] = {
        {DFCS_SCROLLUP, Rect(5, 6, 12, 10), {8, 6}},       {DFCS_SCROLLDOWN, Rect(5, 6, 12, 10), {8, 9}},
        {DFCS_SCROLLLEFT, Rect(6, 5, 10, 12), {6, 8}},     {DFCS_SCROLLRIGHT, Rect(6, 5, 10, 12), {9, 8}},
        {DFCS_SCROLLCOMBOBOX, Rect(5, 6, 12, 10), {8, 9}},
    };
    for (const auto& k : cases) {
        TPixelCanvas c(17, 17);
        TRect r = Rect(0, 0, 17, 17);
        DrawFrameControl(c.DC(), &r, DFC_SCROLL, k.Kind);
        EXPECT_EQ(c.BoundsOf(GetSysColor(COLOR_BTNTEXT)), k.Bounds) << k.Kind;
        EXPECT_EQ(c.Count(GetSysColor(COLOR_BTNTEXT)), 16) << k.Kind; // 1 + 3 + 5 + 7
        EXPECT_EQ(c.At(k.Apex.X, k.Apex.Y), GetSysColor(COLOR_BTNTEXT)) << k.Kind;
    }
}

TEST(ScrollArrowTest, PushedMovesTheGlyphAndInactiveGreysIt) {
    TPixelCanvas pushed(17, 17), inactive(17, 17);
    TRect r = Rect(0, 0, 17, 17);
    DrawFrameControl(pushed.DC(), &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED);
    // Pushing shifts the arrow by one pixel each way, so (5, 6, 12, 10) becomes (6, 7, 13, 11).
    EXPECT_EQ(pushed.BoundsOf(GetSysColor(COLOR_BTNTEXT)), Rect(6, 7, 13, 11));
    DrawFrameControl(inactive.DC(), &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
    EXPECT_EQ(inactive.Count(GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_EQ(inactive.At(8, 6), GetSysColor(COLOR_BTNSHADOW));
    // The upward arrow's last pixel is (11, 9). The highlight copy lies one pixel right and down,
    // so it shows at (12, 10), where the shadow arrow does not cover it.
    EXPECT_EQ(inactive.At(12, 10), GetSysColor(COLOR_BTNHIGHLIGHT)); // the embossed copy
    // A control type that is not supported returns 0.
    EXPECT_EQ(DrawFrameControl(inactive.DC(), &r, DFC_CAPTION, 0), 0);
}

} // namespace
} // namespace vcl
