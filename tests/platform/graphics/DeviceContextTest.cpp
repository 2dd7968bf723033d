// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

#include <cstdlib>
#include <vector>

namespace vcl {
namespace {

using test::TPixelCanvas;

// Checks the state a device context holds and how it shapes drawing: attributes and their
// defaults, saved levels, origins, DCs made over a caller's pixel buffer, and screen DCs. Most
// tests change state through one call and confirm it through a getter or through the pixels
// painted. The screen size is shared by the whole process, so the tests that set it finish by
// setting it back to 0 by 0. The last test runs in a process of its own because it needs a screen
// nothing has drawn on yet.
TEST(DeviceContextTest, SettersReturnThePreviousValueAndRejectBadModes) {
    TPixelCanvas c(1, 1);
    HDC dc = c.DC();
    // On a fresh DC the returned previous values are the defaults, here black text.
    EXPECT_EQ(SetTextColor(dc, 0x112233), 0x000000u);
    EXPECT_EQ(GetTextColor(dc), 0x112233u);
    EXPECT_EQ(SetBkColor(dc, 0x445566), 0xFFFFFFu);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // 3 is neither TRANSPARENT nor OPAQUE. The call returns 0 and the mode set before stays, as
    // the next line confirms.
    EXPECT_EQ(SetBkMode(dc, 3), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    // Raster operations run from 1 to 16, so 17 is the first value out of range.
    EXPECT_EQ(SetROP2(dc, 17), 0);
    EXPECT_EQ(SetPolyFillMode(dc, WINDING), ALTERNATE);
    EXPECT_EQ(SetTextAlign(dc, TA_BASELINE | TA_CENTER), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetTextAlign(dc), TA_BASELINE | TA_CENTER);
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    // 0 is a real colour and a real alignment, so these two setters report failure with values of
    // their own.
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetTextAlign(nullptr, 0), GDI_ERROR);
}

TEST(DeviceContextTest, SaveAndRestoreByLevelOrRelativeCount) {
    TPixelCanvas c(1, 1);
    HDC dc = c.DC();
    // The text colour marks the level: colour n is current when level n is saved, so the colour
    // after a restore tells which level came back.
    SetTextColor(dc, 1);
    EXPECT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, 2);
    SetViewportOrgEx(dc, 5, 6, nullptr);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, 3);
    EXPECT_EQ(SaveDC(dc), 3);
    SetTextColor(dc, 4);
    // -1 means the latest save, level 3. Restoring it also removes it, leaving levels 1 and 2.
    EXPECT_NE(RestoreDC(dc, -1), 0);
    EXPECT_EQ(GetTextColor(dc), 3u);
    EXPECT_NE(RestoreDC(dc, 1), 0); // drops level 2 as well
    EXPECT_EQ(GetTextColor(dc), 1u);
    TPoint org;
    GetViewportOrgEx(dc, &org);
    // The origin was moved after level 1 was saved, so it returns to zero with the colour.
    EXPECT_EQ(org, TPoint{});
    // No level is left, so the relative and the absolute form both fail, and the next save is
    // numbered 1 again.
    EXPECT_EQ(RestoreDC(dc, -1), 0);
    EXPECT_EQ(RestoreDC(dc, 1), 0);
    EXPECT_EQ(SaveDC(dc), 1);
}

TEST(DeviceContextTest, OriginsMapLogicalToDeviceCoordinates) {
    TPixelCanvas c(10, 10);
    HDC dc = c.DC();
    SetViewportOrgEx(dc, 4, 3, nullptr);
    SetWindowOrgEx(dc, 1, 1, nullptr);
    TPoint old;
    // The old origin is handed back before the shift. The viewport origin is now (5, 3).
    OffsetViewportOrgEx(dc, 1, 0, &old);
    EXPECT_EQ(old, (TPoint{4, 3}));
    TPoint pts[] = {{0, 0}, {2, 5}};
    // Device is logical minus window origin plus viewport origin: (2, 5) becomes (2 - 1 + 5, 5 - 1
    // + 3), which is (6, 7).
    LPtoDP(dc, pts, 2);
    EXPECT_EQ(pts[0], (TPoint{4, 2}));
    EXPECT_EQ(pts[1], (TPoint{6, 7}));
    DPtoLP(dc, pts, 2);
    EXPECT_EQ(pts[1], (TPoint{2, 5}));
    TRect r = Rect(0, 0, 1, 1);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Drawing takes the same mapping, so the unit square at logical (0, 0) fills the pixel at (4,
    // 2).
    EXPECT_EQ(c.BoundsOf(0x000000), Rect(4, 2, 5, 3));
}

TEST(DeviceContextTest, SurfaceDCDrawsAtItsOriginWithinItsBaseClip) {
    std::vector<std::uint32_t> pixels(12 * 8, 0xFFFFFFFF);
    TSurface surface{pixels.data(), 12, 8, 12};
    HRGN visible = CreateRectRgn(0, 0, 4, 3); // device units: the DC's own (0, 0)
    // The origin puts the DC's (0, 0) at buffer position (5, 2), so the 4 by 3 region covers x
    // 5..9 and y 2..5 of the buffer.
    HDC dc = CreateSurfaceDC(surface, TPoint{5, 2}, visible);
    DeleteObject(visible); // the DC keeps a copy
    TRect all = Rect(-10, -10, 50, 50);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    int black = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 5 && x < 9 && y >= 2 && y < 5;
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 12 + x)] == 0xFF000000u, inside) << x << "," << y;
            black += inside;
        }
    // Counts the positions expected to be black, 4 * 3, which proves the loop did meet the inside
    // of the clip.
    EXPECT_EQ(black, 12);
    TRect box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(0, 0, 4, 3));
    // The base clip is not the application's clip region.
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, probe), 0);
    DeleteObject(probe);
    EXPECT_NE(DeleteDC(dc), 0);
}

