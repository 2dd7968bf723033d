// SPDX-License-Identifier: MIT
// Border and frame painters, transparent and alpha-blended copies through the entry
// points and through their fallbacks.
#include "core/KivDrawing.h"

#include "core/KivPaintTestUtil.h"
#include "platform/graphics/Edges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace kiv;
using kivtest::TTinyDC;
using vcl::COLORREF;
using vcl::TRect;

namespace {

// A COLORREF holds red in its low byte, so Ink is pure red, Ink2 pure green, and Bg has red 0x40,
// green 0x30 and blue 0x20. Key is the colour the transparent copies leave out; it differs from
// the other three, so a copied key pixel would show up in a dump.
constexpr COLORREF Bg = 0x203040, Key = 0x109311, Ink = 0x0000FF, Ink2 = 0x00FF00;

// ---- Borders --------------------------------------------------------------------------------

struct TBorderCase {
    TKivBorderStyle Style;
    TRect Inside; // of (0, 0, 20, 20)
};

TEST(KivDrawBorder, EveryStyleLeavesTheRectangleInsideWhatItDrew) {
    const TBorderCase cases[] = {
        {lsNone, {0, 0, 20, 20}},
        {lsSingle, {1, 1, 19, 19}},
        {lsLowered, {2, 2, 18, 18}}, // EDGE_SUNKEN adjusts by its two rings
        {lsRaised, {2, 2, 18, 18}},
        {lsRaisedspb, {2, 2, 18, 18}},  // outer ring, inner bottom-right, then one more top-left
        {lsLoweredspb, {2, 2, 18, 18}}, // outer ring, inner top-left, then one more bottom-right
        {lsRaisedExt, {2, 2, 18, 18}},
        {lsLoweredExt, {2, 2, 18, 18}},
        {lsFrameInset, {2, 2, 18, 18}},
        {lsFrameOffset, {2, 2, 18, 18}},
        {lsWindowBorder, {2, 2, 18, 18}},
        {lsSingleRaised, {1, 1, 19, 19}},
        {lsSingleLowered, {1, 1, 19, 19}},
        {lsDoubleRaised, {2, 2, 18, 18}},
        {lsDoubleLowered, {2, 2, 18, 18}},
        {static_cast<TKivBorderStyle>(15), {0, 0, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Style));
        TTinyDC dc(20, 20, Bg);
        TRect r{0, 0, 20, 20};
        EXPECT_TRUE(DrawBorder(dc.Canvas(), r, c.Style, 0));
        EXPECT_EQ(r, c.Inside);
        // Whatever was drawn lies outside the rectangle left over.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                ASSERT_EQ(dc.At(x, y), Bg) << x << "," << y;
        const bool drawn = dc.At(0, 10) != Bg || dc.At(19, 10) != Bg;
        EXPECT_EQ(drawn, c.Style != lsNone && c.Style <= lsDoubleLowered);
    }
}

// The letter at a position stands for the colour at the same position in EdgeColors, so both lists
// have to change together: dot for the background, d dark shadow, s shadow, h highlight, l light.
const std::string EdgeLegend = ".dshl";
std::vector<COLORREF> EdgeColors() {
    return {Bg, vcl::GetSysColor(vcl::COLOR_3DDKSHADOW), vcl::GetSysColor(vcl::COLOR_BTNSHADOW),
            vcl::GetSysColor(vcl::COLOR_BTNHIGHLIGHT), vcl::GetSysColor(vcl::COLOR_3DLIGHT)};
}

TEST(KivDrawBorder, WindowBorderStepsInBeforeItsInnerRing) {
    TTinyDC dc(6, 6, Bg);
    TRect r{0, 0, 6, 6};
    DrawBorder(dc.Canvas(), r, lsWindowBorder, 0);
    // Raised outer on the bottom and right only; the raised inner ring one pixel in on
    // every side, its bottom and right lines owning their corners.
    EXPECT_EQ(dc.Dump(EdgeLegend, EdgeColors()), ".....d\n"
                                                 ".hhhsd\n"
                                                 ".h..sd\n"
                                                 ".h..sd\n"
                                                 ".ssssd\n"
                                                 "dddddd\n");
    EXPECT_EQ(r, (TRect{2, 2, 4, 4}));
}

TEST(KivDrawBorder, FlagsAddToEveryEdge) {
    // BF_MIDDLE fills what the edges leave with the button face.
    TTinyDC dc(6, 6, Bg);
    TRect r{0, 0, 6, 6};
    // The style alone would leave the inside untouched; the extra flag is combined with the edge
    // flags. The side pixels checked below show that the lowered look, shadow on the left and
    // highlight on the right, survives the fill.
    DrawBorder(dc.Canvas(), r, lsSingleLowered, vcl::BF_MIDDLE);
    EXPECT_EQ(r, (TRect{1, 1, 5, 5}));
    EXPECT_EQ(dc.At(2, 2), vcl::GetSysColor(vcl::COLOR_BTNFACE));
    EXPECT_EQ(dc.At(0, 2), vcl::GetSysColor(vcl::COLOR_BTNSHADOW));
    EXPECT_EQ(dc.At(5, 2), vcl::GetSysColor(vcl::COLOR_BTNHIGHLIGHT));
}

// ---- 3D frames ------------------------------------------------------------------------------

constexpr COLORREF C1 = 0x0000C0, C2 = 0xC00000;
// Letters for the frame dumps, paired by position with FrameColors: the background, the first and
// second colour argument, and black.
const std::string FrameLegend = ".12k";
const std::vector<COLORREF> FrameColors = {Bg, C1, C2, 0x000000};

TEST(KivDraw3DFrame, OnePixelBevelIsTwoPolylinesWithoutTheirEndPoints) {
    TTinyDC dc(100, 2, Bg);
    TRect r{0, 0, 100, 2};
    EXPECT_TRUE(
        Draw3DFrame(dc.Canvas(), r, 2, static_cast<vcl::TColor>(C1), static_cast<vcl::TColor>(C2), 1));
    EXPECT_EQ(r, (TRect{1, 1, 99, 1}));
    // Top-left (0, 1) -> (0, 0) -> (99, 0); bottom-right (99, 0) -> (99, 1) -> (0, 1).
    const std::string top = std::string(99, '1') + "2\n";
    const std::string bottom = "1" + std::string(99, '2') + "\n";
    EXPECT_EQ(dc.Dump(FrameLegend, FrameColors), top + bottom);
}

TEST(KivDraw3DFrame, StylesChooseTheirColours) {
    struct TCase {
        int Style;
        const char* Picture; // (0, 0, 4, 3), width 1 or 3 for the line frames
    };
    const TCase cases[] = {
        {1, "2221\n2..1\n2111\n"}, // swapped: Color2 top-left
        {2, "1112\n1..2\n1222\n"},
        {5, "kkkk\nk..k\nkkkk\n"}, // both black
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Style);
        TTinyDC dc(4, 3, Bg);
        TRect r{0, 0, 4, 3};
        EXPECT_TRUE(Draw3DFrame(dc.Canvas(), r, static_cast<std::uint8_t>(c.Style),
                                static_cast<vcl::TColor>(C1), static_cast<vcl::TColor>(C2), 1));
        EXPECT_EQ(dc.Dump(FrameLegend, FrameColors), c.Picture);
        EXPECT_EQ(r, (TRect{1, 1, 3, 2}));
    }
}

