// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

#include <cstring>

namespace vcl {
namespace {

using test::TPixelCanvas;

// COLORREF keeps red in its low byte (0x00BBGGRR), so this value is pure red, although it would
// read as blue in RRGGBB order.
constexpr COLORREF Red = 0x0000FF;

// A canvas with Tahoma 8 pt selected (whatever face the font engine substitutes).
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A negative height asks for the character height without internal leading: 8 pt at 96 dpi
        // is 8 * 96 / 72 = 10.67, rounded to 11 pixels.
        FFont = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
        FCanvas = std::make_unique<TPixelCanvas>(80, 40);
        FOld = SelectObject(DC(), FFont);
        ASSERT_NE(GetTextMetrics(DC(), &FMetrics), 0);
    }
    void TearDown() override {
        // The old font goes back first, because a font must not be deleted while a device context
        // still has it selected, and the context goes away with the canvas.
        SelectObject(DC(), FOld);
        FCanvas.reset();
        DeleteObject(FFont);
    }
    HDC DC() const { return FCanvas->DC(); }
    TPixelCanvas& Canvas() { return *FCanvas; }
    TSize Extent(std::string_view s) {
        TSize size;
        EXPECT_NE(GetTextExtentPoint32(DC(), s, &size), 0);
        return size;
    }
    // The non-white pixels' bounds.
    TRect Painted() const {
        // The box starts inside out, so the first painted pixel sets all four sides. Right and
        // Bottom are exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}.
        TRect r{FCanvas->Width(), FCanvas->Height(), 0, 0};
        for (int y = 0; y < FCanvas->Height(); ++y)
            for (int x = 0; x < FCanvas->Width(); ++x)
                if (FCanvas->At(x, y) != 0xFFFFFFu) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        // On an all-white canvas the box is still {80, 40, 0, 0}, which is turned into a plain
        // zero rectangle.
        return r.IsEmpty() ? TRect{} : r;
    }

    TEXTMETRIC FMetrics;

private:
    HFONT FFont = nullptr;
    HFONT FOld = nullptr;
    std::unique_ptr<TPixelCanvas> FCanvas;
};

TEST_F(TextFixture, MetricsAndExtentsComeFromTheFont) {
    EXPECT_EQ(FMetrics.tmHeight, FMetrics.tmAscent + FMetrics.tmDescent);
    EXPECT_GT(FMetrics.tmAveCharWidth, 0);
    TSize ab = Extent("AVA"), a = Extent("A"), v = Extent("V");
    // A and V are a pair that kerning would pull together, so a kerned width would come out
    // smaller than this sum.
    EXPECT_EQ(ab.cx, 2 * a.cx + v.cx); // advances add up: no kerning
    EXPECT_EQ(ab.cy, FMetrics.tmHeight);
    EXPECT_EQ(Extent("a\nb").cy, FMetrics.tmHeight); // line breaks are not special
    EXPECT_EQ(Extent("").cx, 0);
    EXPECT_FALSE(GetTextFace(DC()).empty());
    // Room for three characters and the terminator; a longer face name is cut, and the returned
    // count includes the terminator.
    char name[4];
    int copied = GetTextFace(DC(), 4, name);
    EXPECT_EQ(copied, static_cast<int>(std::strlen(name)) + 1);
    // A null buffer asks for the size needed, again counting the terminator.
    EXPECT_EQ(GetTextFace(DC(), 0, nullptr), static_cast<int>(GetTextFace(DC()).size()) + 1);
}

// In OPAQUE mode the text's cells are filled, which shows where the run was placed.
TEST_F(TextFixture, AlignmentPlacesTheCellAroundTheReferencePoint) {
    TSize e = Extent("Hello");
    const int x = 40, y = 20;
    // Centring halves the width in integers, so an odd width of 25 around x = 40 starts at 40 - 12
    // = 28 and ends at 53.
    struct TCase {
        UINT Align;
        TRect Cell;
    } cases[] = {
        {TA_LEFT | TA_TOP, Rect(x, y, x + e.cx, y + e.cy)},
        {TA_RIGHT | TA_TOP, Rect(x - e.cx, y, x, y + e.cy)},
        {TA_CENTER | TA_TOP, Rect(x - e.cx / 2, y, x - e.cx / 2 + e.cx, y + e.cy)},
        {TA_LEFT | TA_BOTTOM, Rect(x, y - e.cy, x + e.cx, y)},
        {TA_LEFT | TA_BASELINE, Rect(x, y - FMetrics.tmAscent, x + e.cx, y + FMetrics.tmDescent)},
    };
    // The background mode is not set here, so the test relies on the canvas starting in OPAQUE
    // mode.
    SetBkColor(DC(), Red);
    for (const auto& k : cases) {
        // Painted() covers everything on the canvas, so the previous case has to be wiped first.
        Canvas().Fill(0xFFFFFF);
        SetTextAlign(DC(), k.Align);
        ASSERT_NE(TextOut(DC(), x, y, "Hello"), 0);
        EXPECT_EQ(Painted(), k.Cell) << "align " << k.Align;
        EXPECT_GT(Canvas().Count(Red), 0);
    }
}

