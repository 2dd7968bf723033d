// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

#include <cstring>

namespace vcl {
namespace {

using test::TLegend;
using test::TPixelCanvas;
using test::TSelected;

// COLORREF keeps red in the low byte (0x00BBGGRR), while the raw 32-bit pixels used with SetRaw
// and Raw below are 0xAARRGGBB. The same red is 0x0000FF here and 0x00FF0000 there.
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Grey = 0x808080;
constexpr COLORREF Key = 0x00FF00;

TLegend Colours() {
    return {{'.', 0xFFFFFF}, {'#', 0x000000}, {'r', Red}, {'o', Grey}, {'k', Key}};
}

// A memory DC holding a monochrome bitmap; rows given as strings of '0' and '1'.
class TMonoDC {
public:
    // Pixels that the rows don't mention stay 0, which is black. The caller must pass no more than
    // height rows, none longer than width, because nothing here checks them against the buffer.
    TMonoDC(int width, int height, std::initializer_list<const char*> rows = {}) {
        // CreateBitmap expects scan lines padded to 16 bits, so a row takes (width + 15) / 16 * 2
        // bytes: 2 for width 4, 4 for width 17.
        std::vector<std::uint8_t> bits(static_cast<std::size_t>((width + 15) / 16 * 2 * height), 0);
        int y = 0;
        for (const char* row : rows) {
            // The leftmost pixel is the highest bit of its byte. "0110" sets 0x40 and 0x20, so the
            // first byte of that row becomes 0x60.
            for (int x = 0; row[x]; ++x)
                if (row[x] == '1')
                    bits[static_cast<std::size_t>(y * ((width + 15) / 16 * 2) + x / 8)] |= 0x80 >> (x % 8);
            ++y;
        }
        FBitmap = CreateBitmap(width, height, 1, 1, bits.data());
        FDC = CreateCompatibleDC(nullptr);
        FOld = SelectObject(FDC, FBitmap);
    }
    // The order matters: a bitmap can't be deleted while a DC has it selected, so the DC gets its
    // original bitmap back before either object goes.
    ~TMonoDC() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
        DeleteObject(FBitmap);
    }
    HDC DC() const { return FDC; }
    // Reads back through GetPixel, where a set bit shows as white. Whatever isn't white counts as
    // '0', including the CLR_INVALID of a position outside the bitmap.
    std::string Row(int y, int width) const {
        std::string out;
        for (int x = 0; x < width; ++x)
            out += GetPixel(FDC, x, y) == 0xFFFFFF ? '1' : '0';
        return out;
    }

private:
    HBITMAP FBitmap, FOld;
    HDC FDC;
};

// With P = 0xF0, S = 0xCC and D = 0xAA in every channel, bit k of each input is the bit
// (p, s, d) of truth-table entry k, so every channel of the result is the code itself.
TEST(RasterOpTest, EveryTernaryCodeFollowsItsTruthTable) {
    TPixelCanvas src(1, 1, 0xCCCCCC);
    TPixelCanvas dst(1, 1);
    // Declared after dst, so it is destroyed first, while the canvas whose DC it uses still
    // exists.
    TSelected<HBRUSH> brush(dst.DC(), CreateSolidBrush(0xF0F0F0));
    for (unsigned code = 0; code < 256; ++code) {
        // D has to be put back for each code, since the previous blit replaced it with its result.
        dst.Fill(0xAAAAAA);
        // The truth-table index sits in bits 16 to 23 of a raster operation. The low word is left
        // 0 here, so the blit has to work from the index alone. Code 0x88, for example, is S AND
        // D: 0xCC & 0xAA = 0x88.
        ASSERT_NE(BitBlt(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, code << 16), 0) << code;
        ASSERT_EQ(dst.At(0, 0),
                  RGB(static_cast<BYTE>(code), static_cast<BYTE>(code), static_cast<BYTE>(code)))
            << "code " << code;
    }
}

TEST(RasterOpTest, NamedCodesAreTheirTruthTables) {
    // Index is what the operation gives for P = 0xF0, S = 0xCC and D = 0xAA. SRCERASE is S AND NOT
    // D, 0xCC & 0x55 = 0x44; PATPAINT is P OR NOT S OR D, 0xF0 | 0x33 | 0xAA = 0xFB.
    struct TCase {
        DWORD Rop;
        BYTE Index;
    } cases[] = {
        {SRCCOPY, 0xCC},    {SRCPAINT, 0xEE},    {SRCAND, 0x88},    {SRCINVERT, 0x66},  {SRCERASE, 0x44},
        {NOTSRCCOPY, 0x33}, {NOTSRCERASE, 0x11}, {MERGECOPY, 0xC0}, {MERGEPAINT, 0xBB}, {PATCOPY, 0xF0},
        {PATPAINT, 0xFB},   {PATINVERT, 0x5A},   {DSTINVERT, 0x55}, {BLACKNESS, 0x00},  {WHITENESS, 0xFF},
    };
    TPixelCanvas src(1, 1, 0xCCCCCC);
    TPixelCanvas dst(1, 1);
    TSelected<HBRUSH> brush(dst.DC(), CreateSolidBrush(0xF0F0F0));
    for (const auto& c : cases) {
        dst.Fill(0xAAAAAA);
        BitBlt(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, c.Rop);
        EXPECT_EQ(dst.At(0, 0), RGB(c.Index, c.Index, c.Index)) << std::hex << c.Rop;
    }
}

TEST(RasterOpTest, PatBltTakesOnlyCodesWithoutASource) {
    TPixelCanvas c(4, 2, 0xAAAAAA);
    TSelected<HBRUSH> brush(c.DC(), CreateSolidBrush(0xF0F0F0));
    // The area runs from x = 3 - 2 to 3 and from y = 2 - 1 to 2, which is columns 1 and 2 of row
    // 1. The pixels there become 0xF0 ^ 0xAA = 0x5A per channel; the neighbours checked below must
    // keep 0xAA.
    EXPECT_NE(PatBlt(c.DC(), 3, 2, -2, -1, PATINVERT), 0); // negative extents go back from (x, y)
    EXPECT_EQ(c.At(1, 1), 0x5A5A5Au);
    EXPECT_EQ(c.At(2, 1), 0x5A5A5Au);
    EXPECT_EQ(c.At(3, 1), 0xAAAAAAu);
    EXPECT_EQ(c.At(1, 0), 0xAAAAAAu);
    // SRCCOPY depends on S, which PatBlt can't supply, so the call has to fail.
    EXPECT_EQ(PatBlt(c.DC(), 0, 0, 1, 1, SRCCOPY), 0);
}

TEST(RasterOpTest, BitBltWithinOneSurfaceReadsTheOriginalPixels) {
    TPixelCanvas c(5, 2);
    // Distinct values show which source pixel ended up where.
    const COLORREF row[] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005};
    for (int x = 0; x < 5; ++x)
        SetPixel(c.DC(), x, 0, row[x]);
    // Copying in place from left to right would read pixels already overwritten and smear the
    // first value along the row, leaving 1 at x = 4 instead of 4.
    BitBlt(c.DC(), 1, 0, 4, 1, c.DC(), 0, 0, SRCCOPY); // overlapping, to the right
    EXPECT_EQ(c.At(0, 0), 1u);
    EXPECT_EQ(c.At(1, 0), 1u);
    EXPECT_EQ(c.At(2, 0), 2u);
    EXPECT_EQ(c.At(4, 0), 4u);
    // Row 0 now holds 1, 1, 2, 3, 4, so the last pixel of the copy is 4, not the 5 it started
    // with.
    BitBlt(c.DC(), 0, 1, 5, 1, c.DC(), 0, 0, SRCCOPY); // downwards
    EXPECT_EQ(c.At(4, 1), 4u);
}