TEST(KivDraw3DFrame, LineFrameOverlapsItsTwoRectangles) {
    struct TCase {
        int Style;
        const char* Picture;
    };
    // Per step: the bottom-right frame shifted in by one, then the top-left one over it.
    const TCase cases[] = {
        {4, "11111.\n12221"
            "2\n12..12\n111112\n.22222\n"},
        {3, "22222.\n21112"
            "1\n21..21\n222221\n.11111\n"}, // swapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Style);
        TTinyDC dc(6, 5, Bg);
        TRect r{0, 0, 6, 5};
        EXPECT_TRUE(Draw3DFrame(dc.Canvas(), r, static_cast<std::uint8_t>(c.Style),
                                static_cast<vcl::TColor>(C1), static_cast<vcl::TColor>(C2), 1));
        EXPECT_EQ(dc.Dump(FrameLegend, FrameColors), c.Picture);
        EXPECT_EQ(r, (TRect{2, 2, 4, 3}));
    }
}

TEST(KivDraw3DFrame, WideBevelFillsTwoTriangularBands) {
    TTinyDC dc(8, 8, Bg);
    TRect r{0, 0, 8, 8};
    EXPECT_TRUE(
        Draw3DFrame(dc.Canvas(), r, 2, static_cast<vcl::TColor>(C1), static_cast<vcl::TColor>(C2), 2));
    EXPECT_EQ(r, (TRect{2, 2, 6, 6}));
    EXPECT_EQ(dc.At(0, 0), C1);
    EXPECT_EQ(dc.At(3, 1), C1); // top band
    EXPECT_EQ(dc.At(1, 3), C1); // left band
    EXPECT_EQ(dc.At(7, 7), C2);
    EXPECT_EQ(dc.At(6, 3), C2); // right band
    EXPECT_EQ(dc.At(3, 6), C2); // bottom band
    for (int y = 2; y < 5; ++y)
        for (int x = 2; x < 6; ++x)
            EXPECT_EQ(dc.At(x, y), Bg) << x << "," << y;
}

