// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

namespace vcl {
namespace {

using test::TPixelCanvas;

// Each kind of object has its own slot in the DC, so selecting a brush never hands back a pen. A
// new DC starts with stock objects in these slots.
TEST(GdiObjectTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN red = CreatePen(PS_SOLID, 1, 0x0000FF);
    HBRUSH blue = CreateSolidBrush(0xFF0000);
    EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, blue), GetStockObject(WHITE_BRUSH));
    // Putting the stock pen in returns the red one and frees its slot. The blue brush needs the
    // same below, or its DeleteObject would return 0.
    EXPECT_EQ(SelectObject(dc, static_cast<HGDIOBJ>(GetStockObject(NULL_PEN))), red);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), blue);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    SelectObject(dc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(DeleteObject(red), 1);
    EXPECT_EQ(DeleteObject(blue), 1);
    DeleteDC(dc);
}

TEST(GdiObjectTest, DeletingASelectedObjectIsRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(0x123456);
    SelectObject(dc, brush);
    EXPECT_EQ(DeleteObject(brush), 0);
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH); // still alive
    // A saved state holds it too.
    SaveDC(dc);
    // The brush has left the current slot, but the state pushed by SaveDC still refers to it, so
    // deleting it must still fail.
    SelectObject(dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(DeleteObject(brush), 0);
    // -1 means the most recently saved state. Restoring it pops it and makes the brush current
    // again, so one more SelectObject is needed before the brush is free.
    RestoreDC(dc, -1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    SelectObject(dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(DeleteObject(brush), 1);
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(DeleteObject(brush), 0); // a stale handle
    DeleteDC(dc);
}

// DeleteObject reports success for a stock object but leaves it alive, so callers need not tell
// the two sorts apart.
TEST(GdiObjectTest, StockObjectsSurviveDeleteObject) {
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    EXPECT_EQ(DeleteObject(white), 1);
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    struct TCase {
        int Index;
        DWORD Type;
    } cases[] = {{WHITE_BRUSH, OBJ_BRUSH},     {BLACK_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH},
                 {NULL_PEN, OBJ_PEN},          {BLACK_PEN, OBJ_PEN},     {WHITE_PEN, OBJ_PEN},
                 {DEFAULT_GUI_FONT, OBJ_FONT}, {SYSTEM_FONT, OBJ_FONT}};
    for (const auto& c : cases)
        EXPECT_EQ(GetObjectType(GetStockObject(c.Index)), c.Type) << c.Index;
    // An index that names no stock object gives null.
    EXPECT_EQ(GetStockObject(9), nullptr);
    LOGBRUSH lb;
    GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_NULL);
    LOGFONT lf;
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // A negative height measures the characters without the internal leading: 8 points at 96
    // pixels per inch is 10.67, rounded to 11.
    EXPECT_EQ(lf.lfHeight, -11);
}

// The brush handle stands for the table entry, not for a fixed colour: the same handle, fetched
// before the table changes, paints the new colour afterwards.
TEST(GdiObjectTest, SystemColourBrushesFollowTheTable) {
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(GetSysColorBrush(25), nullptr);
    TPixelCanvas c(2, 1);
    TRect r = Rect(0, 0, 1, 1);
    FillRect(c.DC(), &r, face);
    EXPECT_EQ(c.At(0, 0), 0xF0F0F0u);
    TSysColorTable table = DefaultSysColorTable();
    table[COLOR_BTNFACE] = 0x00405060;
    SetSysColorTable(table);
    FillRect(c.DC(), &r, face);
    // The table is shared by the whole process, so it is put back before the check. The pixel is
    // already painted and keeps the changed colour.
    ResetSysColorTable();
    EXPECT_EQ(c.At(0, 0), 0x405060u);
}

TEST(BitmapTest, MemoryDCStartsWithAOneByOneMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAP bm;
    ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // The platform's trap: a bitmap compatible with that DC is monochrome too.
    HBITMAP compatible = CreateCompatibleBitmap(dc, 20, 3);
    GetObject(compatible, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // 20 pixels of one bit need 3 bytes, which 16-bit padding rounds up to 4.
    EXPECT_EQ(bm.bmWidthBytes, 4); // rows padded to 16 bits
    EXPECT_EQ(bm.bmBits, nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 20, 3);
    GetObject(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Four bytes for each of the 20 pixels.
    EXPECT_EQ(bm.bmWidthBytes, 80);
    ReleaseDC(nullptr, screen);
    DeleteObject(compatible);
    DeleteObject(colour);
    DeleteDC(dc);
}

TEST(BitmapTest, ABitmapLivesInOneDCAtATime) {
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP old = SelectObject(a, bmp);
    EXPECT_NE(old, nullptr);
    // A refused selection returns null and changes nothing, so the bitmap stays in the first DC
    // and cannot be deleted yet.
    EXPECT_EQ(SelectObject(b, bmp), nullptr);
    EXPECT_EQ(DeleteObject(bmp), 0);
    SelectObject(a, old);
    EXPECT_NE(SelectObject(b, bmp), nullptr);
    // By now the first DC holds this start bitmap again. The deletion below succeeds only if the
    // second DC takes it as well, so the one-DC rule does not bind the start bitmap.
    SelectObject(b, old);
    EXPECT_EQ(DeleteObject(bmp), 1);
    // Only memory DCs take bitmaps.
    HDC screen = GetDC(nullptr);
    HBITMAP other = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(screen, other), nullptr);
    ReleaseDC(nullptr, screen);
    DeleteObject(other);
    DeleteDC(a);
    DeleteDC(b);
}

// DIB rows are padded to 32 bits. For a width of 5 that is 20 bytes at 32 bits, 5 rounded up to 8
// at 8 bits, and 1 rounded up to 4 at 1 bit. A negative height means top-down rows and must be
// reported back with its sign.
TEST(BitmapTest, DIBSectionsKeepThePlatformRowLayout) {
    struct TCase {
        WORD Bits;
        LONG Height;
        LONG WidthBytes;
    } cases[] = {{32, 3, 20}, {8, 3, 8}, {1, 3, 4}, {32, -3, 20}};
    for (const auto& k : cases) {
        BITMAPINFO info;
        info.bmiHeader.biWidth = 5;
        info.bmiHeader.biHeight = k.Height;
        info.bmiHeader.biBitCount = k.Bits;
        // Gives the 1-bit and 8-bit cases a white entry whose index is not zero, so the white
        // pixel set below leaves a non-zero byte in memory.
        info.bmiColors[1] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
        ASSERT_NE(dib, nullptr);
        DIBSECTION ds;
        ASSERT_EQ(GetObject(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmWidthBytes, k.WidthBytes) << k.Bits;
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(ds.dsBmih.biHeight, k.Height);
        // Pixel (0, 0) is in the first row in memory only for a top-down DIB.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP old = SelectObject(dc, dib);
        SetPixel(dc, 0, 0, 0xFFFFFF);
        auto* bytes = static_cast<std::uint8_t*>(bits);
        // With bottom-up rows the top row is the last of three, two full rows in: byte 40, 16 or 8
        // for the three positive heights.
        std::size_t firstRowOfPixelZero = k.Height > 0 ? static_cast<std::size_t>(k.WidthBytes) * 2 : 0;
        EXPECT_NE(bytes[firstRowOfPixelZero], 0) << k.Bits << " " << k.Height;
        // The DIB must leave the DC first, because a selected bitmap cannot be deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    BITMAPINFO bad;
    bad.bmiHeader.biWidth = 4;
    bad.bmiHeader.biHeight = 4;
    bad.bmiHeader.biBitCount = 16;
    // Starts non-null so that the check below proves the failing call cleared it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &bad, DIB_RGB_COLORS, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(FontObjectTest, LogFontMapsOntoTheFontEnginesLogicalFont) {
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    // Only the two low bits hold the pitch; the bits above them must not reach the logical font's
    // pitch.
    lf.lfPitchAndFamily = FIXED_PITCH | 0x30;
    lf.lfFaceName = "Arial";
    TLogicalFont logical = LogicalFontOf(lf);
    EXPECT_EQ(logical.FaceName, "Arial");
    EXPECT_EQ(logical.Height, -13);
    EXPECT_EQ(logical.Weight, 700);
    EXPECT_TRUE(logical.Italic);
    EXPECT_TRUE(logical.Underline);
    EXPECT_FALSE(logical.StrikeOut);
    EXPECT_EQ(logical.Pitch, FIXED_PITCH);
    // FW_DONTCARE has no weight of its own and is taken as normal, 400.
    lf.lfWeight = FW_DONTCARE;
    // Longer than LOGFONT allows: creating the font cuts the name to 31 characters rather than
    // failing.
    lf.lfFaceName = String(40, 'x');
    EXPECT_EQ(LogicalFontOf(lf).Weight, 400);
    HFONT font = CreateFontIndirect(&lf);
    LOGFONT back;
    GetObject(font, sizeof back, &back);
    EXPECT_EQ(back.lfFaceName.size(), 31u); // 32 with the terminator
    DeleteObject(font);
}

} // namespace
} // namespace vcl