TEST(DeviceContextTest, ScreenDCAndDeviceCaps) {
    SetScreenSize(640, 480);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    const TSize size{640, 480};
    EXPECT_EQ(ScreenSize(), size);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), TFontEngine::Instance().PixelsPerInch());
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), -1);
    EXPECT_NE(GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHBLT, 0);
    // Comparing with the mask itself requires both bits; a test against 0 would pass with one.
    EXPECT_EQ(GetDeviceCaps(screen, SHADEBLENDCAPS) & (SB_CONST_ALPHA | SB_PIXEL_ALPHA),
              SB_CONST_ALPHA | SB_PIXEL_ALPHA);
    TRect box;
    GetClipBox(screen, &box);
    EXPECT_EQ(box, Rect(0, 0, size.cx, size.cy));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 0); // released
    SetScreenSize(0, 0);
}

TEST(DeviceContextTest, ScreenDCsFollowTheScreenSize) {
    SetScreenSize(64, 48);
    // This DC is held through every size change, while fresh is taken after each one. Both must
    // report the same screen.
    HDC held = GetDC(nullptr);
    // Drawing first makes sure the screen has pixels before its size changes.
    EXPECT_NE(SetPixel(held, 63, 47, clRed), CLR_INVALID);
    const TSize sizes[] = {{32, 24}, {100, 80}, {0, 0}};
    for (TSize size : sizes) {
        SetScreenSize(size.cx, size.cy);
        EXPECT_EQ(ScreenSize(), size);
        HDC fresh = GetDC(nullptr);
        for (HDC dc : {held, fresh}) {
            EXPECT_EQ(GetDeviceCaps(dc, HORZRES), size.cx);
            TRect box;
            GetClipBox(dc, &box);
            EXPECT_EQ(box.Right, size.cx);
            EXPECT_EQ(box.Bottom, size.cy);
            // The last pixel of the screen takes a colour; one past it does not.
            if (size.cx > 0) {
                // Skipped at size 0 by 0, which has no last pixel.
                EXPECT_NE(SetPixel(dc, size.cx - 1, size.cy - 1, clRed), CLR_INVALID);
            }
            EXPECT_EQ(SetPixel(dc, size.cx, size.cy, clRed), CLR_INVALID);
        }
        ReleaseDC(nullptr, fresh);
    }
    ReleaseDC(nullptr, held);
}

// Measuring text on a screen DC makes no screen pixels; the first drawing makes them at
// the size set by then, and a later size remakes them for the DCs out. 0 when all holds.
int ScreenPixelsFault() {
    HDC measuring = GetDC(nullptr);
    TSize extent;
    GetTextExtentPoint32(measuring, "Wg", &extent);
    // Starts 100 wide, so a width equal to extent.cx shows that DT_CALCRECT rewrote the rectangle.
    TRect text{0, 0, 100, 0};
    DrawText(measuring, "Wg", -1, &text, DT_CALCRECT);
    SetScreenSize(640, 480);
    HDC drawing = GetDC(nullptr);
    TRect box;
    GetClipBox(drawing, &box);
    const bool grown = box == Rect(0, 0, 640, 480) && extent.cx > 0 && text.Width() == extent.cx;
    SetPixel(drawing, 639, 479, RGB(1, 2, 3));
    // The pixel is written through one DC and read through the other, so both must share the
    // screen's pixels. x 640 is one past the right edge.
    const bool drawn =
        GetPixel(measuring, 639, 479) == RGB(1, 2, 3) && GetPixel(drawing, 640, 0) == CLR_INVALID;
    SetScreenSize(800, 600);
    GetClipBox(measuring, &box);
    const bool followed = ScreenSize() == TSize{800, 600} && box == Rect(0, 0, 800, 600) &&
                          SetPixel(drawing, 799, 599, RGB(1, 2, 3)) == RGB(1, 2, 3);
    ReleaseDC(nullptr, drawing);
    ReleaseDC(nullptr, measuring);
    // Each failed stage has its own bit, so an exit code of 6 means the first held and the other
    // two failed.
    return (grown ? 0 : 1) | (drawn ? 0 : 2) | (followed ? 0 : 4);
}

// In a fresh process: the screen is the program's own.
TEST(DeviceContextTest, TheScreenGetsItsPixelsFromTheFirstDrawing) {
    // The threadsafe style runs the test program anew for the child, so it does not inherit a
    // screen that earlier tests drew on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ScreenPixelsFault()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vcl