TEST(KivDraw3DFrame, StyleEightFramesInColorTwoAndReportsFalse) {
    TTinyDC dc(4, 3, Bg);
    TRect r{0, 0, 4, 3};
    dc.Canvas()->Brush()->SetStyle(vcl::bsClear);
    EXPECT_FALSE(
        Draw3DFrame(dc.Canvas(), r, 8, static_cast<vcl::TColor>(C1), static_cast<vcl::TColor>(C2), 5));
    EXPECT_EQ(r, (TRect{0, 0, 4, 3}));
    EXPECT_EQ(dc.Dump(FrameLegend, FrameColors), "2222\n2..2\n2222\n");
}

TEST(KivDraw3DFrame, NothingIsDrawnForZeroWidthOrUnknownStyles) {
    struct TCase {
        int Style;
        int Width;
    };
    const TCase cases[] = {{2, 0}, {0, 1}, {6, 1}, {7, 1}, {9, 1}, {200, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.Style << " width " << c.Width);
        TTinyDC dc(4, 3, Bg);
        TRect r{0, 0, 4, 3};
        EXPECT_FALSE(Draw3DFrame(dc.Canvas(), r, static_cast<std::uint8_t>(c.Style),
                                 static_cast<vcl::TColor>(C1), static_cast<vcl::TColor>(C2), c.Width));
        EXPECT_EQ(r, (TRect{0, 0, 4, 3}));
        EXPECT_EQ(dc.Dump(FrameLegend, FrameColors), "....\n....\n....\n");
    }
}

// ---- Copies -----------------------------------------------------------------------------

// Switches the optional entry points for one test and restores them after it.
class KivCopy : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The two entry points are global pointers that the copy functions consult, so they are
        // saved before the parameter decides whether they are loaded or cleared. Without the
        // restore in TearDown, later tests would run with whatever this one left behind.
        FSavedAlpha = KivAlphaBlendProc;
        FSavedTransparent = KivTransparentBltProc;
        if (GetParam())
            LoadBlendingEntryPoints();
        else
            FreeBlendingEntryPoints();
    }
    void TearDown() override {
        KivAlphaBlendProc = FSavedAlpha;
        KivTransparentBltProc = FSavedTransparent;
    }
    bool EntryPoints() const { return GetParam(); }

private:
    TKivAlphaBlendProc FSavedAlpha = nullptr;
    TKivTransparentBltProc FSavedTransparent = nullptr;
};

// 4 x 3: key pixels on a diagonal, ink elsewhere, one pixel of another ink.
void PaintSource(TTinyDC& src) {
    // The fill comes first because the single pixels replace parts of it. The rows become key,
    // ink, ink, other ink; then ink, key, ink, ink; then ink, ink, key, ink.
    src.FillAll(Ink);
    src.Set(0, 0, Key);
    src.Set(1, 1, Key);
    src.Set(2, 2, Key);
    src.Set(3, 0, Ink2);
}

// The letter b means background, i the first ink and r the second ink, matched by position with
// LegendColors. The key colour has no letter, since it must not reach a destination.
const std::string Legend = "bir";
const std::vector<COLORREF> LegendColors = {Bg, Ink, Ink2};

