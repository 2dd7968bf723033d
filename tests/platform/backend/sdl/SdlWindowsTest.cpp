// SPDX-License-Identifier: MIT
// Native windows as SDL windows, and presenting a surface into a window's framebuffer
// (read back from SDL's window surface).
#include "SdlFixture.h"

namespace vcl::test {
namespace {

using SdlWindowsTest = TSdlTest;

TEST_F(SdlWindowsTest, OrdinaryAndPopupWindowsTakeTheirBoundsTitleAndKind) {
    TNativeWindow main =
        Driver().CreateNativeWindow(Bounds(100, 50, 40, 30), "Main", TNativeWindowKind::Sizeable, 0);
    TNativeWindow popup =
        Driver().CreateNativeWindow(Bounds(300, 60, 20, 10), "Tip", TNativeWindowKind::Popup, 0);
    ASSERT_NE(main, 0u);
    ASSERT_NE(popup, 0u);
    EXPECT_NE(main, popup);

    Uint32 mainFlags = SDL_GetWindowFlags(Sdl(main));
    EXPECT_TRUE(mainFlags & SDL_WINDOW_HIDDEN) << "windows appear only when shown";
    EXPECT_FALSE(mainFlags & SDL_WINDOW_BORDERLESS);
    EXPECT_FALSE(mainFlags & SDL_WINDOW_POPUP_MENU);
    Uint32 popupFlags = SDL_GetWindowFlags(Sdl(popup));
    Uint32 popupKind =
        SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    // Compared with the whole mask, because a plain truth test would pass with just one of the
    // four flags set.
    EXPECT_EQ(popupFlags & popupKind, popupKind);
    EXPECT_TRUE(popupFlags & SDL_WINDOW_HIDDEN);

    int x, y, w, h;
    SDL_GetWindowPosition(Sdl(main), &x, &y);
    SDL_GetWindowSize(Sdl(main), &w, &h);
    EXPECT_EQ(Bounds(x, y, w, h), Bounds(100, 50, 40, 30));
    EXPECT_STREQ(SDL_GetWindowTitle(Sdl(main)), "Main");

    Driver().SetNativeWindowTitle(main, "Renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(Sdl(main)), "Renamed");
    // The left edge at -20 lies off the screen and must be taken as it is, not moved back to 0.
    Driver().SetNativeWindowBounds(main, Bounds(-20, 70, 55, 25));
    SDL_GetWindowPosition(Sdl(main), &x, &y);
    SDL_GetWindowSize(Sdl(main), &w, &h);
    EXPECT_EQ(Bounds(x, y, w, h), Bounds(-20, 70, 55, 25));
}

TEST_F(SdlWindowsTest, ShowHideAndDestroy) {
    TNativeWindow w = Make(Bounds(0, 0, 10, 10), false, false);
    // The third argument is true here and false in the later show; the window must appear with
    // either.
    Driver().ShowNativeWindow(w, true, true);
    EXPECT_TRUE(SDL_GetWindowFlags(Sdl(w)) & SDL_WINDOW_SHOWN);
    Driver().ShowNativeWindow(w, false, false);
    EXPECT_FALSE(SDL_GetWindowFlags(Sdl(w)) & SDL_WINDOW_SHOWN);
    Driver().ShowNativeWindow(w, true, false);
    EXPECT_TRUE(SDL_GetWindowFlags(Sdl(w)) & SDL_WINDOW_SHOWN);

    // The SDL id is taken while the window still exists, since it can't be asked of a destroyed
    // one.
    std::uint32_t sdlId = Id(w);
    Driver().DestroyNativeWindow(w);
    EXPECT_EQ(SDL_GetWindowFromID(sdlId), nullptr);
    EXPECT_EQ(Driver().WindowHandle(w), nullptr);
    // A window that is gone is ignored, not a crash.
    Driver().ShowNativeWindow(w, true, true);
    Driver().SetNativeWindowBounds(w, Bounds(0, 0, 5, 5));
    Driver().DestroyNativeWindow(w);
}

TEST_F(SdlWindowsTest, AnEmptyWindowStillExists) {
    TNativeWindow w = Driver().CreateNativeWindow(Bounds(5, 5, 0, 0), "", TNativeWindowKind::Sizeable, 0);
    ASSERT_NE(Sdl(w), nullptr);
    int width, height;
    // SDL has no windows without area, so the 0 x 0 request comes back as 1 x 1.
    SDL_GetWindowSize(Sdl(w), &width, &height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
}

// ---- Presenting ----

constexpr int W = 6;
// Kept small so the patterns' products fit in one byte: at column 5 and row 3, PatternA reaches
// 200 and 180. A larger product would spill into the next channel.
constexpr int H = 4;

// Each position has its own colour, so a shifted or swapped copy shows up. Pixel (2, 1) has red
// 80, green 60 and blue 0x11: 0xFF503C11.
std::uint32_t PatternA(int x, int y) {
    return 0xFF000000u | (x * 40u) << 16 | (y * 60u) << 8 | 0x11u;
}
// Red is always 255 here and at most 200 in PatternA within W x H, so no pixel of one can pass for
// the other. Pixel (2, 1) is 0xFFFF1432.
std::uint32_t PatternB(int x, int y) {
    return 0xFF000000u | 0x0000FFu << 16 | (x * 10u) << 8 | (y * 50u);
}

// Rows run top to bottom without padding, so the stride handed to TSurface equals the width. The
// surface points into the returned vector, which must live until Present is done.
std::vector<std::uint32_t> Fill(int width, int height, std::uint32_t (*pattern)(int, int)) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = pattern(x, y);
    return pixels;
}

class SdlPresentTest : public TSdlTest {
protected:
    // The colour the window's framebuffer holds (0xRRGGBB; the framebuffer has no alpha).
    std::uint32_t Shown(TNativeWindow w, int x, int y) {
        // Fetched anew on each call because SDL's window surface becomes invalid when the window
        // is resized.
        SDL_Surface* s = SDL_GetWindowSurface(Sdl(w));
        // ASSERT_NE can't be used in a function that returns a value, so the failure is recorded
        // here and the null is handled by hand.
        EXPECT_NE(s, nullptr);
        if (!s) return 0;
        EXPECT_EQ(s->format->BytesPerPixel, 4);
        const auto* row =
            reinterpret_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        std::uint32_t px;
        std::memcpy(&px, row + x * 4, 4);
        SDL_Color c;
        SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
        return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    }
};

TEST_F(SdlPresentTest, DirtyRectanglesAreCopiedExactlyAndNothingElse) {
    TNativeWindow w = Make(Bounds(10, 10, W, H));
    auto a = Fill(W, H, PatternA);
    auto b = Fill(W, H, PatternB);
    TRect all = Bounds(0, 0, W, H);
    Driver().Present(w, TSurface{a.data(), W, H, W}, std::span(&all, 1));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(Shown(w, x, y), PatternA(x, y) & 0xFFFFFF) << x << "," << y;

    // The second rectangle runs past the right edge and above the top.
    TRect dirty[] = {Rect(1, 1, 3, 3), Rect(4, -2, 10, 1)};
    // Right and bottom edges are exclusive. The first rectangle covers columns 1-2 of rows 1-2;
    // the second, clipped to the window, leaves columns 4-5 of row 0. So six pixels turn to
    // PatternB and eighteen keep PatternA, although the surface holds PatternB throughout.
    Driver().Present(w, TSurface{b.data(), W, H, W}, dirty);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool inDirty = dirty[0].Contains({x, y}) || dirty[1].Contains({x, y});
            std::uint32_t want = (inDirty ? PatternB(x, y) : PatternA(x, y)) & 0xFFFFFF;
            EXPECT_EQ(Shown(w, x, y), want) << x << "," << y;
        }
}

TEST_F(SdlPresentTest, ABottomUpSurfaceShowsTopRowFirst) {
    TNativeWindow w = Make(Bounds(10, 10, W, H));
    // Row 0 is stored last; Bits points at it and the stride runs backwards.
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            memory[static_cast<std::size_t>(H - 1 - y) * W + x] = PatternA(x, y);
    // Bits starts 3 * 6 = 18 pixels in, where row 0 is stored. With a stride of -6, row 1 is found
    // at 12 and row 3 at 0.
    TSurface bottomUp{memory.data() + static_cast<std::ptrdiff_t>(H - 1) * W, W, H, -W};
    TRect dirty[] = {Rect(0, 0, W, H)};
    Driver().Present(w, bottomUp, dirty);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(Shown(w, x, y), PatternA(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(SdlPresentTest, AfterAResizeTheNewFramebufferIsFilledWhole) {
    TNativeWindow w = Make(Bounds(10, 10, W, H));
    auto a = Fill(W, H, PatternA);
    TRect all = Bounds(0, 0, W, H);
    Driver().Present(w, TSurface{a.data(), W, H, W}, std::span(&all, 1));

    // The resized window gets a new framebuffer that can't be relied on to hold the old picture.
    // The next Present must therefore fill all 8 x 5 pixels, though only one is marked dirty.
    Driver().SetNativeWindowBounds(w, Bounds(10, 10, W + 2, H + 1));
    auto b = Fill(W + 2, H + 1, PatternB);
    TRect corner = Rect(0, 0, 1, 1);
    Driver().Present(w, TSurface{b.data(), W + 2, H + 1, W + 2}, std::span(&corner, 1));
    SDL_Surface* s = SDL_GetWindowSurface(Sdl(w));
    ASSERT_EQ(s->w, W + 2);
    ASSERT_EQ(s->h, H + 1);
    for (int y = 0; y < H + 1; ++y)
        for (int x = 0; x < W + 2; ++x)
            EXPECT_EQ(Shown(w, x, y), PatternB(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(SdlPresentTest, ASurfaceSmallerThanTheWindowCopiesWhatItHas) {
    TNativeWindow w = Make(Bounds(10, 10, W, H));
    auto a = Fill(W, H, PatternA);
    TRect all = Bounds(0, 0, W, H);
    Driver().Present(w, TSurface{a.data(), W, H, W}, std::span(&all, 1));
    auto b = Fill(2, 2, PatternB);
    // The dirty rectangle is 6 x 4 but the source only 2 x 2, so the copy must stop at the
    // source's edge. Pixel (1, 1) is the last one copied; (2, 1) and (1, 2) lie just outside.
    Driver().Present(w, TSurface{b.data(), 2, 2, 2}, std::span(&all, 1));
    EXPECT_EQ(Shown(w, 1, 1), PatternB(1, 1) & 0xFFFFFF);
    EXPECT_EQ(Shown(w, 2, 1), PatternA(2, 1) & 0xFFFFFF);
    EXPECT_EQ(Shown(w, 1, 2), PatternA(1, 2) & 0xFFFFFF);
}

// ---- Cursors ----

TEST_F(SdlWindowsTest, HiddenCursorHidesThePointerAndAnyShapeShowsIt) {
    Make(Bounds(0, 0, 10, 10));
    Driver().SetCursorShape(TCursorShape::Hidden);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // Offscreen has no system cursors: the shape is accepted all the same.
    Driver().SetCursorShape(TCursorShape::Hand);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Hides again so that Arrow, too, has to bring the pointer back.
    Driver().SetCursorShape(TCursorShape::Hidden);
    Driver().SetCursorShape(TCursorShape::Arrow);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Driver().CaptureMouse(true); // fails without a pointer device; accepted
    Driver().CaptureMouse(false);
}

} // namespace
} // namespace vcl::test
