// SPDX-License-Identifier: MIT
// GDI drawing objects: pens, brushes, fonts and bitmaps, the stock objects, GetObject and
// DeleteObject.
//
// Bitmaps keep their format: 32 bits per pixel (0xAARRGGBB), 8 bits with a colour table,
// or 1 bit (monochrome: 0 black, 1 white). Rows of CreateBitmap are padded to 16 bits,
// rows of CreateDIBSection to 32 bits; a DIB with a positive height is stored bottom-up.
#pragma once

#include "platform/graphics/FontEngine.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Surface.h"

namespace vcl {

// ---- Pens -------------------------------------------------------------------------------

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int PS_USERSTYLE = 7;
inline constexpr int PS_ALTERNATE = 8;
inline constexpr int PS_STYLE_MASK = 0x0000000F;
inline constexpr int PS_COSMETIC = 0x00000000;
inline constexpr int PS_GEOMETRIC = 0x00010000;
inline constexpr int PS_TYPE_MASK = 0x000F0000;

// Width 0 or 1 gives a cosmetic pen of one pixel; wider pens are geometric and solid.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* logPen);

// ---- Brushes ----------------------------------------------------------------------------

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = 1;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;

inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The brush copies the bitmap. Pixels of a monochrome bitmap take the text colour (0 bits)
// and the background colour (1 bits) of the DC the brush paints in.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);
// A stock brush that follows the system colour table; null for an unused index.
HBRUSH GetSysColorBrush(int index);

// FillRect also accepts a system colour index plus one in place of a brush.
inline HBRUSH SysColorIndexBrush(int colorIndex) {
    return reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(colorIndex + 1));
}

// ---- Fonts ------------------------------------------------------------------------------

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;

HFONT CreateFontIndirect(const LOGFONT* logFont);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, const char* faceName);
// The font engine's logical font for a LOGFONT.
TLogicalFont LogicalFontOf(const LOGFONT& logFont);

// ---- Bitmaps ----------------------------------------------------------------------------

// bitsPerPixel 1 or 32 (8 gets a grey colour table); bits, when given, are rows in the
// CreateBitmap layout.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap in the format of the DC's surface: the bitmap selected into a memory DC (at
// first its 1 x 1 monochrome one), 32 bits for other DCs.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 1, 8 or 32 bits per pixel, BI_RGB; *bits receives the pixel memory.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section = nullptr,
                         DWORD offset = 0);

// The 32-bit pixels of a bitmap as a surface; an empty surface for other formats.
TSurface BitmapSurface(HBITMAP bitmap);

// ---- Stock objects ----------------------------------------------------------------------

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr int DC_BRUSH = 18;
inline constexpr int DC_PEN = 19;

HGDIOBJ GetStockObject(int index);

// ---- Any object -------------------------------------------------------------------------

// Refused (0) while the object is selected into a device context; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
// OBJ_PEN, OBJ_BRUSH, ..., or 0 for an invalid handle.
DWORD GetObjectType(HGDIOBJ object);
// Fills LOGPEN, LOGBRUSH, LOGFONT, BITMAP or DIBSECTION by size; with out null, returns
// the size needed. Returns the bytes written, 0 on error.
int GetObject(HGDIOBJ object, int size, void* out);

} // namespace vcl
