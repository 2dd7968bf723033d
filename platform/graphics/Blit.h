// SPDX-License-Identifier: MIT
// Bit-block transfers, pixels and blending.
//
// Every ternary raster operation works: the code's index byte is the truth table of
// P (the destination DC's brush), S (the source) and D. Only the destination clip applies.
// A monochrome source drawn in colour takes the destination's text colour for 0 bits and
// its background colour for 1 bits; a colour source drawn into a monochrome bitmap gives
// 1 (white) where it equals the source DC's background colour and 0 elsewhere.
#pragma once

#include "platform/graphics/GdiTypes.h"

namespace vcl {

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Negative extents are measured leftwards or upwards from (x, y).
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// Nearest-neighbour (COLORONCOLOR, whatever the stretch mode); a sign difference between
// a destination and a source extent mirrors along that axis.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, DWORD rop);
// Copies the source except pixels of the colour transparent (stretching, never mirroring).
BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                    int heightSrc, UINT transparent);

inline constexpr BYTE AC_SRC_OVER = 0x00;
inline constexpr BYTE AC_SRC_ALPHA = 0x01;
// Constant and per-pixel (premultiplied) alpha; each division by 255 rounds to nearest.
BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, BLENDFUNCTION blend);

// Direct pixel access; CLR_INVALID outside the clip. SetPixel returns the colour stored.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// Drawing is immediate here.
BOOL GdiFlush();

} // namespace vcl