TEST_P(KivCopy, TransparentCopyLeavesKeyPixelsUntouched) {
    TTinyDC src(4, 3, 0);
    PaintSource(src);
    TTinyDC dst(7, 5, Bg);
    // Colours the monochrome mask steps must not depend on, and must give back.
    vcl::SetBkColor(src.DC(), 0x777777);
    vcl::SetTextColor(dst.DC(), 0x111111);
    vcl::SetBkColor(dst.DC(), 0x222222);
    EXPECT_TRUE(TransparentCopy(dst.DC(), 2, 1, 4, 3, src.DC(), 0, 0, 4, 3, Key));
    EXPECT_EQ(dst.Dump(Legend, LegendColors), "bbbbbbb\n"
                                              "bbbiirb\n"
                                              "bbibiib\n"
                                              "bbiibib\n"
                                              "bbbbbbb\n");
    EXPECT_EQ(vcl::GetBkColor(src.DC()), 0x777777u);
    EXPECT_EQ(vcl::GetTextColor(dst.DC()), 0x111111u);
    EXPECT_EQ(vcl::GetBkColor(dst.DC()), 0x222222u);
}

TEST_P(KivCopy, OnlyTheEntryPointStretches) {
    TTinyDC src(4, 3, 0);
    PaintSource(src);
    TTinyDC dst(8, 3, Bg);
    // The destination is twice as wide as the source. The entry point doubles every source column,
    // so the first row turns from four pixels into four pairs; code that needs stretching cannot
    // rely on the fallback.
    EXPECT_TRUE(TransparentCopy(dst.DC(), 0, 0, 8, 3, src.DC(), 0, 0, 4, 3, Key));
    // The fallback copies 4 x 3 as it is and leaves the rest of the destination.
    EXPECT_EQ(dst.Dump(Legend, LegendColors), EntryPoints() ? "bbiiiirr\n"
                                                              "iibbiiii\n"
                                                              "iiiibbii\n"
                                                            : "biirbbbb\n"
                                                              "ibiibbbb\n"
                                                              "iibibbbb\n");
}

TEST_P(KivCopy, AlphaCopyBlendsOnlyThroughTheEntryPoint) {
    // Source columns: ink, ink, other ink, ink.
    TTinyDC src(4, 2, Ink);
    src.Fill(vcl::TRect{2, 0, 3, 2}, Ink2);
    TTinyDC dst(5, 4, Bg);
    vcl::BLENDFUNCTION transparent{vcl::AC_SRC_OVER, 0, 0, 0};
    // Source and destination sizes differ on purpose: 2 x 2 against 3 x 2. In the fallback the
    // third destination column comes from source column 2, outside the stated source width, which
    // is why the other ink appears in the expected dump.
    EXPECT_TRUE(AlphaCopy(dst.DC(), 1, 1, 3, 2, src.DC(), 0, 0, 2, 2, transparent));
    if (EntryPoints()) {
        EXPECT_EQ(dst.Dump(Legend, LegendColors), "bbbbb\nbbbbb\nbbbbb\nbbbbb\n"); // alpha 0 keeps all
    } else {
        // A plain copy of WDest x HDest: the source size and the blend are ignored.
        EXPECT_EQ(dst.Dump(Legend, LegendColors), "bbbbb\nbiirb\nbiirb\nbbbbb\n");
    }
}