TEST(RasterOpTest, OnlyTheSourceAreaThatExistsIsCopied) {
    TPixelCanvas src(2, 2, 0x000000);
    TPixelCanvas dst(4, 4);
    // Destination (x, y) reads source (x - 1, y - 1), which exists for x and y of 1 and 2. Those 4
    // pixels turn black and the other 12 of 16 keep their white.
    BitBlt(dst.DC(), 0, 0, 4, 4, src.DC(), -1, -1, SRCCOPY);
    EXPECT_EQ(dst.BoundsOf(0x000000), Rect(1, 1, 3, 3));
    EXPECT_EQ(dst.Count(0xFFFFFF), 12);
}

TEST(MonochromeTest, MonoSourceTakesTheDestinationTextAndBackgroundColours) {
    TMonoDC mono(4, 1, {"0110"});
    TPixelCanvas dst(4, 1);
    // Expanding a monochrome source uses the colours of the destination DC: 0 bits take the text
    // colour and 1 bits the background colour.
    SetTextColor(dst.DC(), Red);
    SetBkColor(dst.DC(), Grey);
    BitBlt(dst.DC(), 0, 0, 4, 1, mono.DC(), 0, 0, SRCCOPY);
    EXPECT_TRUE(dst.Matches({"roor"}, Colours()));
    SetTextColor(dst.DC(), 0x000000);
    SetBkColor(dst.DC(), 0xFFFFFF);
    BitBlt(dst.DC(), 0, 0, 4, 1, mono.DC(), 0, 0, SRCCOPY);
    EXPECT_TRUE(dst.Matches({"#..#"}));
}