TEST_F(TextFixture, TransparentModeDrawsOnlyInkInTheTextColour) {
    SetBkMode(DC(), TRANSPARENT);
    SetTextColor(DC(), Red);
    TextOut(DC(), 2, 2, "Hello", 5);
    TSize e = Extent("Hello");
    TRect ink = Painted();
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 2);
    // One pixel of slack, since a glyph's ink may reach slightly past its advance width.
    EXPECT_LE(ink.Right, 2 + e.cx + 1);
    EXPECT_GE(ink.Top, 2);
    EXPECT_LE(ink.Bottom, 2 + e.cy);
    EXPECT_GT(Canvas().Count(Red), 0); // full-coverage pixels take the text colour
}

TEST_F(TextFixture, UpdateCPContinuesFromTheCurrentPosition) {
    SetBkMode(DC(), TRANSPARENT);
    TPixelCanvas joined(80, 40);
    // Both canvases share the fixture's font, so it must be deselected from this one before
    // TearDown deletes it.
    HGDIOBJ old = SelectObject(joined.DC(), GetCurrentObject(DC(), OBJ_FONT));
    SetBkMode(joined.DC(), TRANSPARENT);
    TextOut(joined.DC(), 3, 5, "HelloWorld");
    SetTextAlign(DC(), TA_UPDATECP);
    MoveToEx(DC(), 3, 5, nullptr);
    TextOut(DC(), 70, 30, "Hello"); // x and y are ignored
    TextOut(DC(), 70, 30, "World");
    TPoint cp;
    GetCurrentPositionEx(DC(), &cp);
    // Only x moves, by the sum of both runs' advances; y stays at 5.
    EXPECT_EQ(cp, (TPoint{3 + Extent("HelloWorld").cx, 5}));
    EXPECT_EQ(Canvas().Snapshot(), joined.Snapshot());
    SelectObject(joined.DC(), old);
}

TEST_F(TextFixture, ExtTextOutOpaqueRectangleAndClipping) {
    SetBkMode(DC(), TRANSPARENT);
    SetBkColor(DC(), Red);
    TRect box = Rect(10, 10, 30, 20);
    // With no string, ETO_OPAQUE still fills the rectangle in the background colour, even in
    // TRANSPARENT mode.
    EXPECT_NE(ExtTextOut(DC(), 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr), 0);
    EXPECT_EQ(Canvas().BoundsOf(Red), box);
    // 20 by 10 pixels, as the right and bottom edges are exclusive.
    EXPECT_EQ(Canvas().Count(Red), 200);
    Canvas().Fill(0xFFFFFF);
    TRect clip = Rect(5, 0, 12, 40);
    ExtTextOut(DC(), 2, 2, ETO_CLIPPED, &clip, "WWWWW", 5, nullptr);
    TRect ink = Painted();
    // This also catches missing ink, because an empty result has Left 0.
    EXPECT_GE(ink.Left, 5);
    EXPECT_LE(ink.Right, 12);
}

TEST_F(TextFixture, ExtTextOutTakesTheCallersAdvances) {
    SetBkMode(DC(), TRANSPARENT);
    // The first entry puts the second letter at x = 20 whatever the font's own width for it; the
    // last entry only moves the end of the run.
    int dx[] = {20, 20};
    ExtTextOut(DC(), 0, 0, 0, nullptr, "ll", 2, dx);
    TPixelCanvas single(80, 40);
    HGDIOBJ old = SelectObject(single.DC(), GetCurrentObject(DC(), OBJ_FONT));
    SetBkMode(single.DC(), TRANSPARENT);
    TextOut(single.DC(), 0, 0, "l");
    TextOut(single.DC(), 20, 0, "l");
    EXPECT_EQ(Canvas().Snapshot(), single.Snapshot());
    SelectObject(single.DC(), old);
}

TEST_F(TextFixture, MonochromeTargetsGetText) {
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bits = CreateBitmap(40, 20, 1, 1, nullptr);
    HBITMAP oldBits = SelectObject(mono, bits);
    HGDIOBJ oldFont = SelectObject(mono, GetCurrentObject(DC(), OBJ_FONT));
    TRect all = Rect(0, 0, 40, 20);
    // A bitmap created without initial bits has undefined contents, so it is whitened before black
    // pixels are counted.
    FillRect(mono, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(mono, TRANSPARENT);
    TextOut(mono, 1, 1, "Hi");
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            black += GetPixel(mono, x, y) == 0;
    EXPECT_GT(black, 4);
    // Font and bitmap are deselected before the bitmap is deleted; the font itself still belongs
    // to the fixture.
    SelectObject(mono, oldFont);
    SelectObject(mono, oldBits);
    DeleteObject(bits);
    DeleteDC(mono);
}

} // namespace
} // namespace vcl