TEST_P(KivCopy, AlphaCopyWithHalfAlphaMixesColours) {
    TTinyDC src(2, 2, Ink);
    TTinyDC dst(2, 2, Bg);
    vcl::BLENDFUNCTION half{vcl::AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(AlphaCopy(dst.DC(), 0, 0, 2, 2, src.DC(), 0, 0, 2, 2, half));
    COLORREF c = dst.At(1, 1);
    if (EntryPoints()) {
        // A constant alpha of 128 weighs the source by 128/255 and the background by 127/255. Red
        // gives 128 + 31.9 = 159.9 and blue, absent from the source, 15.9. The tolerance of 1
        // accepts rounding in either direction.
        EXPECT_NEAR(vcl::GetRValue(c), 255 * 128 / 255.0 + 0x40 * 127 / 255.0, 1.0);
        EXPECT_NEAR(vcl::GetBValue(c), 0x20 * 127 / 255.0, 1.0);
    } else {
        EXPECT_EQ(c, Ink);
    }
}

// Runs every KivCopy test twice, once with the entry points cleared and once with them loaded. The
// lambda turns the parameter into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Blending, KivCopy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EntryPoint" : "Fallback"; });

TEST(KivCopyEntryPoints, LoadSetsAndFreeClearsBothPointers) {
    TKivAlphaBlendProc alpha = KivAlphaBlendProc;
    TKivTransparentBltProc transparent = KivTransparentBltProc;
    LoadBlendingEntryPoints();
    // These checks use EXPECT, which carries on after a failure, so the lines that put the global
    // pointers back are still reached.
    EXPECT_NE(KivAlphaBlendProc, nullptr);
    EXPECT_NE(KivTransparentBltProc, nullptr);
    FreeBlendingEntryPoints();
    EXPECT_EQ(KivAlphaBlendProc, nullptr);
    EXPECT_EQ(KivTransparentBltProc, nullptr);
    KivAlphaBlendProc = alpha;
    KivTransparentBltProc = transparent;
}

// A 32-bit bitmap selected nowhere, with the 4 x 3 source picture.
vcl::HBITMAP SourceBitmap() {
    const COLORREF rows[3][4] = {{Key, Ink, Ink, Ink2}, {Ink, Key, Ink, Ink}, {Ink, Ink, Key, Ink}};
    std::vector<std::uint32_t> bits;
    for (const auto& row : rows)
        for (COLORREF c : row)
            bits.push_back(vcl::RGBToPixel(c));
    return vcl::CreateBitmap(4, 3, 1, 32, bits.data());
}

std::vector<std::uint32_t> Pixels(vcl::HBITMAP bitmap) {
    vcl::TSurface s = vcl::BitmapSurface(bitmap);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x)
            out.push_back(s.Row(y)[x]);
    return out;
}

TEST(KivTransparentBitmap, CopiesTheSourcePartAroundTheKeyColour) {
    vcl::HBITMAP bitmap = SourceBitmap();
    ASSERT_NE(bitmap, nullptr);
    const auto before = Pixels(bitmap);
    TTinyDC dst(6, 4, Bg);
    vcl::SetTextColor(dst.DC(), 0x111111);
    vcl::SetBkColor(dst.DC(), 0x222222);
    DrawTransparentBitmap(dst.DC(), bitmap, 2, 1, Key, vcl::TRect{1, 0, 4, 3});
    EXPECT_EQ(dst.Dump(Legend, LegendColors), "bbbbbb\n"
                                              "bbiirb\n"
                                              "bbbiib\n"
                                              "bbibib\n");
    EXPECT_EQ(Pixels(bitmap), before);
    EXPECT_EQ(vcl::GetTextColor(dst.DC()), 0x111111u);
    vcl::DeleteObject(bitmap);
}

TEST(KivTransparentBitmap, WorksOnABitmapSelectedElsewhere) {
    TTinyDC owner(4, 3, 0); // keeps its bitmap selected, as a bitmap's canvas does
    PaintSource(owner);
    // The handle is only borrowed: it still belongs to the owner's device context, so this test
    // does not delete it. A bitmap can be selected into just one device context at a time, so the
    // drawing function has to manage while this one holds it.
    vcl::HBITMAP bitmap = static_cast<vcl::HBITMAP>(vcl::GetCurrentObject(owner.DC(), vcl::OBJ_BITMAP));
    TTinyDC dst(4, 3, Bg);
    DrawTransparentBitmap(dst.DC(), bitmap, 0, 0, Key, vcl::TRect{0, 0, 4, 3});
    EXPECT_EQ(dst.Dump(Legend, LegendColors), "biir\nibii\niibi\n");
    EXPECT_EQ(owner.At(0, 0), Key);
}

TEST(KivTransparentBitmap, NothingToCopyDrawsNothing) {
    vcl::HBITMAP bitmap = SourceBitmap();
    TTinyDC dst(4, 3, Bg);
    // Three ways to have nothing to copy: no bitmap, a part of zero width from 2 to 2, and a part
    // whose bottom of 1 lies above its top of 3. The valid bitmap in the last two leaves the
    // rectangle as the only reason.
    DrawTransparentBitmap(dst.DC(), nullptr, 0, 0, Key, vcl::TRect{0, 0, 4, 3});
    DrawTransparentBitmap(dst.DC(), bitmap, 0, 0, Key, vcl::TRect{2, 0, 2, 3});
    DrawTransparentBitmap(dst.DC(), bitmap, 0, 0, Key, vcl::TRect{0, 3, 4, 1});
    EXPECT_EQ(dst.Dump(Legend, LegendColors), "bbbb\nbbbb\nbbbb\n");
    vcl::DeleteObject(bitmap);
}

} // namespace