TEST(MonochromeTest, ColourSourceBecomesWhiteWhereItEqualsTheSourceBackground) {
    TPixelCanvas src(5, 1);
    const COLORREF row[] = {Key, Red, Key, 0xFFFFFF, 0x000000};
    for (int x = 0; x < 5; ++x)
        SetPixel(src.DC(), x, 0, row[x]);
    // For a copy to monochrome, the background colour that counts is the one of the colour
    // source's DC. The match is by equality, not brightness: the white pixel at x = 3 becomes 0
    // just like the black one.
    SetBkColor(src.DC(), Key);
    TMonoDC mono(5, 1);
    BitBlt(mono.DC(), 0, 0, 5, 1, src.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(mono.Row(0, 5), "10100");
}

TEST(MonochromeTest, DrawingIntoAMonochromeBitmapTakesTheNearerOfBlackAndWhite) {
    TMonoDC mono(4, 1);
    TRect r = Rect(0, 0, 2, 1);
    HBRUSH light = CreateSolidBrush(0xC0C0C0), dark = CreateSolidBrush(0x404040);
    // The fill covers pixels 0 and 1; the others keep the 0 they were created with. The dark fill
    // afterwards must clear the two bits again.
    FillRect(mono.DC(), &r, light);
    EXPECT_EQ(mono.Row(0, 4), "1100");
    FillRect(mono.DC(), &r, dark);
    EXPECT_EQ(mono.Row(0, 4), "0000");
    EXPECT_EQ(SetPixel(mono.DC(), 3, 0, 0xE0E0E0), 0xFFFFFFu); // the colour actually stored
    DeleteObject(light);
    DeleteObject(dark);
}

// The platform's way of copying an image without its key colour: a monochrome mask, then
// D AND NOT S on the image, S AND D on the background, and an OR of both.
TEST(MonochromeTest, MaskedCopyLeavesKeyPixelsTransparent) {
    TPixelCanvas image(4, 1);
    const COLORREF pixels[] = {Red, Key, Red, Key};
    for (int x = 0; x < 4; ++x)
        SetPixel(image.DC(), x, 0, pixels[x]);
    TMonoDC mask(4, 1);
    // With the key as background colour, the mask gets 1 at key pixels and 0 at the pixels to be
    // copied.
    SetBkColor(image.DC(), Key);
    BitBlt(mask.DC(), 0, 0, 4, 1, image.DC(), 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Row(0, 4), "0101");
    TPixelCanvas dst(4, 1, Grey);
    // The mask is the source in the next blit, so its 1 bits take this DC's background colour. If
    // that were still Key, they would expand to green and not to the all-ones value the masking
    // needs.
    SetBkColor(image.DC(), 0xFFFFFF);
    // Blackens the key pixels and keeps the rest, giving red, black, red, black. Black is needed
    // there because the final OR must not alter the background.
    BitBlt(image.DC(), 0, 0, 4, 1, mask.DC(), 0, 0, 0x00220326); // DSna
    // Keeps the background under the mask's 1 bits and blackens the places the image will fill:
    // black, grey, black, grey. ORing the image in then gives red, grey, red, grey.
    BitBlt(dst.DC(), 0, 0, 4, 1, mask.DC(), 0, 0, SRCAND);
    BitBlt(dst.DC(), 0, 0, 4, 1, image.DC(), 0, 0, SRCPAINT);
    EXPECT_TRUE(dst.Matches({"roro"}, Colours()));
}

TEST(MonochromeTest, TernaryMaskCodesPickBrushOrDestinationByTheMask) {
    TMonoDC mask(4, 1, {"0011"});
    // Both codes rely on the mask expanding to pure black and white. PSDPxax is P ^ (S & (D ^ P)):
    // S = 0 leaves P, and S all ones leaves D. DSPDxax swaps the roles of P and D.
    struct TCase {
        DWORD Rop;
        const char* Expected; // brush red, destination grey
    } cases[] = {
        {0x00B8074A, "rroo"}, // PSDPxax: black mask bits paint the brush
        {0x00E20746, "oorr"}, // DSPDxax: white mask bits paint the brush
    };
    for (const auto& k : cases) {
        TPixelCanvas dst(4, 1, Grey);
        TSelected<HBRUSH> brush(dst.DC(), CreateSolidBrush(Red));
        BitBlt(dst.DC(), 0, 0, 4, 1, mask.DC(), 0, 0, k.Rop);
        EXPECT_TRUE(dst.Matches({k.Expected}, Colours())) << std::hex << k.Rop;
    }
}

TEST(PaletteTest, EightBitBitmapsStoreTheNearestEntryAndReadTheirColourTable) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = 3;
    // A negative height makes the bitmap top-down. With 8 bits per pixel, byte x of the only row
    // is the palette index of pixel x.
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biClrUsed = 3;
    // RGBQUAD lists blue, green, red, reserved, the reverse of the RGB macro's arguments, so red
    // is the third value.
    info.bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    info.bmiColors[1] = RGBQUAD{0, 0, 0xFF, 0}; // red
    info.bmiColors[2] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(dc, dib);
    TPixelCanvas src(3, 1);
    SetPixel(src.DC(), 0, 0, 0x0000E0); // nearly red
    SetPixel(src.DC(), 1, 0, 0x202020); // nearly black
    SetPixel(src.DC(), 2, 0, 0xF0F0F0); // nearly white
    BitBlt(dc, 0, 0, 3, 1, src.DC(), 0, 0, SRCCOPY);
    // The pointer goes straight to the section's pixels and is good until the bitmap is deleted,
    // so the indexes can be checked without a colour conversion.
    const auto* index = static_cast<const std::uint8_t*>(bits);
    EXPECT_EQ(index[0], 1);
    EXPECT_EQ(index[1], 0);
    EXPECT_EQ(index[2], 2);
    TPixelCanvas back(3, 1);
    // Copying back yields the colours of the table, not the ones drawn: 0x0000E0 comes back as
    // 0x0000FF.
    BitBlt(back.DC(), 0, 0, 3, 1, dc, 0, 0, SRCCOPY);
    EXPECT_TRUE(back.Matches({"r#."}, Colours()));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

TEST(StretchBltTest, ScalesByNearestNeighbourAndMirrorsOnSignDifferences) {
    TPixelCanvas src(2, 2);
    SetPixel(src.DC(), 0, 0, Red);
    SetPixel(src.DC(), 1, 1, 0x000000);
    TPixelCanvas up(4, 4);
    StretchBlt(up.DC(), 0, 0, 4, 4, src.DC(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_TRUE(up.Matches({"rr..", "rr..", "..##", "..##"}, Colours()));
    TPixelCanvas mirrored(4, 2);
    // A destination width of -4 from x = 4 covers columns 0 to 3 with left and right swapped.
    StretchBlt(mirrored.DC(), 4, 0, -4, 2, src.DC(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_TRUE(mirrored.Matches({"..rr", "##.."}, Colours()));
    TPixelCanvas flipped(2, 2);
    // Starting at y = 2 with height -2 takes the source rows from the bottom up.
    StretchBlt(flipped.DC(), 0, 0, 2, 2, src.DC(), 0, 2, 2, -2, SRCCOPY);
    EXPECT_TRUE(flipped.Matches({".#", "r."}, Colours()));
    // Shrinking samples the source pixel under each destination pixel's centre.
    TPixelCanvas wide(6, 1);
    const COLORREF row[] = {1, 2, 3, 4, 5, 6};
    for (int x = 0; x < 6; ++x)
        SetPixel(wide.DC(), x, 0, row[x]);
    TPixelCanvas narrow(3, 1);
    // Two source pixels fall to each destination pixel. The centres lie at source positions 1, 3
    // and 5, which hold 2, 4 and 6.
    StretchBlt(narrow.DC(), 0, 0, 3, 1, wide.DC(), 0, 0, 6, 1, SRCCOPY);
    EXPECT_EQ(narrow.At(0, 0), 2u);
    EXPECT_EQ(narrow.At(1, 0), 4u);
    EXPECT_EQ(narrow.At(2, 0), 6u);
}

TEST(TransparentBltTest, SkipsTheKeyColourAndStretches) {
    TPixelCanvas src(2, 1);
    SetPixel(src.DC(), 0, 0, Key);
    SetPixel(src.DC(), 1, 0, Red);
    TPixelCanvas dst(4, 1, Grey);
    // Each source pixel covers two destination pixels. The key pixel leaves columns 0 and 1 grey
    // and the red one fills 2 and 3.
    EXPECT_NE(TransparentBlt(dst.DC(), 0, 0, 4, 1, src.DC(), 0, 0, 2, 1, Key), 0);
    EXPECT_TRUE(dst.Matches({"oorr"}, Colours()));
    // Unlike StretchBlt, this call doesn't mirror: a negative width is refused.
    EXPECT_EQ(TransparentBlt(dst.DC(), 4, 0, -4, 1, src.DC(), 0, 0, 2, 1, Key), 0);
}

TEST(TransparentBltTest, CopiesTheAlphaOfThirtyTwoBitPixels) {
    TPixelCanvas src(1, 1), dst(1, 1);
    src.SetRaw(0, 0, 0x40FF0000);
    TransparentBlt(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, 1, 1, Key);
    EXPECT_EQ(dst.Raw(0, 0), 0x40FF0000u);
}

TEST(AlphaBlendTest, ConstantAlphaRoundsEachChannelToNearest) {
    // Expected is (Src * Alpha + Dst * (255 - Alpha)) / 255, rounded. For 200 over 100 at 64 that
    // is 31900 / 255 = 125.1, so 125. For 1 over 0 at 128 it is 0.502, which truncation would turn
    // into 0.
    struct TCase {
        BYTE Src, Dst, Alpha, Expected;
    } cases[] = {
        {255, 0, 128, 128}, {1, 0, 128, 1},  {200, 100, 64, 125},
        {0, 255, 1, 254},   {10, 20, 0, 20}, {10, 20, 255, 10},
    };
    for (const auto& k : cases) {
        TPixelCanvas src(1, 1, RGB(k.Src, k.Src, k.Src)), dst(1, 1, RGB(k.Dst, k.Dst, k.Dst));
        BLENDFUNCTION bf{AC_SRC_OVER, 0, k.Alpha, 0};
        ASSERT_NE(AlphaBlend(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, 1, 1, bf), 0);
        EXPECT_EQ(dst.At(0, 0), RGB(k.Expected, k.Expected, k.Expected))
            << int(k.Src) << " over " << int(k.Dst) << " at " << int(k.Alpha);
    }
}

TEST(AlphaBlendTest, PerPixelAlphaIsPremultipliedAndScaledByTheConstant) {
    TPixelCanvas src(1, 1), dst(1, 1);
    src.SetRaw(0, 0, 0x80400080); // A 128, R 64, G 0, B 128 (premultiplied)
    dst.SetRaw(0, 0, 0xFFC86432); // R 200, G 100, B 50
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, 1, 1, bf);
    EXPECT_EQ(dst.Raw(0, 0), 0xFFA43299u); // 64 + 100, 0 + 50, 128 + 25, 128 + 127
    // The first blend has overwritten the destination, so the second needs the starting value
    // again.
    dst.SetRaw(0, 0, 0xFFC86432);
    bf.SourceConstantAlpha = 128;
    AlphaBlend(dst.DC(), 0, 0, 1, 1, src.DC(), 0, 0, 1, 1, bf);
    // The source becomes A 64, R 32, G 0, B 64 first.
    EXPECT_EQ(dst.Raw(0, 0) & 0x00FF0000u, static_cast<std::uint32_t>(32 + 150) << 16);
}

TEST(AlphaBlendTest, InvalidRequestsFail) {
    TPixelCanvas src(2, 2), dst(4, 4);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 128, 0};
    EXPECT_EQ(AlphaBlend(dst.DC(), 0, 0, -1, 1, src.DC(), 0, 0, 1, 1, bf), 0);
    EXPECT_EQ(AlphaBlend(dst.DC(), 0, 0, 2, 2, src.DC(), 1, 1, 2, 2, bf), 0); // beyond the source
    EXPECT_EQ(AlphaBlend(dst.DC(), 0, 0, 2, 2, dst.DC(), 1, 1, 2, 2, bf), 0); // overlapping itself
    // AC_SRC_OVER is 0 and the one operation defined, so 1 is refused.
    bf.BlendOp = 1;
    EXPECT_EQ(AlphaBlend(dst.DC(), 0, 0, 2, 2, src.DC(), 0, 0, 2, 2, bf), 0);
    // Per-pixel alpha needs a source that stores alpha, which a monochrome bitmap doesn't.
    bf = BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    TMonoDC mono(2, 2);
    EXPECT_EQ(AlphaBlend(dst.DC(), 0, 0, 2, 2, mono.DC(), 0, 0, 2, 2, bf), 0);
    EXPECT_NE(AlphaBlend(dst.DC(), 0, 0, 4, 4, src.DC(), 0, 0, 2, 2, bf), 0); // stretching is fine
}

TEST(PixelTest, SetAndGetPixelRespectTheClip) {
    TPixelCanvas c(3, 3);
    // Right and bottom are exclusive, so (1, 1) is the last pixel inside and (2, 2) is outside.
    IntersectClipRect(c.DC(), 0, 0, 2, 2);
    EXPECT_EQ(SetPixel(c.DC(), 1, 1, Red), Red);
    EXPECT_EQ(GetPixel(c.DC(), 1, 1), Red);
    EXPECT_EQ(SetPixel(c.DC(), 2, 2, Red), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.DC(), 2, 2), CLR_INVALID);
    // GetPixel can't tell whether the clipped write went through, since it fails there too. At
    // still reads the pixel and shows it white.
    EXPECT_EQ(c.At(2, 2), 0xFFFFFFu);
    // A system colour constant is resolved to its RGB value before it is stored, and that value is
    // returned.
    EXPECT_EQ(SetPixel(c.DC(), 0, 0, static_cast<COLORREF>(clBtnShadow)), 0xA0A0A0u);
    EXPECT_EQ(GdiFlush(), 1);
}

} // namespace
} // namespace vcl
